// Renderer: batching, the point-to-pixel mapping, frames, off-screen targets.
#include "engine/render/Renderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"

namespace e2d {
namespace {

// Turns quads and indexed triangles into SDL vertices, queues them, and hands the queue to
// SDL_RenderGeometry in flush(). The draw methods follow one path: choose a blend mode, resolve an
// SDL texture, let setBatchState() flush if either differs from the queued state, then append
// converted vertices and indices. The queue belongs to whatever target is current, so code that
// switches targets or reads pixels must flush first. A frame runs from beginFrame(), which resets
// the queue and the target depth, to endFrame(), which flushes, unwinds targets and presents.
// Creation goes through the two factories, which return a renderer only once initMapping() has
// accepted its sizes.
constexpr const char* TAG = "render";

// SDL's renderers share only a few fixed modes; every GL pair lands on the
// nearest of them. Premultiplied pairs draw as normal because our textures
// hold straight alpha.
SDL_BlendMode toSDLBlendMode(const BlendFunc& blend) {
    // The destination factor is tested first and alone, so ONE/ONE and SRC_ALPHA/ONE both become
    // additive, whatever the source factor is.
    if (blend.dst == BlendFunc::ONE) return SDL_BLENDMODE_ADD;
    // Both spellings mean source times destination, which is what SDL's MOD computes for colour.
    if ((blend.src == BlendFunc::DST_COLOR && blend.dst == BlendFunc::ZERO) ||
        (blend.src == BlendFunc::ZERO && blend.dst == BlendFunc::SRC_COLOR)) {
        return SDL_BLENDMODE_MOD;
    }
    if (blend.src == BlendFunc::ONE && blend.dst == BlendFunc::ZERO) return SDL_BLENDMODE_NONE;
    return SDL_BLENDMODE_BLEND;
}

// Reads from whichever target SDL has current, as tightly packed rows of four bytes per pixel.
// `out` is already re-initialised when the read itself fails, so callers must go by the result.
bool readRendererPixels(SDL_Renderer* renderer, const SDL_Rect& area, Image& out) {
    if (!out.initWithRawData(area.w, area.h)) return false;
    if (SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_RGBA32, out.getData(), area.w * 4) != 0) {
        logTagged(TAG, "reading pixels failed: %s", SDL_GetError());
        return false;
    }
    return true;
}

// True when the quad is an upright rectangle with the texture's u along x
// and v along y (mirrored or not).
bool textureFollowsScreen(const Quad& q) {
    // The comparison is exact on purpose of choosing the plain triangle pair: a quad that is even
    // slightly off fails here and is then judged by screenAligned().
    return q.bl.position.y == q.br.position.y && q.bl.position.x == q.tl.position.x &&
           q.bl.texCoord.y == q.br.texCoord.y && q.bl.texCoord.x == q.tl.texCoord.x;
}

// True when the quad's edges run (within half a pixel) along the screen's
// axes, whichever corner went where.
bool screenAligned(const Quad& q) {
    auto same = [](float a, float b) { return std::fabs(a - b) < 0.5f; };
    const Vec2 &bl = q.bl.position, &br = q.br.position, &tl = q.tl.position;
    // The first half accepts an upright quad, the second one turned a quarter. For example bl
    // (0,0), br (0,50), tl (-30,0) passes the second, since bl and br share x while bl and tl
    // share y. The fourth corner is not looked at.
    return (same(bl.y, br.y) && same(bl.x, tl.x)) || (same(bl.x, br.x) && same(bl.y, tl.y));
}

} // namespace

// ---- creation -------------------------------------------------------------------

std::unique_ptr<Renderer> Renderer::createHeadless(const Size& designSize, const Size& pixelSize) {
    Size pixels = (pixelSize.width > 0 && pixelSize.height > 0) ? pixelSize : designSize;
    std::unique_ptr<Renderer> renderer(new Renderer());
    renderer->surface_ = SDL_CreateRGBSurfaceWithFormat(
        0, static_cast<int>(pixels.width), static_cast<int>(pixels.height), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!renderer->surface_) {
        logTagged(TAG, "cannot create the off-screen surface: %s", SDL_GetError());
        return nullptr;
    }
    renderer->sdl_ = SDL_CreateSoftwareRenderer(renderer->surface_);
    if (!renderer->sdl_) {
        logTagged(TAG, "cannot create the software renderer: %s", SDL_GetError());
        return nullptr;
    }
    renderer->software_ = true;
    renderer->chooseTextureFormat(renderer->surface_->format->format);
    if (!renderer->initMapping(designSize, pixels)) return nullptr;
    return renderer;
}

