// EntryPoint: included by the file that defines the game's main().
//
// On a phone, SDL's Android activity starts the game by calling SDL_main in
// the game's shared library; SDL's header renames main() to it there and
// leaves it alone on the desktop, so one main() serves both.
//
// Depends on SDL2's main header.
#pragma once

#include <SDL2/SDL_main.h>
