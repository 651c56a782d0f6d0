// One rendered frame with thousands of sprites from one sheet, through the
// headless (software) renderer: the time per frame and the draw calls it
// took. Upright sprites go through SDL's rectangle blitter; turned ones
// (action bullets follow their heading) through its triangle rasteriser.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

namespace {

using namespace e2d;

// A 128 x 128 sheet of sixteen 16 x 16 bullet pictures (a soft disc each).
Texture2D* makeSheet() {
    Image image;
    if (!image.initWithRawData(128, 128)) return nullptr;
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            int dx = x % 32 - 8, dy = y % 32 - 8;
            int d2 = dx * dx + dy * dy;
            uint8_t alpha = d2 < 64 ? static_cast<uint8_t>(255 - d2 * 3) : 0;
            image.setPixel(x, y,
                           Color4B(static_cast<uint8_t>(x * 2), static_cast<uint8_t>(y * 2), 255, alpha));
        }
    }
    Texture2D* sheet = Texture2D::createWithImage(image);
    if (sheet) sheet->retain();
    return sheet;
}

Node* makeField(Texture2D* sheet, int count, bool turned) {
    std::vector<SpriteFrame*> frames;
    for (int i = 0; i < 16; ++i) {
        frames.push_back(SpriteFrame::createWithTexture(
            sheet, Rect(static_cast<float>(i % 4 * 32), static_cast<float>(i / 4 * 32), 16, 16)));
    }
    Node* root = Node::create();
    root->retain();
    for (int i = 0; i < count; ++i) {
        Sprite* sprite = Sprite::createWithSpriteFrame(frames[static_cast<size_t>(i) % frames.size()]);
        // A deterministic spread over the whole screen.
        sprite->setPosition(static_cast<float>((i * 37) % 480), static_cast<float>((i * 53) % 800));
        if (turned) sprite->setRotation(static_cast<float>((i * 29) % 360));
        root->addChild(sprite);
    }
    AutoreleasePool::getInstance().clear();
    return root;
}

void drawField(benchmark::State& state, bool turned) {
    std::unique_ptr<Renderer> renderer = Renderer::createHeadless();
    Texture2D* sheet = makeSheet();
    if (!renderer || !sheet) {
        state.SkipWithError("no headless renderer");
        return;
    }
    Node* root = makeField(sheet, static_cast<int>(state.range(0)), turned);
    unsigned drawCalls = 0;
    for (auto _ : state) {
        renderer->beginFrame(Color4B::BLACK);
        root->visit(*renderer, AffineTransform::identity(), true);
        renderer->endFrame();
        drawCalls = renderer->getDrawCalls();
    }
    state.counters["draw_calls_per_frame"] = drawCalls;
    state.counters["sprites"] = static_cast<double>(state.range(0));
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    root->release();
    renderer.reset();
    sheet->release();
}

void BM_SpritesFromOneSheet(benchmark::State& state) {
    drawField(state, false);
}

void BM_TurnedSpritesFromOneSheet(benchmark::State& state) {
    drawField(state, true);
}

// Clipping a 128 x 128 picture by itself: two off-screen passes, read-backs
// and a per-pixel composition. Inverted (the avatar) works on the whole
// screen; otherwise only the stencil's area is read back and composed.
void BM_ClippedPicture(benchmark::State& state) {
    std::unique_ptr<Renderer> renderer = Renderer::createHeadless();
    Texture2D* sheet = makeSheet();
    if (!renderer || !sheet) {
        state.SkipWithError("no headless renderer");
        return;
    }
    Sprite* mask = Sprite::createWithTexture(sheet);
    ClippingNode* clip = ClippingNode::create(mask);
    clip->setAlphaThreshold(0);
    clip->setInverted(state.range(0) != 0);
    clip->setPosition(240, 400);
    clip->addChild(Sprite::createWithTexture(sheet));
    clip->retain();
    AutoreleasePool::getInstance().clear();
    for (auto _ : state) {
        renderer->beginFrame(Color4B::BLACK);
        clip->visit(*renderer, AffineTransform::identity(), true);
        renderer->endFrame();
    }
    state.counters["draw_calls_per_frame"] = renderer->getDrawCalls();
    clip->release();
    renderer.reset();
    sheet->release();
}

BENCHMARK(BM_SpritesFromOneSheet)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TurnedSpritesFromOneSheet)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClippedPicture)->ArgName("inverted")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
