// MixerLibrary: SDL2_mixer loaded once, on first use.
#include "engine/audio/MixerLibrary.h"

#include <memory>

#include "engine/base/SharedLibrary.h"

namespace e2d {
namespace {

std::unique_ptr<MixerLibrary> load() {
    std::unique_ptr<SharedLibrary> library =
        SharedLibrary::open({"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"}, "audio");
    if (!library) return nullptr;
    auto mixer = std::make_unique<MixerLibrary>();
    bool complete = true;
#define E2D_MIXER_FIND(name) complete = library->find(#name, mixer->name) && complete;
    E2D_MIXER_FUNCTIONS(E2D_MIXER_FIND)
#undef E2D_MIXER_FIND
    return complete ? std::move(mixer) : nullptr;
}

} // namespace

const MixerLibrary* MixerLibrary::get() {
    // Never freed: the audio engine's singleton is built before the library is first
    // asked for, so it is destroyed after it at exit and still closes the device with it.
    static const MixerLibrary* const library = load().release();
    return library;
}

} // namespace e2d
