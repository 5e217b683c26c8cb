#pragma once
// Small frames drawn through the real GL path (offscreen driver under ctest):
// a hidden window, a renderer on it, and ways to read the pixels back.
#include "engine/render/GlRenderer.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/Window.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace lex::test {

constexpr int WIDTH = 320;
constexpr int HEIGHT = 200;

struct Rgb {
    int r, g, b;
    int Sum() const { return r + g + b; }
};

class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        WindowSettings settings;
        settings.width = WIDTH;
        settings.height = HEIGHT;
        settings.hidden = true;
        settings.vsync = false;
        _window = Window::Create(settings);
        if (!_window) {
            const char* driver = std::getenv("SDL_VIDEODRIVER");
            GTEST_SKIP() << "no OpenGL 3.3 context can be made here (SDL_VIDEODRIVER=" << (driver ? driver : "unset") << ")";
        }
        _renderer = std::make_unique<GlRenderer>(*_window);
        _box = std::make_shared<Mesh>(MeshFactory::Box({1, 1, 1}));
    }

    // A camera turned a little to the left, a light from behind it, no glow:
    // pixels read plainly.
    RenderFrame Frame() const {
        RenderFrame frame;
        frame.camera.position = {0.3f, 0.2f, 0.0f};
        frame.camera.rotation = glm::angleAxis(glm::radians(8.0f), Vec3(0, 1, 0));
        frame.camera.fieldOfView = 60.0f;
        frame.camera.clearColor = {0.1f, 0.1f, 0.2f, 1.0f};
        frame.ambient = {0.2f, 0.2f, 0.2f, 1.0f};
        frame.directionalLights.push_back({Vec3(0.2f, -0.3f, -1.0f), Color(1.0f), 1.0f});
        frame.post.bloomIntensity = 0.0f;
        return frame;
    }

    // Where a world point lands, in picture pixels (y down), by glm's own
    // look-at and perspective rather than the renderer's matrices.
    static glm::ivec2 Project(const RenderFrame& frame, const Vec3& point) {
        const CameraView& camera = frame.camera;
        const Mat4 view = glm::lookAt(camera.position, camera.position + camera.rotation * Vec3(0, 0, -1),
                                      camera.rotation * Vec3(0, 1, 0));
        const Mat4 projection = glm::perspective(glm::radians(camera.fieldOfView), float(WIDTH) / HEIGHT, 0.1f, 100.0f);
        const Vec4 clip = projection * view * Vec4(point, 1.0f);
        const Vec2 ndc = Vec2(clip) / clip.w;
        return {static_cast<int>((ndc.x * 0.5f + 0.5f) * WIDTH), static_cast<int>((0.5f - ndc.y * 0.5f) * HEIGHT)};
    }

    Image Draw(const RenderFrame& frame) {
        _renderer->Render(frame);
        Image image = _renderer->ReadPixels();
        EXPECT_EQ(image.width, WIDTH);
        EXPECT_EQ(image.height, HEIGHT);
        return image;
    }

    static Rgb At(const Image& image, glm::ivec2 p) {
        p = glm::clamp(p, glm::ivec2(0), glm::ivec2(image.width - 1, image.height - 1));
        const std::uint8_t* px = &image.rgba[static_cast<std::size_t>(p.y * image.width + p.x) * 4];
        return {px[0], px[1], px[2]};
    }

    MeshDraw Box(const Material& material, const Vec3& position) const {
        MeshDraw draw;
        draw.mesh = _box;
        draw.material = &material;
        draw.model = glm::translate(Mat4(1.0f), position);
        return draw;
    }

    std::unique_ptr<Window> _window;
    std::unique_ptr<GlRenderer> _renderer;
    MeshPtr _box;
};

}  // namespace lex::test
