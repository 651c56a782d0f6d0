// Texture2D: pixels in memory, uploaded lazily to the renderer that draws them.
#include "engine/render/Texture2D.h"

#include <SDL2/SDL.h>

#include <utility>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"

namespace e2d {

Texture2D* Texture2D::createWithImage(const Image& image) {
    return createWithImage(Image(image));
}

// A decoded picture is large (a sheet is megabytes): its pixels move in.
Texture2D* Texture2D::createWithImage(Image&& image) {
    auto* texture = new Texture2D();
    return autoreleaseIfInitialised(texture, texture->initWithImage(std::move(image)));
}

Texture2D::~Texture2D() {
    releaseSDLTexture();
}

bool Texture2D::initWithImage(Image image) {
    if (image.isEmpty()) {
        logTagged("render", "a texture needs a non-empty image");
        return false;
    }
    updateWithImage(std::move(image));
    return true;
}

void Texture2D::updateWithImage(const Image& image) {
    updateWithImage(Image(image));
}

void Texture2D::updateWithImage(Image&& image) {
    if (owner_) owner_->textureWillChange(sdlTexture_);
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
    if (owner_ != &renderer) releaseSDLTexture();
    if ((dirty_ || !sdlTexture_) && !upload(renderer)) return nullptr;
    return sdlTexture_;
}

bool Texture2D::upload(Renderer& renderer) {
    if (image_.isEmpty()) return false;
    if (!sdlTexture_) {
        sdlTexture_ = SDL_CreateTexture(renderer.getSDLRenderer(), SDL_PIXELFORMAT_RGBA32,
                                        SDL_TEXTUREACCESS_STATIC, width_, height_);
        if (!sdlTexture_) {
            logTagged("render", "cannot create a %dx%d texture: %s", width_, height_, SDL_GetError());
            return false;
        }
        owner_ = &renderer;
        renderer.registerTexture(this);
        SDL_SetTextureScaleMode(sdlTexture_, linear_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    }
    if (SDL_UpdateTexture(sdlTexture_, nullptr, image_.getData(), width_ * 4) != 0) {
        logTagged("render", "cannot upload a texture: %s", SDL_GetError());
        return false;
    }
    dirty_ = false;
    return true;
}

void Texture2D::dropSDLTexture() {
    sdlTexture_ = nullptr;
    owner_ = nullptr;
    dirty_ = true;
}

void Texture2D::releaseSDLTexture() {
    if (owner_) {
        owner_->textureWillChange(sdlTexture_);
        owner_->unregisterTexture(this);
        if (sdlTexture_) SDL_DestroyTexture(sdlTexture_);
    }
    dropSDLTexture();
}

} // namespace e2d
