// The version the desktop builds report; the build sets it from CMake.
#pragma once

#ifndef SKYRIFT_VERSION
#define SKYRIFT_VERSION "0.0.0-dev"
#endif

namespace kt_game_skyrift {

inline constexpr const char* GAME_VERSION = SKYRIFT_VERSION;

} // namespace kt_game_skyrift
