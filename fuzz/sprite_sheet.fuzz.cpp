// Fuzzes reading sprite sheets: any plist text, and when it is a dictionary,
// its frames added to the frame cache against a small texture made once, then
// every frame looked up and the sheet removed again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "engine/io/PlistReader.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/SpriteFrameCache.h"

namespace {

constexpr const char* kSheet = "fuzz/sheet.plist";

e2d::Texture2D* sheetTexture() {
    static e2d::Texture2D* texture = [] {
        e2d::Image image;
        if (!image.initWithRawData(16, 16)) return static_cast<e2d::Texture2D*>(nullptr);
        e2d::Texture2D* made = e2d::Texture2D::createWithImage(image);
        if (made) made->retain();
        return made;
    }();
    return texture;
}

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
    auto& cache = e2d::SpriteFrameCache::getInstance();
    (void)cache.addSpriteFramesWithDictionary(root.asValueMap(), sheetTexture(), kSheet);
    const e2d::Value& frames = root.asValueMap().count("frames") ? root.asValueMap().at("frames") : e2d::Value::Null;
    if (frames.getType() == e2d::Value::Type::MAP) {
        for (const auto& [name, entry] : frames.asValueMap())
            (void)cache.findSpriteFrame(name);
    }
    cache.removeSpriteFramesFromFile(kSheet);
    cache.removeSpriteFrames();
    e2d::AutoreleasePool::getInstance().clear();
    return 0;
}