std::unique_ptr<Renderer> Renderer::createForWindow(SDL_Window* window, const Size& designSize) {
    if (!window) {
        logTagged(TAG, "no window to draw into");
        return nullptr;
    }
    std::unique_ptr<Renderer> renderer(new Renderer());
    renderer->window_ = window;
    renderer->sdl_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer->sdl_) renderer->sdl_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer->sdl_) {
        logTagged(TAG, "cannot create a renderer for the window: %s", SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info;
    renderer->software_ = SDL_GetRendererInfo(renderer->sdl_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    renderer->chooseTextureFormat(SDL_GetWindowPixelFormat(window));
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer->sdl_, &width, &height);
    if (!renderer->initMapping(designSize, Size(static_cast<float>(width), static_cast<float>(height)))) {
        return nullptr;
    }
    return renderer;
}

bool Renderer::initMapping(const Size& designSize, const Size& pixelSize) {
    if (designSize.width <= 0 || designSize.height <= 0 || pixelSize.width <= 0 || pixelSize.height <= 0) {
        logTagged(TAG, "bad sizes: design %gx%g, pixels %gx%g", designSize.width, designSize.height,
                  pixelSize.width, pixelSize.height);
        return false;
    }
    designSize_ = designSize;
    pixelSize_ = pixelSize;
    mapping_ = Letterbox::fit(designSize, pixelSize);
    batchVertices_.reserve(4096);
    batchIndices_.reserve(6144);
    return true;
}

// Of the renderer's own texture formats with 32 bits and alpha: the one with
// the output's colour layout (a window is often that layout without alpha),
// else the first; RGBA32 when the renderer names none.
void Renderer::chooseTextureFormat(uint32_t outputFormat) {
    textureFormat_ = SDL_PIXELFORMAT_RGBA32;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(sdl_, &info) != 0) return;
    int bpp = 0;
    Uint32 r = 0, g = 0, b = 0, a = 0;
    const bool outputKnown = SDL_PixelFormatEnumToMasks(outputFormat, &bpp, &r, &g, &b, &a) && bpp == 32;
    bool fallbackFound = false;
    for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
        const Uint32 candidate = info.texture_formats[i];
        int cbpp = 0;
        Uint32 cr = 0, cg = 0, cb = 0, ca = 0;
        if (!SDL_PixelFormatEnumToMasks(candidate, &cbpp, &cr, &cg, &cb, &ca) || cbpp != 32 || ca == 0) continue;
        if (outputKnown && cr == r && cg == g && cb == b && (a == 0 || ca == a)) {
            textureFormat_ = candidate;
            return;
        }
        if (!fallbackFound) textureFormat_ = candidate;
        fallbackFound = true;
    }
}

// Release order matters: textures go before the renderer that made them, and the surface goes last
// because the software renderer draws into it. The loop walks `uploaded_` itself, so
// dropSDLTexture() must not call unregisterTexture(), which would erase from the set
// mid-iteration.
Renderer::~Renderer() {
    // Textures outlive renderers in tests; they must forget the SDL handles
    // that SDL_DestroyRenderer is about to free.
    for (Texture2D* texture : uploaded_)
        texture->dropSDLTexture();
    uploaded_.clear();
    for (SDL_Texture* target : targetPool_)
        SDL_DestroyTexture(target);
    if (white_) SDL_DestroyTexture(white_);
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
}

// ---- frame ----------------------------------------------------------------------

