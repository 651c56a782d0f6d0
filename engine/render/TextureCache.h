// TextureCache: one texture per picture file, keyed by its full path.
//
// A name is resolved through FileUtils' search paths. A file that is missing
// or does not decode gives nullptr and one log line per name (not one per
// frame), and callers draw nothing in its place. A name found once is not
// searched again while its texture stays cached.
//
// Picture files are read and their headers checked when added; by default
// their pixels are then decoded on the DecodeQueue's worker and taken when a
// texture is first drawn (see Texture2D). The cache can also be told to
// decode on first use only, or at once.
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/Texture2D.h"

namespace e2d {

class TextureCache {
public:
    static TextureCache& getInstance();

    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The cached texture for the file, loading it on first use; nullptr on failure.
    Texture2D* addImage(const std::string& fileName);
    // Caches a decoded picture under `key` (downloaded avatars); replaces an
    // older texture with the same key. nullptr for an empty image.
    Texture2D* addImage(const Image& image, const std::string& key);
    // By full path or by the key given to addImage(image, key).
    Texture2D* getTextureForKey(const std::string& key) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    void removeAllTextures();
    // Drops the textures nothing but the cache holds (a finished level's sheets).
    void removeUnusedTextures();
    size_t getTextureCount() const { return textures_.size(); }
    enum class Decoding {
        // Inside addImage: a file that does not decode gives nullptr.
        AT_ONCE,
        // When the texture is first drawn or its pixels asked for.
        ON_FIRST_USE,
        // On the DecodeQueue's worker from the moment it is added, taken at first use.
        IN_BACKGROUND,
    };
    // For files added from now on.
    void setDecoding(Decoding decoding) { decoding_ = decoding; }
    Decoding getDecoding() const { return decoding_; }
    // Hands every cached picture that still waits for its first use to the
    // DecodeQueue, in the order they were added: pictures read early and needed
    // later (a screen's sheets, while another screen shows) get decoded meanwhile.
    void decodeWaitingInBackground();

private:
    TextureCache() = default;
    ~TextureCache() = default;
    std::string keyFor(const std::string& fileName) const;
    Texture2D* loadFile(const std::string& fullPath) const;

    std::unordered_map<std::string, Texture2D*> textures_;
    // Names already resolved to a cached full path: sprites made during a
    // frame then never touch the file system.
    std::unordered_map<std::string, std::string> resolved_;
    std::unordered_set<std::string> reportedMissing_;
    // Keys of pictures added to be decoded on first use, oldest first.
    std::vector<std::string> waitingKeys_;
    Decoding decoding_ = Decoding::IN_BACKGROUND;
};

} // namespace e2d
