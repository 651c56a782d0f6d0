// Fuzzes particle definitions: any plist text, and when it is a dictionary, a
// particle system set up from it (an embedded texture decoded on the way) and
// run for a few frames, since the definition's numbers drive the emission.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "engine/io/PlistReader.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/render/TextureCache.h"

namespace {

constexpr int kFrames = 4;
constexpr float kFrameTime = 1.0f / 30.0f;

class FuzzParticles : public e2d::ParticleSystem {
public:
    FuzzParticles() = default;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    e2d::setLogSink([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    e2d::Value root;
    std::string error;
    if (!e2d::PlistReader::parse(reinterpret_cast<const char*>(data), size, root, error)) return 0;
    if (root.getType() != e2d::Value::Type::MAP) return 0;
    {
        FuzzParticles particles;
        if (particles.initWithDictionary(root.asValueMap(), "")) {
            for (int frame = 0; frame < kFrames; ++frame)
                particles.update(kFrameTime);
        }
    }
    e2d::AutoreleasePool::getInstance().clear();
    // Embedded pictures stay cached by name; drop them so runs do not pile up.
    e2d::TextureCache::getInstance().removeUnusedTextures();
    return 0;
}
