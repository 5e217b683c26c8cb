// A frame that starts from the kept picture of the still things (see
// StaticLayer) must look exactly like the same frame drawn whole, whatever
// changed since the picture was kept.
#include "engine/render/GlRenderer.h"
#include "engine/render/MeshFactory.h"
#include "tests/render/RendererFixture.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

using namespace lex;
using lex::test::RendererTest;

namespace {

// What a frame holds: a textured back wall, a box in front, a box between
// them that may move, a see-through square half behind the front box, one
// torch.
struct Still {
    std::shared_ptr<Mesh> wallMesh = std::make_shared<Mesh>(MeshFactory::Box({6.0f, 4.0f, 0.2f}));
    std::shared_ptr<Image> wallPicture = std::make_shared<Image>(4, 4);
    Material wall, front, mover;
    Vec3 moverAt{0.2f, 0.3f, -5.5f};
    Vec3 torchAt{1.5f, 1.0f, -4.0f};
    Vec3 squareAt{-0.3f, 0.0f, -4.8f};

    Still() {
        for (std::size_t i = 0; i < wallPicture->rgba.size(); ++i) wallPicture->rgba[i] = static_cast<std::uint8_t>(i % 4 == 3 ? 255 : (i * 37) % 200);
        wall.SetTexture("_MainTex", wallPicture);
        front.SetColor("_Color", {0.3f, 0.7f, 0.4f, 1.0f});
        mover.SetColor("_Color", {0.9f, 0.5f, 0.2f, 1.0f});
    }
};

int PixelsApart(const Image& a, const Image& b) {
    if (a.rgba.size() != b.rgba.size()) return -1;
    int apart = 0;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4) {
        if (!std::equal(a.rgba.begin() + static_cast<std::ptrdiff_t>(i), a.rgba.begin() + static_cast<std::ptrdiff_t>(i + 3),
                        b.rgba.begin() + static_cast<std::ptrdiff_t>(i))) {
            ++apart;
        }
    }
    return apart;
}

class StaticLayerPictureTest : public RendererTest {
protected:
    RenderFrame FrameOf(const Still& s) const {
        RenderFrame frame = Frame();
        MeshDraw wall = Box(s.wall, {0.0f, 0.0f, -8.0f});
        wall.mesh = s.wallMesh;
        frame.meshes = {wall, Box(s.front, {-0.6f, -0.2f, -4.0f}), Box(s.mover, s.moverAt)};
        frame.pointLights.push_back({s.torchAt, Color(1.0f, 0.7f, 0.4f, 1.0f), 2.0f, 8.0f});
        SpriteDraw square;
        square.color = {0.9f, 0.1f, 0.1f, 0.8f};
        square.model = glm::translate(Mat4(1.0f), s.squareAt);
        square.size = {0.8f, 0.8f};
        frame.sprites.push_back(square);
        return frame;
    }

    // The window's depth as a frame drawn over the kept picture must not
    // find it: only where things move is the kept depth copied.
    Image DrawOverFarDepth(const RenderFrame& frame) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDepthMask(GL_TRUE);
        glClearDepth(1.0);
        glClear(GL_DEPTH_BUFFER_BIT);
        return Draw(frame);
    }

    // A renderer of its own, so nothing is kept from before.
    void Fresh() {
        _renderer = std::make_unique<GlRenderer>(*_window);
        _renderer->SetAntiAliasing(AntiAliasing::Off);
    }
};

}  // namespace

TEST_F(StaticLayerPictureTest, AFrameFromTheKeptPictureMatchesTheFrameDrawnWhole) {
    struct Case {
        std::string change;
        std::function<void(Still&)> apply;
    };
    const Case cases[] = {
        {"the box between moves", [](Still& s) { s.moverAt = {-0.9f, 0.5f, -6.0f}; }},
        {"the front box is recoloured", [](Still& s) { s.front.SetColor("_Color", {0.8f, 0.2f, 0.6f, 1.0f}); }},
        {"the wall's picture is repainted",
         [](Still& s) {
             for (std::size_t i = 0; i < s.wallPicture->rgba.size(); i += 4) s.wallPicture->rgba[i] = 250;
             s.wallPicture->Touch();
         }},
        {"the wall's mesh is edited",
         [](Still& s) {
             for (Vec3& p : s.wallMesh->positions) p.y *= 0.5f;
             s.wallMesh->Touch();
         }},
        {"the torch moves", [](Still& s) { s.torchAt = {-1.5f, 0.5f, -5.0f}; }},
        {"the square moves further behind", [](Still& s) { s.squareAt = {-0.5f, -0.2f, -5.5f}; }},
    };
    for (const Case& c : cases) {
        Still changed;
        c.apply(changed);
        Fresh();
        const Image whole = Draw(FrameOf(changed));
        ASSERT_EQ(_renderer->Stats().stillLayer, 0);

        Fresh();
        Still s;
        for (int i = 0; i < StaticLayer::STILL_FRAMES + 1; ++i) Draw(FrameOf(s));
        ASSERT_EQ(_renderer->Stats().stillLayer, 1) << "the still things were not kept as a picture";
        c.apply(s);
        for (int frame = 0; frame < 4; ++frame) {
            EXPECT_EQ(PixelsApart(DrawOverFarDepth(FrameOf(s)), whole), 0) << c.change << ", frame " << frame;
        }
        EXPECT_EQ(_renderer->Stats().stillLayer, 1) << c.change;
    }
}

TEST_F(StaticLayerPictureTest, WhatMovesOverTheKeptPictureLeavesNoTraceWithSmoothedOutlines) {
    _renderer->SetAntiAliasing(AntiAliasing::Edges);
    Still s;
    for (int i = 0; i < StaticLayer::STILL_FRAMES + 1; ++i) Draw(FrameOf(s));
    const Vec3 before = s.moverAt;
    for (int step = 1; step <= 4; ++step) {
        s.moverAt = before + Vec3(0.45f * static_cast<float>(step), 0.0f, 0.0f);
        Draw(FrameOf(s));
    }
    const Image moved = Draw(FrameOf(s));
    ASSERT_EQ(_renderer->Stats().stillLayer, 1);
    Fresh();
    _renderer->SetAntiAliasing(AntiAliasing::Edges);
    Draw(FrameOf(s));  // a fresh renderer's first frame has its outlines still to come
    const Image whole = Draw(FrameOf(s));
    // Where the box was shows the wall, as drawn whole; its outline strips
    // (smoothing) may differ by a few pixels where a kept edge crosses it.
    EXPECT_EQ(At(moved, Project(FrameOf(s), before + Vec3(0, 0, 0.5f))).Sum(),
              At(whole, Project(FrameOf(s), before + Vec3(0, 0, 0.5f))).Sum());
    EXPECT_LE(PixelsApart(moved, whole), 4);
}
