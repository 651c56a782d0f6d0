/*
 * Draws quads through a headless renderer and compares the pixels read back, and often the number
 * of draw calls, with values worked out by hand. The tests pass their drawing as a callback to one
 * fixture method, which opens the frame, runs the callback, closes the frame and returns the
 * picture. Quads are given in design coordinates with y up, while getPixel counts rows from the
 * top, so at the default 480 x 800 the row just above the design origin is 799. Draw calls are
 * read after the frame has ended, when the last batch has been counted too.
 */
#include "engine/render/Renderer.h"

#include <SDL2/SDL_pixels.h>

#include "engine/render/RenderTestKit.h"
#include "engine/render/Texture2D.h"

namespace e2d::testing {
namespace {

// Corner order and texture coordinates for an upright picture: v is 1 at the bottom corners and 0
// at the top ones, because image rows go down while design y goes up. The one colour goes to all
// four corners, so it tints or fades the whole quad evenly.
Quad rectQuad(float x0, float y0, float x1, float y1, const Color4B& color) {
    Quad q;
    q.bl = {Vec2(x0, y0), color, Vec2(0, 1)};
    q.br = {Vec2(x1, y0), color, Vec2(1, 1)};
    q.tl = {Vec2(x0, y1), color, Vec2(0, 0)};
    q.tr = {Vec2(x1, y1), color, Vec2(1, 0)};
    return q;
}

class RendererTest : public RenderTest {
protected:
    // Takes a callback where drawFrame() takes a node tree, so a test can call the renderer
    // directly between beginFrame and endFrame. An ASSERT that fails inside the callback leaves
    // only the callback: the frame is still ended and read, and the test goes on with that
    // picture.
    Image frameOf(const std::function<void(Renderer&)>& drawing, const Color4B& clear = Color4B::BLACK) {
        renderer_->beginFrame(clear);
        drawing(*renderer_);
        renderer_->endFrame();
        Image frame;
        EXPECT_TRUE(renderer_->readPixels(frame));
        return frame;
    }
};

TEST_F(RendererTest, ClearsToTheGivenColourAtTheDesignSize) {
    Image frame = frameOf([](Renderer&) {}, Color4B(10, 20, 30, 255));
    EXPECT_EQ(frame.getWidth(), 480);
    EXPECT_EQ(frame.getHeight(), 800);
    EXPECT_TRUE(near(frame.getPixel(0, 0), Color4B(10, 20, 30, 255), 0));
    // The corner opposite the first one, the last column and last row, so both ends of the output
    // are known to be cleared. The tolerance of 0 asks for the exact colour.
    EXPECT_TRUE(near(frame.getPixel(479, 799), Color4B(10, 20, 30, 255), 0));
    // Clearing does not count as a draw call, so the counts in the tests below are those of quads
    // alone.
    EXPECT_EQ(renderer_->getDrawCalls(), 0u);
}

TEST_F(RendererTest, DesignOriginIsBottomLeftWithYUp) {
    Image frame = frameOf([](Renderer& r) {
        r.drawQuad(nullptr, rectQuad(0, 0, 100, 50, Color4B(255, 0, 0, 255)),
                   BlendFunc::ALPHA_NON_PREMULTIPLIED);
    });
    // Image rows go down: the bottom-left design corner is the last row.
    EXPECT_TRUE(near(frame.getPixel(10, 799), Color4B(255, 0, 0, 255)));
    // The quad is 50 high and so covers rows 750 to 799: row 760 lies inside it and row 740 above
    // it.
    EXPECT_TRUE(near(frame.getPixel(10, 760), Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(near(frame.getPixel(10, 740), Color4B::BLACK));
    EXPECT_TRUE(near(frame.getPixel(10, 0), Color4B::BLACK));
    EXPECT_TRUE(near(frame.getPixel(120, 799), Color4B::BLACK));
}

// 480 x 800 on 240 x 200: a quarter scale, 120 x 200 in the middle, black bars beside it.
TEST_F(RendererTest, LetterboxesTheDesignAreaOnAnyPixelSize) {
    // The scale is the smaller of 240/480 and 200/800, which is 0.25. The design area becomes 120
    // pixels wide and leaves (240 - 120) / 2 = 60 for each bar, so design x lands on 60 + x/4 and
    // design y on 200 - y/4.
    renderer_ = Renderer::createHeadless(Size(480, 800), Size(240, 200));
    ASSERT_NE(renderer_, nullptr);
    Image frame = frameOf([](Renderer& r) {
        // The bottom-left quarter of the design area, and a quad far past its left edge.
        r.drawQuad(nullptr, rectQuad(0, 0, 240, 400, Color4B::WHITE), BlendFunc::ALPHA_NON_PREMULTIPLIED);
        // Unclipped, this would land on pixel columns -60 to 60 and paint the whole left bar
        // white. The black expected at (30, 150) shows that drawing stops at the edge of the
        // design area.
        r.drawQuad(nullptr, rectQuad(-480, 0, 0, 800, Color4B::WHITE), BlendFunc::ALPHA_NON_PREMULTIPLIED);
    });
    ASSERT_EQ(frame.getWidth(), 240);
    ASSERT_EQ(frame.getHeight(), 200);
    // The first quad covers columns 60 to 119 and rows 100 to 199. These two points lie just
    // inside opposite corners of it, and the next two lie just past its right and top edges.
    EXPECT_TRUE(near(frame.getPixel(62, 195), Color4B::WHITE));
    EXPECT_TRUE(near(frame.getPixel(118, 105), Color4B::WHITE));
    EXPECT_TRUE(near(frame.getPixel(122, 195), Color4B::BLACK));
    EXPECT_TRUE(near(frame.getPixel(62, 95), Color4B::BLACK));
    EXPECT_TRUE(near(frame.getPixel(30, 150), Color4B::BLACK)) << "nothing is drawn on a bar";
    EXPECT_TRUE(near(frame.getPixel(210, 150), Color4B::BLACK));
    // The top-right design corner is pixel (60 + 480/4, 200 - 800/4) = (180, 0).
    EXPECT_TRUE(renderer_->toPixels(Vec2(480, 800)).fuzzyEquals(Vec2(180, 0), 1e-4f));
    // The way back: ((120 - 60) * 4, (200 - 100) * 4) = (240, 400), the middle of the design area.
    EXPECT_TRUE(renderer_->toPoints(Vec2(120, 100)).fuzzyEquals(Vec2(240, 400), 1e-4f));
}

TEST_F(RendererTest, BlendModesMixAsNamed) {
    struct Case {
        const char* name;
        BlendFunc blend;
        // Red at alpha 128 over opaque blue. Normal blending gives red 255 * 128/255 = 128 and
        // blue 255 * 127/255 = 127, which the tolerance of 3 accepts as 128. Additive adds the
        // same 128 of red and leaves blue at 255.
        Color4B expected;
    } cases[] = {
        {"normal, half alpha", BlendFunc::ALPHA_NON_PREMULTIPLIED, Color4B(128, 0, 128, 255)},
        {"additive", BlendFunc::ADDITIVE, Color4B(128, 0, 255, 255)},
        {"premultiplied files draw as normal", BlendFunc::ALPHA_PREMULTIPLIED, Color4B(128, 0, 128, 255)},
    };
    Texture2D* white = Texture2D::createWithImage(solidPicture(2, 2, Color4B::WHITE));
    for (const Case& c : cases) {
        // Each mode is tried with a white texture and with none, since both must give the same
        // colour. The cast is needed because a braced list in a range-for must have elements of
        // one type, and a bare nullptr has a type of its own.
        for (Texture2D* texture : {white, static_cast<Texture2D*>(nullptr)}) {
            Image frame = frameOf([&](Renderer& r) {
                r.drawQuad(nullptr, rectQuad(0, 0, 10, 10, Color4B(0, 0, 255, 255)), BlendFunc::DISABLE);
                r.drawQuad(texture, rectQuad(0, 0, 10, 10, Color4B(255, 0, 0, 128)), c.blend);
            });
            EXPECT_TRUE(near(frame.getPixel(5, 795), c.expected, 3))
                << c.name << (texture ? " textured" : "");
        }
    }
}

TEST_F(RendererTest, ConsecutiveQuadsOfOneTextureAndBlendAreOneDrawCall) {
    Texture2D* a = Texture2D::createWithImage(solidPicture(4, 4, Color4B::WHITE));
    Texture2D* b = Texture2D::createWithImage(solidPicture(4, 4, Color4B(255, 0, 0, 255)));
    ASSERT_TRUE(a && b);
    struct Case {
        const char* name;
        std::function<void(Renderer&)> draw;
        // Batches expected for the case alone: the count starts again with each frame, so one case
        // does not add to the next.
        unsigned calls;
    } cases[] = {
        {"100 quads, one texture",
         [&](Renderer& r) {
             for (int i = 0; i < 100; ++i)
                 r.drawQuad(a, rectQuad(i, 0, i + 4, 4, Color4B::WHITE), {});
         },
         1},
        {"alternating textures",
         [&](Renderer& r) {
             // The texture changes at each step, so none of the ten quads can join the one before
             // it. Neighbours overlap, being 4 wide and 1 apart, so sorting them by texture to
             // save calls would change what lies on top.
             for (int i = 0; i < 10; ++i)
                 r.drawQuad(i % 2 ? b : a, rectQuad(i, 0, i + 4, 4, Color4B::WHITE), {});
         },
         10},
        {"grouped textures",
         [&](Renderer& r) {
             for (int i = 0; i < 10; ++i)
                 r.drawQuad(i < 5 ? a : b, rectQuad(i, 0, i + 4, 4, Color4B::WHITE), {});
         },
         2},
        {"blend change splits",
         [&](Renderer& r) {
             r.drawQuad(a, rectQuad(0, 0, 4, 4, Color4B::WHITE), BlendFunc::ALPHA_NON_PREMULTIPLIED);
             // Only the change from normal to additive splits. The third quad has the texture and
             // blend of the second and joins it, which makes two calls in all.
             r.drawQuad(a, rectQuad(0, 0, 4, 4, Color4B::WHITE), BlendFunc::ADDITIVE);
             r.drawQuad(a, rectQuad(0, 0, 4, 4, Color4B::WHITE), BlendFunc::ADDITIVE);
         },
         2},
        {"untextured shapes share a batch",
         [&](Renderer& r) {
             for (int i = 0; i < 20; ++i)
                 r.drawQuad(nullptr, rectQuad(i, 0, i + 1, 1, Color4B::WHITE), {});
         },
         1},
    };
    for (const Case& c : cases) {
        frameOf(c.draw);
        EXPECT_EQ(renderer_->getDrawCalls(), c.calls) << c.name;
    }
}

TEST_F(RendererTest, TexturesAreMadeInTheOutputsOwnFormatAndKeepTheirColours) {
    // The headless output is ARGB8888; texels stored any other way would be
    // converted at every draw.
    EXPECT_EQ(renderer_->getTextureFormat(), static_cast<uint32_t>(SDL_PIXELFORMAT_ARGB8888));
    // Each primary would show up as another colour if channels were swapped on the way. The last
    // colour has three different values, so a partial mix-up or a rounding loss shows as well,
    // given the tolerance of 0 below.
    const Color4B colours[] = {Color4B(255, 0, 0, 255), Color4B(0, 255, 0, 255), Color4B(0, 0, 255, 255),
                               Color4B(12, 34, 56, 255)};
    for (const Color4B& colour : colours) {
        Texture2D* texture = Texture2D::createWithImage(solidPicture(2, 2, colour));
        Image frame =
            frameOf([&](Renderer& r) { r.drawQuad(texture, rectQuad(0, 0, 8, 8, Color4B::WHITE), {}); });
        EXPECT_TRUE(near(frame.getPixel(4, 796), colour, 0))
            << int(colour.r) << "," << int(colour.g) << "," << int(colour.b);
    }
}

// A picture without a transparent texel is copied, not blended, when nothing
// makes it see-through; anything that does still blends. The pixels are the
// same either way; the mode shows in the batches, as a change of mode splits
// them.
TEST_F(RendererTest, OpaquePicturesAtFullOpacityAreCopiedAndTheRestStillBlend) {
    Texture2D* opaque = Texture2D::createWithImage(solidPicture(2, 2, Color4B(255, 0, 0, 255)));
    // Just the texel at (0, 0) has alpha 254, the smallest step away from opaque. One such texel
    // is enough to keep the whole picture blended.
    Texture2D* oneClearTexel = Texture2D::createWithImage(makePicture(
        2, 2, [](int x, int y) { return x + y == 0 ? Color4B(255, 0, 0, 254) : Color4B(255, 0, 0, 255); }));
    // Must stay ahead of the drawing below: the answer turns true once the picture has been drawn,
    // as the end of the test checks.
    EXPECT_FALSE(opaque->isOpaque()) << "not known before the first draw";
    const Color4B half(255, 255, 255, 128);
    struct Case {
        const char* name;
        Texture2D* texture;
        Color4B second;
        BlendFunc blend;
        Color4B expected;
        // Calls for the two picture quads alone, without the background. An opaque picture at full
        // and then half opacity needs a copy and a blend, so 2. With the 254 texel both quads
        // blend and share 1.
        unsigned drawCalls;
    } cases[] = {
        {"opaque at full opacity, twice: one batch", opaque, Color4B::WHITE, BlendFunc::ALPHA_NON_PREMULTIPLIED,
         Color4B(255, 0, 0, 255), 1},
        {"opaque, then at half opacity: blended apart", opaque, half, BlendFunc::ALPHA_NON_PREMULTIPLIED,
         Color4B(255, 0, 0, 255), 2},
        {"short of opaque, then at half opacity: both blended", oneClearTexel, half,
         BlendFunc::ALPHA_NON_PREMULTIPLIED, Color4B(255, 0, 0, 255), 1},
        {"opaque drawn additively stays additive", opaque, Color4B::WHITE, BlendFunc::ADDITIVE,
         Color4B(255, 0, 255, 255), 1},
    };
    for (const Case& c : cases) {
        Image frame = frameOf([&](Renderer& r) {
            r.drawQuad(nullptr, rectQuad(0, 0, 20, 10, Color4B(0, 0, 255, 255)), BlendFunc::DISABLE);
            // Sends the blue background off as a call of its own, which is the 1 added to
            // drawCalls below.
            r.flush();
            r.drawQuad(c.texture, rectQuad(0, 0, 10, 10, Color4B::WHITE), c.blend);
            r.drawQuad(c.texture, rectQuad(10, 0, 20, 10, c.second), c.blend);
        });
        // Looks at the first quad only, which is at full opacity in each case. The second one, at
        // x 10 to 20, matters for the number of calls.
        EXPECT_TRUE(near(frame.getPixel(5, 795), c.expected, 3)) << c.name;
        EXPECT_EQ(renderer_->getDrawCalls(), 1 + c.drawCalls) << c.name;
    }
    // The half-opaque red over blue blends to purple whatever the picture.
    Image frame = frameOf([&](Renderer& r) {
        r.drawQuad(nullptr, rectQuad(0, 0, 10, 10, Color4B(0, 0, 255, 255)), BlendFunc::DISABLE);
        r.drawQuad(opaque, rectQuad(0, 0, 10, 10, half), BlendFunc::ALPHA_NON_PREMULTIPLIED);
    });
    EXPECT_TRUE(near(frame.getPixel(5, 795), Color4B(128, 0, 128, 255), 3));
    EXPECT_TRUE(opaque->isOpaque());
    EXPECT_FALSE(oneClearTexel->isOpaque());
}

// A frame may leave its clear out only where its first picture writes every
// pixel: each case follows a green frame, so a pixel left over would be green.
TEST_F(RendererTest, AFrameIsClearedUnlessItsFirstPictureCoversTheWholeOutputOpaquely) {
    Texture2D* opaque = Texture2D::createWithImage(solidPicture(4, 4, Color4B(200, 0, 0, 255)));
    const Color4B clear(10, 20, 30, 255), green(0, 255, 0, 255);
    struct Case {
        const char* name;
        Quad quad;
        BlendFunc blend;
        // Colours expected at columns 2 and 477. They differ only for the shaken quad, which
        // starts at x 6 and leaves columns 0 to 5 to the clear colour. At half opacity red is 200
        // * 128/255 + 10 * 127/255, about 105; additively it is 200 + 10 = 210.
        Color4B leftEdge;
        Color4B rightEdge;
    } cases[] = {
        {"opaque over the whole output", rectQuad(0, 0, 480, 800, Color4B::WHITE), BlendFunc::ALPHA_NON_PREMULTIPLIED,
         Color4B(200, 0, 0, 255), Color4B(200, 0, 0, 255)},
        {"opaque past every edge", rectQuad(-8, -8, 490, 810, Color4B::WHITE), BlendFunc::ALPHA_NON_PREMULTIPLIED,
         Color4B(200, 0, 0, 255), Color4B(200, 0, 0, 255)},
        {"opaque, shaken off the left edge", rectQuad(6, 0, 486, 800, Color4B::WHITE),
         BlendFunc::ALPHA_NON_PREMULTIPLIED, clear, Color4B(200, 0, 0, 255)},
        {"whole output at half opacity", rectQuad(0, 0, 480, 800, Color4B(255, 255, 255, 128)),
         BlendFunc::ALPHA_NON_PREMULTIPLIED, Color4B(105, 10, 15, 255), Color4B(105, 10, 15, 255)},
        {"whole output drawn additively", rectQuad(0, 0, 480, 800, Color4B::WHITE), BlendFunc::ADDITIVE,
         Color4B(210, 20, 30, 255), Color4B(210, 20, 30, 255)},
    };
    for (const Case& c : cases) {
        frameOf([](Renderer&) {}, green);
        Image frame = frameOf([&](Renderer& r) { r.drawQuad(opaque, c.quad, c.blend); }, clear);
        for (int y : {0, 400, 799}) {
            EXPECT_TRUE(near(frame.getPixel(2, y), c.leftEdge, 3)) << c.name << " row " << y;
            EXPECT_TRUE(near(frame.getPixel(477, y), c.rightEdge, 3)) << c.name << " row " << y;
        }
    }
    // A frame drawing nothing, or only into an off-screen target, is cleared all the same.
    frameOf([](Renderer&) {}, green);
    Image frame = frameOf(
        [&](Renderer& r) {
            ASSERT_TRUE(r.pushRenderTarget());
            // Opaque and as large as the output, but drawn into the off-screen target, so it must
            // not count as covering the frame. The target is popped without being drawn anywhere,
            // so the frame shows the exact clear colour.
            r.drawQuad(opaque, rectQuad(0, 0, 480, 800, Color4B::WHITE), BlendFunc::ALPHA_NON_PREMULTIPLIED);
            r.popRenderTarget();
        },
        clear);
    EXPECT_TRUE(near(frame.getPixel(240, 400), clear, 0));
}

TEST_F(RendererTest, TexturesSurviveTheirRendererAndUploadToTheNextOne) {
    Texture2D* texture = Texture2D::createWithImage(solidPicture(2, 2, Color4B(0, 255, 0, 255)));
    // The test keeps a reference of its own until the end, so the texture stays valid while
    // renderers come and go.
    texture->retain();
    frameOf([&](Renderer& r) { r.drawQuad(texture, rectQuad(0, 0, 8, 8, Color4B::WHITE), {}); });
    // The new renderer is created before the assignment destroys the old one, so for a moment both
    // exist. The texture was drawn with the old one and has to be uploaded again for this one.
    renderer_ = Renderer::createHeadless();
    Image frame =
        frameOf([&](Renderer& r) { r.drawQuad(texture, rectQuad(0, 0, 8, 8, Color4B::WHITE), {}); });
    EXPECT_TRUE(near(frame.getPixel(4, 796), Color4B(0, 255, 0, 255)));
    // Destroys the renderer ahead of the release, so the test's reference is given up with no
    // renderer left.
    renderer_.reset();
    texture->release();
}

TEST_F(RendererTest, UpdatedTextureDrawsItsNewPixels) {
    Texture2D* texture = Texture2D::createWithImage(solidPicture(2, 2, Color4B(255, 0, 0, 255)));
    // Draws the red pixels once before they are replaced. Without this frame the texture would
    // meet the renderer with its new pixels already in place, and a stale upload could not show.
    frameOf([&](Renderer& r) { r.drawQuad(texture, rectQuad(0, 0, 8, 8, Color4B::WHITE), {}); });
    texture->updateWithImage(solidPicture(2, 2, Color4B(0, 0, 255, 255)));
    Image frame =
        frameOf([&](Renderer& r) { r.drawQuad(texture, rectQuad(0, 0, 8, 8, Color4B::WHITE), {}); });
    EXPECT_TRUE(near(frame.getPixel(4, 796), Color4B(0, 0, 255, 255)));
}

TEST_F(RendererTest, OffscreenTargetsStackAndStartTransparent) {
    Image inner, outer;
    frameOf([&](Renderer& r) {
        ASSERT_TRUE(r.pushRenderTarget());
        r.drawQuad(nullptr, rectQuad(0, 0, 10, 10, Color4B(255, 0, 0, 255)), {});
        ASSERT_TRUE(r.pushRenderTarget());
        r.drawQuad(nullptr, rectQuad(20, 0, 30, 10, Color4B(0, 255, 0, 255)), {});
        // Reads the target on top of the stack, so it has to come before the pop. After the pop
        // the outer target is current again and can be read in the same way.
        ASSERT_TRUE(r.readCurrentTarget(inner));
        r.popRenderTarget();
        ASSERT_TRUE(r.readCurrentTarget(outer));
        r.popRenderTarget();
    });
    EXPECT_TRUE(near(at(inner, 25, 5), Color4B(0, 255, 0, 255)));
    // The outer target's red is not carried into the inner one. The last check below is the
    // reverse: popping the inner target does not leave its green in the outer one.
    EXPECT_TRUE(near(at(inner, 5, 5), Color4B::TRANSPARENT_BLACK));
    EXPECT_TRUE(near(at(outer, 5, 5), Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(near(at(outer, 25, 5), Color4B::TRANSPARENT_BLACK));
}

TEST_F(RendererTest, CoverageModeDrawsGeometryOpaqueWhite) {
    Texture2D* clear = Texture2D::createWithImage(solidPicture(2, 2, Color4B(0, 0, 0, 0)));
    Image covered;
    frameOf([&](Renderer& r) {
        ASSERT_TRUE(r.pushRenderTarget());
        r.setCoverageMode(true);
        // Texture and tint are both nearly or wholly transparent, so normal blending would leave
        // next to nothing here. Opaque white can only come from the shape of the quad.
        r.drawQuad(clear, rectQuad(0, 0, 10, 10, Color4B(255, 0, 0, 10)), {});
        // Switched off again before the target is read and popped, so that the mode does not reach
        // later drawing.
        r.setCoverageMode(false);
        ASSERT_TRUE(r.readCurrentTarget(covered));
        r.popRenderTarget();
    });
    EXPECT_TRUE(near(at(covered, 5, 5), Color4B::WHITE));
    EXPECT_TRUE(near(at(covered, 15, 5), Color4B::TRANSPARENT_BLACK));
}

} // namespace
} // namespace e2d::testing
