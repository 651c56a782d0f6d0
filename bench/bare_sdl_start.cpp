// bare_sdl_start: the least an SDL program does to show one frame with sound
// at hand, the yardstick of the start-up benchmark. It starts audio and opens
// the default device (going on without one, as the game does), makes a
// software renderer of the game's design size, draws and presents one frame,
// and ends without closing the subsystems, as the game does too.
#include <SDL.h>

int main(int, char**) {
    if (SDL_Init(SDL_INIT_AUDIO) == 0) {
        SDL_AudioSpec wanted{};
        wanted.freq = 44100;
        wanted.format = AUDIO_S16SYS;
        wanted.channels = 2;
        wanted.samples = 1024;
        const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
        if (device != 0) SDL_CloseAudioDevice(device);
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 480, 800, 32, SDL_PIXELFORMAT_RGBA32);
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
