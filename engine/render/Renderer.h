// Renderer: the one batched drawing path of the engine, on SDL2's renderer.
//
// Everything is drawn as textured triangles with per-vertex colour through
// SDL_RenderGeometry. Consecutive geometry that shares a texture and a blend
// mode collects in one batch and goes out as one draw call when something
// else comes (another texture, another blend mode, a render-target change or
// the end of the frame). Callers give positions in design points with the
// origin bottom-left and y up; the renderer maps them to pixels with y going
// down as SDL wants, letterboxed (Letterbox): the design area keeps its
// shape, scaled as large as the output allows and centred between black bars.
//
// Two outputs: headless, a software renderer on an SDL_Surface (works without
// any video device; tests and tools read its pixels), and an SDL_Window.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include <SDL2/SDL_render.h>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Letterbox.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Image.h"
#include "engine/render/Vertex.h"

struct SDL_Surface;
struct SDL_Window;

namespace e2d {

class Texture2D;

class Renderer {
public:
    static constexpr float DEFAULT_DESIGN_WIDTH = 480;
    static constexpr float DEFAULT_DESIGN_HEIGHT = 800;

    // Software rendering into a surface of `pixelSize` (defaults to the design
    // size, one pixel per point). nullptr and a log line if SDL refuses.
    [[nodiscard]] static std::unique_ptr<Renderer>
    createHeadless(const Size& designSize = {DEFAULT_DESIGN_WIDTH, DEFAULT_DESIGN_HEIGHT},
                   const Size& pixelSize = Size::ZERO);
    // Draws into the window (accelerated if available, else software); the
    // design area is letterboxed on the window's drawable size, which it
    // follows when the window is resized or goes full screen.
    [[nodiscard]] static std::unique_ptr<Renderer>
    createForWindow(SDL_Window* window,
                    const Size& designSize = {DEFAULT_DESIGN_WIDTH, DEFAULT_DESIGN_HEIGHT});
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // ---- frame --------------------------------------------------------------
    void beginFrame(const Color4B& clearColor = Color4B::BLACK);
    // Flushes and presents. For a window the frame's pixels are kept first
    // when keepNextFrame() asked for them.
    void endFrame();
    // Draw calls issued so far in the frame being drawn / in the last ended frame.
    unsigned getDrawCallsThisFrame() const { return drawCalls_; }
    unsigned getDrawCalls() const { return lastFrameDrawCalls_; }
    uint64_t getFrameCount() const { return frames_; }
    // The pixels of the last ended frame. Always available headless; for a
    // window only for a frame that keepNextFrame() was called before.
    [[nodiscard]] bool readPixels(Image& out);
    void keepNextFrame() { keepNextFrame_ = true; }

    // ---- geometry -------------------------------------------------------------
    // `texture` may be nullptr for solid colour. Texture coordinates are
    // normalised; colours modulate the texture.
    void drawQuad(Texture2D* texture, const Quad& quad, const BlendFunc& blend);
    // Triangles by index into `vertices` (three per triangle).
    void drawTriangles(Texture2D* texture, const Vertex* vertices, size_t vertexCount, const int* indices,
                       size_t indexCount, const BlendFunc& blend);
    // Sends the pending batch now.
    void flush();

    // ---- off-screen passes ------------------------------------------------------
    // A transparent target of the output's pixel size with the same point
    // mapping; drawing goes there until popRenderTarget(). Nested pushes stack.
    // Targets are pooled per nesting depth and owned by the renderer. False
    // (and drawing stays where it was) when targets are not supported.
    [[nodiscard]] bool pushRenderTarget();
    void popRenderTarget();
    // The pixels of the current target (or of the output), whole or a
    // rectangle of it (output pixels from the top-left).
    [[nodiscard]] bool readCurrentTarget(Image& out);
    [[nodiscard]] bool readCurrentTarget(Image& out, int x, int y, int width, int height);
    // While on, every triangle is drawn untextured in opaque white: how a
    // stencil's covered area is found.
    void setCoverageMode(bool on);

    // ---- mapping ------------------------------------------------------------------
    const Size& getDesignSize() const { return designSize_; }
    Size getOutputPixelSize() const { return pixelSize_; }
    // Design point (y up) to output pixel (y down), and back.
    const Letterbox& getMapping() const { return mapping_; }
    Vec2 toPixels(const Vec2& point) const;
    Vec2 toPoints(const Vec2& pixel) const;

    // ---- for textures ------------------------------------------------------------
    SDL_Renderer* getSDLRenderer() const { return sdl_; }
    // The pixel format textures are made in: the one of the renderer's own
    // formats that the output is in (or that matches it with alpha), so that
    // drawing copies texels instead of converting every one of every draw.
    uint32_t getTextureFormat() const { return textureFormat_; }
    void registerTexture(Texture2D* texture) { uploaded_.insert(texture); }
    // The texture is about to be destroyed or rewritten: pending geometry that
    // samples it goes out first.
    void textureWillChange(SDL_Texture* sdlTexture);
    void unregisterTexture(Texture2D* texture) { uploaded_.erase(texture); }

private:
    Renderer() = default;
    bool initMapping(const Size& designSize, const Size& pixelSize);
    void chooseTextureFormat(uint32_t outputFormat);
    // Blending a picture with no transparent texel at full opacity changes
    // nothing but the cost: such quads are copied.
    SDL_BlendMode effectiveMode(SDL_BlendMode mode, const Texture2D* texture, const Vertex* vertices,
                                size_t vertexCount) const;
    // A resized window letterboxes the design area on its new size.
    void followWindowSize();
    void setBatchState(SDL_Texture* texture, SDL_BlendMode blend);
    SDL_Texture* resolve(Texture2D* texture, SDL_BlendMode blend);
    SDL_Texture* whiteTexture();
    SDL_Vertex toSDL(const Vertex& vertex) const;
    SDL_Texture* currentTarget() const;
    void clearNow();
    bool coversOutput(const Quad& quad) const;

    SDL_Renderer* sdl_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Window* window_ = nullptr;
    Size designSize_;
    Size pixelSize_;
    Letterbox mapping_;
    uint32_t textureFormat_ = SDL_PIXELFORMAT_RGBA32;

    std::vector<SDL_Vertex> batchVertices_;
    std::vector<int> batchIndices_;
    SDL_Texture* batchTexture_ = nullptr;
    SDL_BlendMode batchBlend_ = SDL_BLENDMODE_BLEND;
    bool coverage_ = false;
    // The frame's clear, not yet done (see beginFrame).
    bool clearPending_ = false;
    // SDL's software renderer draws the output.
    bool software_ = false;
    Color4B pendingClear_;

    SDL_Texture* white_ = nullptr;
    std::vector<SDL_Texture*> targetPool_;
    size_t targetDepth_ = 0;
    std::unordered_set<Texture2D*> uploaded_;

    unsigned drawCalls_ = 0;
    unsigned lastFrameDrawCalls_ = 0;
    uint64_t frames_ = 0;
    bool keepNextFrame_ = false;
    Image keptFrame_;
    bool hasKeptFrame_ = false;
};

} // namespace e2d
