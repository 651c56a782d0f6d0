// TextureCache: picture files decoded once and shared by every sprite.
#include "engine/render/TextureCache.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/io/AssetReader.h"
#include "engine/io/FileUtils.h"

namespace e2d {

TextureCache& TextureCache::getInstance() {
    // Never destroyed: what it holds is shared with nodes and SDL objects
    // whose own teardown order at exit is unknown, and it stays reachable
    // for the leak checker.
    static TextureCache* instance = new TextureCache();
    return *instance;
}

// An empty string means the file was not found; addImage() tests for that.
std::string TextureCache::keyFor(const std::string& fileName) const {
    FileUtils& files = FileUtils::getInstance();
    if (!files.isFileExist(fileName)) return std::string();
    return files.fullPathForFilename(fileName);
}

Texture2D* TextureCache::addImage(const std::string& fileName) {
    if (fileName.empty()) return nullptr;
    auto known = resolved_.find(fileName);
    if (known != resolved_.end()) {
        auto cached = textures_.find(known->second);
        if (cached != textures_.end()) return cached->second;
    }
    std::string key = keyFor(fileName);
    if (key.empty()) {
        if (reportedMissing_.insert(fileName).second) {
            logTagged("texture", "picture \"%s\" not found", fileName.c_str());
        }
        return nullptr;
    }
    resolved_[fileName] = key;
    if (Texture2D* cached = getTextureForKey(key)) return cached;
    Texture2D* texture = loadFile(key);
    if (!texture) {
        if (reportedMissing_.insert(fileName).second) {
            logTagged("texture", "picture \"%s\" cannot be decoded", key.c_str());
        }
        return nullptr;
    }
    texture->retain();
    if (texture->isWaitingForFirstUse()) waitingKeys_.push_back(key);
    textures_[key] = texture;
    return texture;
}

void TextureCache::decodeWaitingInBackground() {
    for (const std::string& key : waitingKeys_) {
        auto cached = textures_.find(key);
        if (cached != textures_.end()) cached->second->decodeInBackground();
    }
    waitingKeys_.clear();
}

// A picture left for its first use is only opened for its header now; a
// header past the first bytes read (a JPEG with a long preamble) has the
// whole file read as for the other modes.
Texture2D* TextureCache::loadFile(const std::string& fullPath) const {
    if (decoding_ == Decoding::AT_ONCE) {
        Image image;
        return image.initWithImageFile(fullPath) ? Texture2D::createWithImage(std::move(image)) : nullptr;
    }
    if (decoding_ == Decoding::ON_FIRST_USE) {
        constexpr size_t HEADER_BYTES = 4096;
        std::string start, error;
        if (AssetReader::readStart(fullPath, HEADER_BYTES, start, error)) {
            const ImageHeader header = ImageHeader::read(reinterpret_cast<const uint8_t*>(start.data()), start.size());
            if (header.hasSize() && header.withinLimits()) return Texture2D::createForEncodedFile(fullPath, header);
        }
    }
    std::string bytes;
    if (!FileUtils::readContentAt(fullPath, bytes)) {
        logTagged("texture", "cannot read \"%s\"", fullPath.c_str());
        return nullptr;
    }
    return Texture2D::createWithEncodedImage(std::move(bytes), fullPath,
                                             decoding_ == Decoding::IN_BACKGROUND);
}

Texture2D* TextureCache::addImage(const Image& image, const std::string& key) {
    // Made before the old entry is removed, so an empty image returns nullptr and leaves the
    // existing texture in place.
    Texture2D* texture = Texture2D::createWithImage(image);
    if (!texture) return nullptr;
    removeTextureForKey(key);
    texture->retain();
    textures_[key] = texture;
    return texture;
}

// Tries the key as given first, which also serves keys that are not files; only a relative name
// that misses goes to the file system.
Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = textures_.find(key);
    if (it != textures_.end()) return it->second;
    // A bare name of a file that is already cached under its full path.
    FileUtils& files = FileUtils::getInstance();
    if (!FileUtils::isAbsolutePath(key) && files.isFileExist(key)) {
        it = textures_.find(files.fullPathForFilename(key));
        if (it != textures_.end()) return it->second;
    }
    return nullptr;
}

// Stops at the first entry holding this texture. The stored pointers are never null, so passing
// nullptr removes nothing.
void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second == texture) {
            texture->release();
            textures_.erase(it);
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& key) {
    auto it = textures_.find(key);
    if (it == textures_.end()) return;
    it->second->release();
    textures_.erase(it);
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 is the cache's own reference; at 2 or more something else still holds the
        // texture and it stays.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            // erase() invalidates the iterator and returns the next one, so the loop advances by
            // itself only when nothing was erased.
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures() {
    for (auto& entry : textures_)
        entry.second->release();
    textures_.clear();
    waitingKeys_.clear();
    reportedMissing_.clear();
}

} // namespace e2d