void Renderer::beginFrame(const Color4B& clearColor) {
    if (window_) followWindowSize();
    batchVertices_.clear();
    batchIndices_.clear();
    drawCalls_ = 0;
    targetDepth_ = 0;
    coverage_ = false;
    SDL_SetRenderTarget(sdl_, nullptr);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    // The bars beside a letterboxed design area stay black; nothing drawn
    // outside the design area (a popup sliding in from off screen) shows on them.
    const Rect area = mapping_.viewport();
    const SDL_Rect clip{
        static_cast<int>(std::lround(area.getMinX())), static_cast<int>(std::lround(area.getMinY())),
        static_cast<int>(std::lround(area.size.width)), static_cast<int>(std::lround(area.size.height))};
    SDL_RenderSetClipRect(sdl_, nullptr);
    int outputWidth = 0, outputHeight = 0;
    SDL_GetRendererOutputSize(sdl_, &outputWidth, &outputHeight);
    // With no bars the design area is the whole output: one clear in its colour
    // writes every pixel that the black clear and the fill would have written.
    if (clip.x <= 0 && clip.y <= 0 && clip.x + clip.w >= outputWidth && clip.y + clip.h >= outputHeight &&
        software_) {
        // Left until something is drawn: a frame that starts with an opaque
        // picture over the whole output (a level's background) needs no clear.
        // Only where drawing is the CPU's own work: a tiling GPU draws faster
        // after a clear than over what its last frame left.
        SDL_RenderSetClipRect(sdl_, &clip);
        pendingClear_ = clearColor;
        clearPending_ = true;
        return;
    }
    clearPending_ = false;
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    SDL_RenderClear(sdl_);
    SDL_RenderSetClipRect(sdl_, &clip);
    SDL_SetRenderDrawColor(sdl_, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    SDL_RenderFillRect(sdl_, &clip);
}

void Renderer::endFrame() {
    // Goes out before the count is stored, so the last batch is included in lastFrameDrawCalls_.
    // Targets left pushed are then popped, so the read and the present below act on the output.
    flush();
    while (targetDepth_ > 0)
        popRenderTarget();
    lastFrameDrawCalls_ = drawCalls_;
    ++frames_;
    // The copy must be taken before SDL_RenderPresent, after which the back buffer's content is
    // undefined. Headless needs no copy because readPixels() goes to the surface.
    if (keepNextFrame_ && !surface_) {
        hasKeptFrame_ = readCurrentTarget(keptFrame_);
    }
    // The request covers one frame and has to be made again for the next.
    keepNextFrame_ = false;
    SDL_RenderPresent(sdl_);
}

void Renderer::followWindowSize() {
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(sdl_, &width, &height) != 0 || width <= 0 || height <= 0) return;
    if (static_cast<float>(width) == pixelSize_.width && static_cast<float>(height) == pixelSize_.height)
        return;
    // Off-screen targets must match the output; they are made again on demand.
    for (SDL_Texture* target : targetPool_)
        SDL_DestroyTexture(target);
    targetPool_.clear();
    // SDL keeps the viewport of the size it last heard of; a window switched
    // to full screen before its events were read would draw into the old
    // corner. The viewport is the whole output again.
    SDL_RenderSetViewport(sdl_, nullptr);
    initMapping(designSize_, Size(static_cast<float>(width), static_cast<float>(height)));
}

bool Renderer::readPixels(Image& out) {
    if (surface_) {
        // The software renderer's surface still holds the last frame.
        if (!out.initWithRawData(surface_->w, surface_->h)) return false;
        // The surface is ARGB8888 while Image takes RGBA bytes, so the channels are reordered
        // during the copy. SDL reports success as 0.
        return SDL_ConvertPixels(surface_->w, surface_->h, surface_->format->format, surface_->pixels,
                                 surface_->pitch, SDL_PIXELFORMAT_RGBA32, out.getData(),
                                 surface_->w * 4) == 0;
    }
    if (!hasKeptFrame_) {
        logTagged(TAG, "no kept frame to read (keepNextFrame was not asked for)");
        return false;
    }
    out = keptFrame_;
    return true;
}

// ---- geometry ---------------------------------------------------------------------

Vec2 Renderer::toPixels(const Vec2& point) const {
    return mapping_.toPixels(point);
}

Vec2 Renderer::toPoints(const Vec2& pixel) const {
    return mapping_.toPoints(pixel);
}

SDL_Vertex Renderer::toSDL(const Vertex& vertex) const {
    SDL_Vertex out;
    const Vec2 pixel = mapping_.toPixels(vertex.position);
    out.position.x = pixel.x;
    out.position.y = pixel.y;
    if (coverage_) {
        out.color = SDL_Color{255, 255, 255, 255};
    } else {
        out.color = SDL_Color{vertex.color.r, vertex.color.g, vertex.color.b, vertex.color.a};
    }
    out.tex_coord.x = vertex.texCoord.x;
    out.tex_coord.y = vertex.texCoord.y;
    return out;
}

SDL_Texture* Renderer::resolve(Texture2D* texture, SDL_BlendMode blend) {
    // A null result has two meanings: draw untextured, or the given texture has no SDL handle. The
    // draw methods tell them apart by checking whether a texture was passed in.
    if (coverage_) return nullptr;
    if (texture) return texture->getSDLTexture(*this);
    // The software renderer blends untextured triangles as normal whatever
    // the mode; through a white texel the other modes come out right.
    return (blend == SDL_BLENDMODE_ADD || blend == SDL_BLENDMODE_MOD) ? whiteTexture() : nullptr;
}

SDL_Texture* Renderer::whiteTexture() {
    if (!white_) {
        white_ = SDL_CreateTexture(sdl_, textureFormat_, SDL_TEXTUREACCESS_STATIC, 1, 1);
        const uint32_t texel = 0xffffffffu;
        if (white_) SDL_UpdateTexture(white_, nullptr, &texel, 4);
    }
    return white_;
}

