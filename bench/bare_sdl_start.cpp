// bare_sdl_start: the least an SDL program does to show one frame the way the
// headless game does, the yardstick of the start-up benchmark: a software
// renderer over an ARGB8888 surface of the game's design size (the game's
// own output), one frame cleared and presented, and an end without closing
// anything, as the game does too. The headless game opens no sound device,
// so neither does this.
#include <SDL.h>

int main(int, char**) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 480, 800, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) return 1;
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (renderer == nullptr) return 1;
    SDL_SetRenderDrawColor(renderer, 10, 12, 30, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return 0;
}
