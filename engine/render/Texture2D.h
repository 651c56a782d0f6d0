// Texture2D: a picture the renderer can draw from.
//
// A texture keeps its pixels in memory and uploads them to whichever SDL
// renderer draws it first (again after that renderer is gone), so textures
// can be made before a renderer exists and survive a renderer being replaced,
// as in tests.
//
// A texture made from an encoded picture knows its size from the picture's
// header at once and has the pixels only when it is first drawn or its
// pixels are asked for: decoded then, or taken from the DecodeQueue that has
// been decoding them meanwhile. A sheet read at launch costs the launch
// nothing. Pixels that fail to decode are logged then and stand in as a
// transparent picture of the declared size, so every frame laid out on it
// stays valid and draws nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/DecodeQueue.h"
#include "engine/render/Image.h"
#include "engine/render/ImageHeader.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace e2d {

class Renderer;

class Texture2D : public Ref {
public:
    // An autoreleased texture of the image, or nullptr for an empty image.
    static Texture2D* createWithImage(const Image& image);
    // The same, taking the pixels over instead of copying them.
    static Texture2D* createWithImage(Image&& image);
    // A texture of encoded PNG or JPEG bytes, decoded when first needed or,
    // `inBackground`, handed to the DecodeQueue at once; `origin` names the
    // picture in log lines. nullptr (and a log line) when the header is
    // refused, as Image refuses it.
    [[nodiscard]] static Texture2D* createWithEncodedImage(std::string bytes, const std::string& origin,
                                                           bool inBackground = false);
    // A texture of the content file at `path` whose header was accepted from
    // its first bytes: the file is read when the pixels are first needed (or
    // by the DecodeQueue's worker, see decodeInBackground). A file that can no
    // longer be read by then is logged and draws as nothing.
    [[nodiscard]] static Texture2D* createForEncodedFile(const std::string& path, const ImageHeader& header);
    ~Texture2D() override;
    [[nodiscard]] bool initWithImage(Image image);

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    // One point per pixel.
    Size getContentSize() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }
    // The pixels, decoded first if they are still encoded.
    const Image& getImage() const;
    // False while an encoded picture waits for its first use.
    bool isDecoded() const { return !encoded_; }
    // True while an encoded picture waits for its first use with nobody decoding it yet.
    bool isWaitingForFirstUse() const { return encoded_ && !encoded_->ticket; }
    // Hands a picture that waits for its first use to the DecodeQueue now, so
    // that it is (being) decoded by then; nothing for any other texture.
    void decodeInBackground();
    // Replaces the pixels (same or new size); the next draw uploads them.
    void updateWithImage(const Image& image);
    void updateWithImage(Image&& image);
    // No texel of the pixels last uploaded is transparent in the least (known
    // once the texture has been drawn; false before).
    bool isOpaque() const { return opaque_; }
    // Linear (default) or nearest-pixel sampling.
    void setAntiAlias(bool linear);
    bool isAntiAlias() const { return linear_; }

    // ---- for the renderer -------------------------------------------------------
    // The SDL texture on `renderer`, uploaded on first use; nullptr on failure.
    SDL_Texture* getSDLTexture(Renderer& renderer);
    // Forgets the SDL texture without destroying it (its renderer destroyed it).
    void dropSDLTexture();

private:
    struct EncodedPicture {
        std::string origin;
        ImageHeader header;
        // Either the bytes, the content file to read them from, or the queue's ticket for them.
        std::string bytes;
        std::string path;
        std::shared_ptr<DecodeQueue::Ticket> ticket;
    };

    Texture2D() = default;
    // An autoreleased texture of the header's size whose picture is still encoded.
    static Texture2D* createEncoded(const std::string& origin, const ImageHeader& header);
    bool upload(Renderer& renderer);
    bool createSDLTexture(Renderer& renderer);
    void releaseSDLTexture();
    void decodeIfEncoded() const;

    // Decoding on first use fills image_ from encoded_ behind a const face.
    mutable Image image_;
    mutable std::unique_ptr<EncodedPicture> encoded_;
    int width_ = 0;
    int height_ = 0;
    bool linear_ = true;
    bool dirty_ = true;
    bool opaque_ = false;
    SDL_Texture* sdlTexture_ = nullptr;
    Renderer* owner_ = nullptr;
};

} // namespace e2d
