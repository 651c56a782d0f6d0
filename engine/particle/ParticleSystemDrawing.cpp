// ParticleSystem, drawing side: the texture a definition names or embeds,
// and one quad per living particle through the Renderer.
#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/SearchPathMemo.h"
#include "engine/particle/EmbeddedImageData.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace e2d {

namespace {

// Finds the texture of a particle system and turns its living particles into textured quads.
// loadTexture tries the named file first and the embedded base64 picture second, then hands the
// result to setTexture, which keeps the system's reference in texture_. draw relies on that state:
// it has particleQuad build each quad in the node's own space, then moves the corners by the
// node's transform.
constexpr const char* TAG = "particle";

uint8_t toByte(float unit) {
    return static_cast<uint8_t>(std::lround(std::clamp(unit, 0.0f, 1.0f) * 255));
}

std::string readText(const ValueMap& dict, const char* key) {
    auto it = dict.find(key);
    return it == dict.end() ? std::string() : it->second.asString();
}

// The picture file as the definition names it: beside the plist first, then
// through the search paths. Where it was found is kept, so that later systems
// of the definition ask the file system nothing; a picture not found is
// looked for again each time.
Texture2D* textureFromFile(const std::string& name, const std::string& dirname) {
    static auto* found = new SearchPathMemo<std::string>();
    const std::string key = dirname + '\n' + name;
    if (const std::string* path = found->find(key)) return TextureCache::getInstance().addImage(*path);
    FileUtils& files = FileUtils::getInstance();
    std::string path;
    if (!dirname.empty() && files.isFileExist(dirname + name)) {
        path = dirname + name;
    } else if (files.isFileExist(name)) {
        path = name;
    } else {
        return nullptr;
    }
    return TextureCache::getInstance().addImage(found->keep(key, path));
}

// Embedded pictures are cached under their file name, so definitions that
// embed the same picture share one texture.
Texture2D* textureFromData(const std::string& base64, const std::string& key) {
    // On a hit the base64 text is ignored; the key alone decides which picture comes back.
    if (Texture2D* cached = TextureCache::getInstance().getTextureForKey(key)) {
        return cached;
    }
    std::vector<uint8_t> bytes = EmbeddedImageData::decode(base64);
    Image image;
    if (bytes.empty() || !image.initWithImageData(bytes.data(), bytes.size())) {
        return nullptr;
    }
    return TextureCache::getInstance().addImage(image, key);
}

} // namespace

ParticleSystem* ParticleSystem::createWithTotalParticles(int count) {
    auto* system = new ParticleSystem();
    return autoreleaseIfInitialised(system, system->initWithTotalParticles(count));
}

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    auto* system = new ParticleSystem();
    return autoreleaseIfInitialised(system, system->initWithFile(plistFile));
}

void ParticleSystem::setTexture(Texture2D* texture) {
    if (texture == texture_) {
        return;
    }
    // The new texture is retained before the old one is released, in case the old one held the
    // last other reference to it.
    if (texture) {
        texture->retain();
    }
    safeRelease(texture_);
    texture_ = texture;
}

bool ParticleSystem::loadTexture(const ValueMap& dict, const std::string& dirname) {
    std::string name = readText(dict, "textureFileName");
    std::string data = readText(dict, "textureImageData");
    Texture2D* texture = name.empty() ? nullptr : textureFromFile(name, dirname);
    if (!texture && !data.empty()) {
        texture = textureFromData(data, "particle-embedded:" + (name.empty() ? dirname : name));
    }
    if (!texture) {
        logTagged(TAG, "no usable texture (file \"%s\", %zu bytes embedded); particles will not show",
                  name.c_str(), data.size());
    }
    // Runs on failure too: a null texture drops the one held before, and draw then shows nothing.
    setTexture(texture);
    return texture != nullptr;
}

// ---- drawing ---------------------------------------------------------------------

Quad ParticleSystem::particleQuad(const Particle& p, const Vec2& worldOrigin) const {
    // Free particles stay where they were emitted: undo the emitter's travel since.
    Vec2 centre = positionType_ == PositionType::FREE ? p.pos + p.startPos - worldOrigin : p.pos;
    float halfW = p.size * p.widthScale / 2;
    float halfH = p.size * p.heightScale / 2;
    // Clockwise on screen with y up.
    float radians = degreesToRadians(p.rotation);
    float cs = std::cos(radians);
    float sn = std::sin(radians);
    // Turns a corner offset about the centre. At 90 degrees cs is 0 and sn is 1, so the offset (8,
    // 0) becomes (0, -8): right turns to down.
    auto corner = [&](float x, float y) { return centre + Vec2(x * cs + y * sn, -x * sn + y * cs); };
    const Color3B& tint = getDisplayedColor();
    // The tint is applied before toByte clamps, so a channel above 1 can come back into range: 1.5
    // under a tint of 128 gives 192, not 128.
    Color4B color(toByte(p.color.r * tint.r / 255.0f), toByte(p.color.g * tint.g / 255.0f),
                  toByte(p.color.b * tint.b / 255.0f), toByte(p.color.a * getDisplayedOpacity() / 255.0f));
    return Quad{Vertex{corner(-halfW, -halfH), color, Vec2(0, 1)}, Vertex{corner(halfW, -halfH), color, Vec2(1, 1)},
                Vertex{corner(-halfW, halfH), color, Vec2(0, 0)}, Vertex{corner(halfW, halfH), color, Vec2(1, 0)}};
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& transform) {
    if (!texture_ || particles_.empty()) {
        return;
    }
    // Where the node's origin lands. For a FREE particle emitted at startPos (100, 0), now at pos
    // (5, 0) with the emitter moved to (130, 0), the centre is -25 in x; a transform that only
    // translates adds 130 again and draws it at 105.
    const Vec2 worldOrigin = transform.apply(Vec2::ZERO);
    const BlendFunc blend = getBlendFunc();
    for (const Particle& particle : particles_) {
        Quad quad = particleQuad(particle, worldOrigin);
        for (Vertex* v : {&quad.bl, &quad.br, &quad.tl, &quad.tr}) {
            v->position = transform.apply(v->position);
        }
        renderer.drawQuad(texture_, quad, blend);
    }
}

} // namespace e2d
