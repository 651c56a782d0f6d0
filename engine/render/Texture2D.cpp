// Texture2D: pixels in memory, uploaded lazily to the renderer that draws them.
#include "engine/render/Texture2D.h"

#include <SDL2/SDL.h>

#include <utility>
#include <vector>

#include "engine/base/DefaultInitAllocator.h"

#include "engine/base/Log.h"
#include "engine/render/ImageHeader.h"
#include "engine/render/Renderer.h"

namespace e2d {
namespace {

// Keeps a picture's RGBA pixels in memory and makes a copy in SDL when a renderer first asks for
// it. A picture may start out encoded; decodeIfEncoded() turns it into image_ on the first upload
// or pixel request. dirty_ says that the SDL copy is missing or stale, and owner_ is the one
// renderer holding that copy. Before the copy is rewritten or destroyed, the owner is told, so
// that geometry already batched is drawn with the old pixels.
constexpr const char* TAG = "render";

// ANDs every fourth byte, the alphas: one value below 255 clears a bit that no later one can set
// again, as 0xff & 0xfe gives 0xfe.
bool isWithoutTransparency(const Image& image) {
    const uint8_t* pixels = image.getData();
    const size_t bytes = image.getDataLen();
    uint8_t alphas = 0xff;
    for (size_t i = 3; i < bytes; i += 4)
        alphas &= pixels[i];
    return alphas == 0xff;
}

} // namespace

Texture2D* Texture2D::createWithImage(const Image& image) {
    return createWithImage(Image(image));
}

// A decoded picture is large (a sheet is megabytes): its pixels move in.
Texture2D* Texture2D::createWithImage(Image&& image) {
    auto* texture = new Texture2D();
    return autoreleaseIfInitialised(texture, texture->initWithImage(std::move(image)));
}

Texture2D* Texture2D::createWithEncodedImage(std::string bytes, const std::string& origin,
                                             bool inBackground) {
    ImageHeader header;
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    // The header is read before the bytes are moved away below, since `data` points into them.
    if (!Image::readDecodableHeader(data, bytes.size(), header)) {
        logTagged(TAG, "\"%s\" is not a picture that decodes", origin.c_str());
        return nullptr;
    }
    Texture2D* texture = createEncoded(origin, header);
    EncodedPicture& picture = *texture->encoded_;
    if (inBackground)
        picture.ticket = DecodeQueue::getInstance().submit(std::move(bytes), header);
    else
        picture.bytes = std::move(bytes);
    return texture;
}

Texture2D* Texture2D::createForEncodedFile(const std::string& path, const ImageHeader& header) {
    Texture2D* texture = createEncoded(path, header);
    texture->encoded_->path = path;
    return texture;
}

// The caller must still supply the source: bytes, a path or a ticket.
Texture2D* Texture2D::createEncoded(const std::string& origin, const ImageHeader& header) {
    auto* texture = new Texture2D();
    texture->width_ = header.width;
    texture->height_ = header.height;
    texture->encoded_ = std::make_unique<EncodedPicture>();
    texture->encoded_->origin = origin;
    texture->encoded_->header = header;
    texture->autorelease();
    return texture;
}

Texture2D::~Texture2D() {
    releaseSDLTexture();
}

bool Texture2D::initWithImage(Image image) {
    if (image.isEmpty()) {
        logTagged(TAG, "a texture needs a non-empty image");
        return false;
    }
    updateWithImage(std::move(image));
    return true;
}

void Texture2D::updateWithImage(const Image& image) {
    updateWithImage(Image(image));
}

const Image& Texture2D::getImage() const {
    decodeIfEncoded();
    return image_;
}

// The header promised this size and frames were laid out against it: pixels
// that do not decode (Image refuses any other size) give way to transparent
// ones of that size.
void Texture2D::decodeIfEncoded() const {
    if (!encoded_) return;
    // Taking the picture out first leaves encoded_ null, so decoding is tried once, even when it
    // fails.
    const std::unique_ptr<EncodedPicture> picture = std::move(encoded_);
    // The ticket is tested first because a file handed to the queue keeps its path too; testing
    // the path first would decode it a second time.
    DecodeQueue::Outcome outcome = picture->ticket         ? DecodeQueue::take(*picture->ticket)
                                   : !picture->path.empty() ? DecodeQueue::decodeFile(picture->path, picture->header)
                                                            : DecodeQueue::decode(picture->bytes, picture->header);
    image_ = std::move(outcome.image);
    if (outcome.error.empty()) return;
    logTagged(TAG, "picture \"%s\" does not decode to its declared %dx%d pixels (%s); it draws as nothing",
              picture->origin.c_str(), width_, height_, outcome.error.c_str());
    // If even the blank picture cannot be made, image_ stays empty and upload() refuses it.
    if (!image_.initWithRawData(width_, height_)) image_ = Image();
}

void Texture2D::decodeInBackground() {
    if (!isWaitingForFirstUse()) return;
    DecodeQueue& queue = DecodeQueue::getInstance();
    encoded_->ticket = encoded_->path.empty() ? queue.submit(std::move(encoded_->bytes), encoded_->header)
                                              : queue.submitFile(encoded_->path, encoded_->header);
    // A moved-from string has unspecified content, so it is emptied explicitly.
    encoded_->bytes = std::string();
}

void Texture2D::updateWithImage(Image&& image) {
    // A picture still waiting to be decoded is dropped, or its later decoding would overwrite the
    // new pixels.
    encoded_.reset();
    if (owner_) owner_->textureWillChange(sdlTexture_);
    // Compared before the new size is stored. An SDL texture cannot change size, so going from
    // 64x64 to 128x64 discards it, while equal sizes reuse it.
    bool resized = image.getWidth() != width_ || image.getHeight() != height_;
    width_ = image.getWidth();
    height_ = image.getHeight();
    image_ = std::move(image);
    if (resized) releaseSDLTexture();
    dirty_ = true;
}

void Texture2D::setAntiAlias(bool linear) {
    linear_ = linear;
    if (sdlTexture_)
        SDL_SetTextureScaleMode(sdlTexture_, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
}

SDL_Texture* Texture2D::getSDLTexture(Renderer& renderer) {
    // Only one renderer's copy exists at a time; drawing by turns on two renderers uploads again
    // at each switch.
    if (owner_ != &renderer) releaseSDLTexture();
    if ((dirty_ || !sdlTexture_) && !upload(renderer)) return nullptr;
    return sdlTexture_;
}

bool Texture2D::createSDLTexture(Renderer& renderer) {
    sdlTexture_ = SDL_CreateTexture(renderer.getSDLRenderer(), renderer.getTextureFormat(),
                                    SDL_TEXTUREACCESS_STATIC, width_, height_);
    if (!sdlTexture_) {
        logTagged(TAG, "cannot create a %dx%d texture: %s", width_, height_, SDL_GetError());
        return false;
    }
    // Owner and registration are set only once the SDL texture exists, so a failed creation leaves
    // neither behind.
    owner_ = &renderer;
    renderer.registerTexture(this);
    SDL_SetTextureScaleMode(sdlTexture_, linear_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    return true;
}

// The pixels go up once in the renderer's own format, converted here rather
// than by SDL at every draw.
bool Texture2D::upload(Renderer& renderer) {
    // Must come before the empty test, because an encoded picture has no pixels in image_ yet.
    decodeIfEncoded();
    if (image_.isEmpty()) return false;
    if (!sdlTexture_ && !createSDLTexture(renderer)) return false;
    opaque_ = isWithoutTransparency(image_);
    const int pitch = width_ * 4;
    const uint32_t format = renderer.getTextureFormat();
    int failed = 0;
    if (format == SDL_PIXELFORMAT_RGBA32) {
        failed = SDL_UpdateTexture(sdlTexture_, nullptr, image_.getData(), pitch);
    } else {
        // The buffer has the source's length and pitch, so the renderer's format must also take 4
        // bytes per pixel: a row of 480 pixels is 1920 bytes in both.
        std::vector<uint8_t, DefaultInitAllocator<uint8_t>> converted(image_.getDataLen());
        failed = SDL_ConvertPixels(width_, height_, SDL_PIXELFORMAT_RGBA32, image_.getData(), pitch, format,
                                   converted.data(), pitch);
        if (failed == 0) failed = SDL_UpdateTexture(sdlTexture_, nullptr, converted.data(), pitch);
    }
    if (failed != 0) {
        logTagged(TAG, "cannot upload a texture: %s", SDL_GetError());
        return false;
    }
    // Cleared only on success; after a failure the next draw tries again.
    dirty_ = false;
    return true;
}

// image_ is kept, so the next draw can upload to a new renderer.
void Texture2D::dropSDLTexture() {
    sdlTexture_ = nullptr;
    owner_ = nullptr;
    dirty_ = true;
}

void Texture2D::releaseSDLTexture() {
    if (owner_) {
        // The order matters: pending geometry still samples the texture, so it goes out before the
        // texture is destroyed.
        owner_->textureWillChange(sdlTexture_);
        owner_->unregisterTexture(this);
        if (sdlTexture_) SDL_DestroyTexture(sdlTexture_);
    }
    dropSDLTexture();
}

} // namespace e2d