// Must run before the caller takes its base index or appends vertices, because a flush here
// empties the batch and restarts numbering at 0.
void Renderer::setBatchState(SDL_Texture* texture, SDL_BlendMode blend) {
    if (texture != batchTexture_ || blend != batchBlend_) {
        flush();
        batchTexture_ = texture;
        batchBlend_ = blend;
    }
}

// Asked after the texture is resolved: only then are its pixels known.
SDL_BlendMode Renderer::effectiveMode(SDL_BlendMode mode, const Texture2D* texture, const Vertex* vertices,
                                      size_t vertexCount) const {
    if (coverage_ || mode != SDL_BLENDMODE_BLEND || !texture || !texture->isOpaque()) return mode;
    for (size_t i = 0; i < vertexCount; ++i)
        if (vertices[i].color.a != 255) return mode;
    return SDL_BLENDMODE_NONE;
}

void Renderer::drawQuad(Texture2D* texture, const Quad& quad, const BlendFunc& blend) {
    SDL_BlendMode mode = coverage_ ? SDL_BLENDMODE_NONE : toSDLBlendMode(blend);
    SDL_Texture* sdlTexture = resolve(texture, mode);
    if (texture && !sdlTexture && !coverage_) return;
    const Vertex corners[4] = {quad.bl, quad.br, quad.tl, quad.tr};
    mode = effectiveMode(mode, texture, corners, 4);
    if (clearPending_) {
        if (mode == SDL_BLENDMODE_NONE && sdlTexture && coversOutput(quad))
            clearPending_ = false;
        else
            clearNow();
    }
    setBatchState(sdlTexture, mode);
    int base = static_cast<int>(batchVertices_.size());
    batchVertices_.push_back(toSDL(quad.bl));
    batchVertices_.push_back(toSDL(quad.br));
    batchVertices_.push_back(toSDL(quad.tl));
    batchVertices_.push_back(toSDL(quad.tr));
    static const int pairOrder[6] = {0, 1, 2, 2, 1, 3};
    if (textureFollowsScreen(quad) || !screenAligned(quad)) {
        for (int corner : pairOrder)
            batchIndices_.push_back(base + corner);
        return;
    }
    // The software renderer blits triangle pairs that look like rectangles
    // and gets a texture turned a quarter within one wrong; a fan around the
    // centre is never taken for a rectangle. The centre of a parallelogram
    // is the mean of its corners in position, texture and colour alike.
    SDL_Vertex centre = batchVertices_[base];
    centre.position = {0, 0};
    centre.tex_coord = {0, 0};
    int r = 0, g = 0, b = 0, a = 0;
    for (int i = 0; i < 4; ++i) {
        const SDL_Vertex& v = batchVertices_[base + i];
        centre.position.x += v.position.x / 4;
        centre.position.y += v.position.y / 4;
        centre.tex_coord.x += v.tex_coord.x / 4;
        centre.tex_coord.y += v.tex_coord.y / 4;
        r += v.color.r, g += v.color.g, b += v.color.b, a += v.color.a;
    }
    centre.color = SDL_Color{static_cast<Uint8>(r / 4), static_cast<Uint8>(g / 4), static_cast<Uint8>(b / 4),
                             static_cast<Uint8>(a / 4)};
    batchVertices_.push_back(centre);
    static const int fan[12] = {4, 0, 1, 4, 1, 3, 4, 3, 2, 4, 2, 0};
    for (int corner : fan)
        batchIndices_.push_back(base + corner);
}

void Renderer::drawTriangles(Texture2D* texture, const Vertex* vertices, size_t vertexCount,
                             const int* indices, size_t indexCount, const BlendFunc& blend) {
    if (vertexCount == 0 || indexCount < 3) return;
    SDL_BlendMode mode = coverage_ ? SDL_BLENDMODE_NONE : toSDLBlendMode(blend);
    SDL_Texture* sdlTexture = resolve(texture, mode);
    if (texture && !sdlTexture && !coverage_) return;
    mode = effectiveMode(mode, texture, vertices, vertexCount);
    if (clearPending_) clearNow();
    setBatchState(sdlTexture, mode);
    int base = static_cast<int>(batchVertices_.size());
    for (size_t i = 0; i < vertexCount; ++i)
        batchVertices_.push_back(toSDL(vertices[i]));
    size_t whole = indexCount - indexCount % 3;
    for (size_t i = 0; i < whole; ++i) {
        SDL_assert(indices[i] >= 0 && static_cast<size_t>(indices[i]) < vertexCount);
        batchIndices_.push_back(base + indices[i]);
    }
}

