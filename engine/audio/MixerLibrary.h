// MixerLibrary: the functions of SDL2_mixer that the mixer backend calls, from
// the library loaded when a sound device is first asked for rather than at
// start-up: a run with the silent backend (headless, tests, tools) never
// needs it, and SDL2_mixer brings a score of decoder and sound-server
// libraries of its own into the process. Depends on SDL_mixer's header and
// SharedLibrary.
#pragma once

#include <SDL_mixer.h>

// Each function the backend calls, by its own name.
#define E2D_MIXER_FUNCTIONS(X)                                                                                \
    X(Mix_Init)                                                                                               \
    X(Mix_Quit)                                                                                               \
    X(Mix_OpenAudio)                                                                                          \
    X(Mix_CloseAudio)                                                                                         \
    X(Mix_QuerySpec)                                                                                          \
    X(Mix_AllocateChannels)                                                                                   \
    X(Mix_LoadMUS)                                                                                            \
    X(Mix_FreeMusic)                                                                                          \
    X(Mix_PlayMusic)                                                                                          \
    X(Mix_HaltMusic)                                                                                          \
    X(Mix_PauseMusic)                                                                                         \
    X(Mix_ResumeMusic)                                                                                        \
    X(Mix_PlayingMusic)                                                                                       \
    X(Mix_LoadWAV)                                                                                            \
    X(Mix_QuickLoad_RAW)                                                                                      \
    X(Mix_FreeChunk)                                                                                          \
    X(Mix_PlayChannel)                                                                                        \
    X(Mix_HaltChannel)                                                                                        \
    X(Mix_Playing)                                                                                            \
    X(Mix_GetChunk)                                                                                           \
    X(Mix_Pause)                                                                                              \
    X(Mix_Resume)                                                                                             \
    X(Mix_Volume)                                                                                             \
    X(Mix_SetPanning)

namespace e2d {

struct MixerLibrary {
    // Loaded on the first call; nullptr, with the reason logged once, where
    // SDL2_mixer cannot be loaded. Main thread only, as the audio engine is.
    [[nodiscard]] static const MixerLibrary* get();

#define E2D_MIXER_POINTER(name) decltype(&::name) name = nullptr;
    E2D_MIXER_FUNCTIONS(E2D_MIXER_POINTER)
#undef E2D_MIXER_POINTER
};

} // namespace e2d