void Renderer::clearNow() {
    clearPending_ = false;
    SDL_SetRenderDrawColor(sdl_, pendingClear_.r, pendingClear_.g, pendingClear_.b, pendingClear_.a);
    SDL_RenderClear(sdl_);
}

// Every output pixel is written by this quad alone: upright on the screen with
// the texture's axes along its edges (so it is copied as a rectangle), one
// colour at all corners, onto the output itself, and reaching past every edge.
bool Renderer::coversOutput(const Quad& quad) const {
    if (coverage_ || targetDepth_ != 0 || !textureFollowsScreen(quad)) return false;
    if (quad.tr.position.x != quad.br.position.x || quad.tr.position.y != quad.tl.position.y) return false;
    const Color4B& colour = quad.bl.color;
    if (quad.br.color != colour || quad.tl.color != colour || quad.tr.color != colour) return false;
    const SDL_Vertex a = toSDL(quad.bl), b = toSDL(quad.tr);
    return std::min(a.position.x, b.position.x) <= 0 && std::min(a.position.y, b.position.y) <= 0 &&
           std::max(a.position.x, b.position.x) >= pixelSize_.width &&
           std::max(a.position.y, b.position.y) >= pixelSize_.height;
}

void Renderer::flush() {
    if (clearPending_) clearNow();
    if (batchIndices_.empty()) {
        batchVertices_.clear();
        return;
    }
    if (batchTexture_) {
        SDL_SetTextureBlendMode(batchTexture_, batchBlend_);
    } else {
        SDL_SetRenderDrawBlendMode(sdl_, batchBlend_);
    }
    if (SDL_RenderGeometry(sdl_, batchTexture_, batchVertices_.data(),
                           static_cast<int>(batchVertices_.size()), batchIndices_.data(),
                           static_cast<int>(batchIndices_.size())) != 0) {
        logTagged(TAG, "drawing failed: %s", SDL_GetError());
    }
    ++drawCalls_;
    batchVertices_.clear();
    batchIndices_.clear();
}

void Renderer::textureWillChange(SDL_Texture* sdlTexture) {
    if (sdlTexture && sdlTexture == batchTexture_) {
        // Has to happen while the handle is still valid, as flush() passes it to SDL. Clearing
        // batchTexture_ afterwards leaves no reference to a texture about to go.
        flush();
        batchTexture_ = nullptr;
    }
}

// ---- off-screen passes ---------------------------------------------------------------

SDL_Texture* Renderer::currentTarget() const {
    // Depth 1 uses pool slot 0, depth 2 slot 1, and so on; null stands for the output, as
    // SDL_SetRenderTarget expects.
    return targetDepth_ == 0 ? nullptr : targetPool_[targetDepth_ - 1];
}

bool Renderer::pushRenderTarget() {
    flush();
    if (targetPool_.size() <= targetDepth_) {
        SDL_Texture* target =
            SDL_CreateTexture(sdl_, textureFormat_, SDL_TEXTUREACCESS_TARGET,
                              static_cast<int>(pixelSize_.width), static_cast<int>(pixelSize_.height));
        if (!target) {
            logTagged(TAG, "cannot create an off-screen target: %s", SDL_GetError());
            return false;
        }
        targetPool_.push_back(target);
    }
    SDL_Texture* target = targetPool_[targetDepth_];
    if (SDL_SetRenderTarget(sdl_, target) != 0) {
        logTagged(TAG, "cannot draw off-screen: %s", SDL_GetError());
        return false;
    }
    ++targetDepth_;
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 0);
    SDL_RenderClear(sdl_);
    return true;
}

void Renderer::popRenderTarget() {
    SDL_assert(targetDepth_ > 0);
    // Keeps the unsigned depth from wrapping below zero in builds where SDL_assert is compiled
    // out.
    if (targetDepth_ == 0) return;
    flush();
    --targetDepth_;
    SDL_SetRenderTarget(sdl_, currentTarget());
}

bool Renderer::readCurrentTarget(Image& out) {
    return readCurrentTarget(out, 0, 0, static_cast<int>(pixelSize_.width),
                             static_cast<int>(pixelSize_.height));
}

bool Renderer::readCurrentTarget(Image& out, int x, int y, int width, int height) {
    // Queued geometry is not in the target's pixels until it is flushed.
    flush();
    return readRendererPixels(sdl_, SDL_Rect{x, y, width, height}, out);
}

void Renderer::setCoverageMode(bool on) {
    // Ends the batch queued under the old setting. Setting the mode it already has costs no extra
    // draw call.
    if (on != coverage_) flush();
    coverage_ = on;
}

} // namespace e2d
