// Frame cost of the renderer on a dungeon-like scene at 1280x720: about 100
// meshes (tiles, plates, walls, props), 300 instanced coins, torches, fog,
// particles, world text, the full post pass and a screen interface. Runs
// through the offscreen driver (software GL here). Set LEX_RENDER_SHOT to a
// path to also save the first frame as PNG. Variants: 0 everything, 1 no
// glow, 2 no 3D content (the fixed cost of clear, post and interface), 3 no
// interface, 4 the 3D picture at half the window's size.
#include "engine/render/GlRenderer.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/Window.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cstdlib>

using namespace lex;

namespace {

// The product applies right to left: a vertex is scaled along the mesh's own axes, then turned
// about Y, then moved, so neither scale nor yaw shifts the position.
Mat4 At(const Vec3& position, const Vec3& scale = Vec3(1.0f), float yawDegrees = 0.0f) {
    return glm::scale(glm::rotate(glm::translate(Mat4(1.0f), position), glm::radians(yawDegrees), Vec3(0, 1, 0)), scale);
}

// The frame holds the addresses of the materials and of both draw lists in this struct, so the
// struct must stay in place and outlive every frame copied from it.
struct DungeonScene {
    MeshPtr tile = std::make_shared<Mesh>(MeshFactory::RoundedBox({0.9f, 0.9f, 0.25f}, 0.08f, 3));
    MeshPtr plate = std::make_shared<Mesh>(MeshFactory::RoundedBox({3.0f, 0.6f, 0.15f}, 0.1f, 2));
    MeshPtr block = std::make_shared<Mesh>(MeshFactory::Box({1, 1, 1}));
    MeshPtr floor = std::make_shared<Mesh>(MeshFactory::Plane({40, 40}, 4));
    MeshPtr coin = std::make_shared<Mesh>(MeshFactory::Cylinder(0.15f, 0.04f, 12));
    MeshPtr orb = std::make_shared<Mesh>(MeshFactory::Sphere(0.3f, 10, 6));
    Material stone, wood, tileMaterial, plateMaterial, gold, lantern;
    std::vector<Mat4> coins;
    std::vector<Particle> sparks, embers;
    ImagePtr atlas;
    UiDrawList glyphs, ui;
    RenderFrame frame;

    DungeonScene() {
        stone.SetColor("_Color", {0.35f, 0.33f, 0.3f, 1});
        wood.SetColor("_Color", {0.45f, 0.3f, 0.18f, 1});
        tileMaterial.SetColor("_Color", {0.85f, 0.8f, 0.7f, 1});
        tileMaterial.SetFloat("_Smoothness", 0.6f);
        plateMaterial.SetColor("_Color", {0.3f, 0.25f, 0.2f, 1});
        plateMaterial.SetColor("_EmissionColor", Color(0.2f, 0.6f, 1.0f, 1) * 2.0f);
        gold.SetColor("_Color", {1.0f, 0.78f, 0.3f, 1});
        gold.SetFloat("_Metallic", 1.0f);
        gold.SetFloat("_Smoothness", 0.7f);
        lantern.SetColor("_EmissionColor", Color(1.0f, 0.6f, 0.2f, 1) * 16.0f);
        // Must come before Build, which hands the atlas pointer to the glyph and interface quads
        // as it adds them.
        MakeAtlas();
        Build();
    }

    void MakeAtlas() {
        auto image = std::make_shared<Image>(64, 64);
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                // An 8-pixel checkerboard inside an empty border: pixel (9, 9) is in cell (1, 1),
                // whose sum 2 is even, so it is ink; (16, 9) is in cell (2, 1), sum 3, so it is
                // clear.
                const bool ink = (x / 8 + y / 8) % 2 == 0 && x > 8 && x < 56 && y > 8 && y < 56;
                // Only the alpha byte is written, four bytes to a pixel: (9, 9) is pixel 585, so
                // its alpha is at 2343.
                image->rgba[static_cast<std::size_t>(y * 64 + x) * 4 + 3] = ink ? 255 : 0;
            }
        }
        atlas = image;
    }

    void Build() {
        RenderFrame& f = frame;
        f.camera.position = {0, 4.0f, 7.0f};
        f.camera.rotation = glm::angleAxis(glm::radians(-25.0f), Vec3(1, 0, 0));
        f.camera.clearColor = {0.05f, 0.04f, 0.04f, 1};
        f.ambient = {0.15f, 0.12f, 0.1f, 1};
        f.fog = {true, {0.1f, 0.08f, 0.07f, 1}, 0.04f};
        f.directionalLights.push_back({Vec3(0.3f, -1.0f, -0.4f), Color(0.6f, 0.6f, 0.8f, 1), 0.5f});
        for (int i = 0; i < 4; ++i) {
            // The lantern orbs further down use these same four positions, so each light has a
            // glowing source; change both together.
            f.pointLights.push_back({Vec3(-6.0f + 4.0f * i, 2.5f, -3.0f), Color(1.0f, 0.6f, 0.3f, 1), 3.0f, 9.0f});
        }
        f.post.contrast = 15;
        f.post.saturation = -10;
        f.post.vignetteIntensity = 0.35f;
        f.post.grainIntensity = 0.3f;
        f.post.gamma = {1, 1, 1, 0.2f};

        f.meshes.push_back({floor, &stone, Mat4(1.0f), {}});
        for (int i = 0; i < 12; ++i) {  // walls and pillars
            f.meshes.push_back({block, &stone, At({-9.0f + 1.6f * i, 1.5f, -6.0f}, {1.5f, 3.0f, 0.6f}), {}});
        }
        f.meshes.push_back({block, &wood, At({0, 0.4f, 0}, {8.0f, 0.8f, 4.0f}), {}});  // the desk
        for (int row = 0; row < 6; ++row) {  // the board of letter tiles
            for (int column = 0; column < 12; ++column) {
                // Rows step 0.55 in depth but tiles are 0.9 tall, so they overlap like shingles;
                // the 0.02 rise per row keeps the overlapping faces apart.
                const Vec3 p(-5.5f + column, 1.0f + row * 0.02f, -1.5f + row * 0.55f);
                // The tilt is multiplied on the right, so it turns the tile about its own centre
                // before placing it; -80 degrees leaves its +Z face pointing almost straight up.
                f.meshes.push_back({tile, &tileMaterial, glm::rotate(At(p), glm::radians(-80.0f), Vec3(1, 0, 0)), {}});
            }
        }
        for (int i = 0; i < 8; ++i) {
            f.meshes.push_back({plate, &plateMaterial, At({-4.5f + (i % 4) * 3.1f, 1.6f + (i / 4) * 0.7f, -4.0f}), {}});
        }
        for (int i = 0; i < 4; ++i) f.meshes.push_back({orb, &lantern, At({-6.0f + 4.0f * i, 2.5f, -3.0f}), {}});
        for (int i = 0; i < 300; ++i) {
            // Three layers of ten by ten: coin 123 has column 3, row 2, layer 1, giving (3.3,
            // 0.87, 1.2). The list is filled completely before it goes into the frame.
            coins.push_back(At({3.0f + (i % 10) * 0.1f, 0.82f + (i / 100) * 0.05f, 1.0f + ((i / 10) % 10) * 0.1f}, Vec3(1), i * 7.0f));
        }
        // One mesh entry draws all 300 coins through its list of instance transforms; the other
        // entries leave that list empty.
        f.meshes.push_back({coin, &gold, Mat4(1.0f), coins});

        for (int i = 0; i < 60; ++i) {
            const float t = static_cast<float>(i);
            sparks.push_back({{std::sin(t) * 0.3f, t * 0.03f, std::cos(t) * 0.3f}, 0.15f, {1.0f, 0.5f, 0.2f, 0.8f}, t * 10});
            embers.push_back({{std::cos(t) * 0.5f, t * 0.02f, std::sin(t) * 0.5f}, 0.3f, {0.3f, 0.3f, 0.3f, 0.3f}, t * 5});
        }
        f.particles.push_back({sparks, nullptr, At({-2.0f, 2.6f, -3.0f}), BlendMode::Additive});
        f.particles.push_back({embers, nullptr, At({2.0f, 2.6f, -3.0f}), BlendMode::Alpha});

        const Vec2 corners[4] = {{-0.35f, 0.35f}, {0.35f, 0.35f}, {0.35f, -0.35f}, {-0.35f, -0.35f}};
        const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        glyphs.AddQuad(corners, uvs, {0.1f, 0.08f, 0.05f, 1}, atlas, true);
        for (int column = 0; column < 12; ++column) {
            // Moves the glyph 0.13 along the tilted tile's normal, (0, sin 80, cos 80). Half the
            // tile's thickness is 0.125, so the glyph floats 0.005 above the face and doesn't
            // fight it for depth. Only the first row, at z -1.5, gets glyphs.
            const Vec3 p(-5.5f + column, 1.0f + 0.13f * std::sin(glm::radians(80.0f)), -1.5f + 0.13f * std::cos(glm::radians(80.0f)));
            // All twelve texts share the one quad in glyphs and differ only in their transform.
            f.texts.push_back({&glyphs, glm::rotate(At(p), glm::radians(-80.0f), Vec3(1, 0, 0))});
        }

        for (int i = 0; i < 40; ++i) {  // hearts, counters, a text line
            // Two rows of twenty 24-pixel quads, at y 20 and y 680: the first plain red, the
            // second cut from the atlas.
            const float x = 20.0f + (i % 20) * 30.0f, y = 20.0f + (i / 20) * 660.0f;
            const Vec2 c[4] = {{x, y}, {x + 24, y}, {x + 24, y + 24}, {x, y + 24}};
            ui.AddQuad(c, uvs, i < 20 ? Color(0.8f, 0.1f, 0.1f, 0.9f) : Color(1, 1, 1, 1), i < 20 ? nullptr : atlas, i >= 20);
        }
        f.ui = &ui;
    }
};

// Members are destroyed in reverse order, so the renderer goes before the window it was built on.
struct Bench {
    std::unique_ptr<Window> window;
    std::unique_ptr<GlRenderer> renderer;
    DungeonScene scene;

    // The window, renderer and scene are built on the first call and shared by all variants. A
    // failed window is remembered too: later calls return null without trying again.
    static Bench* Get() {
        static std::unique_ptr<Bench> bench = [] {
            // The final 0 keeps a value already set in the environment. Both variables must be set
            // before the window is created, since the video driver and software GL read them at
            // start-up.
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
            setenv("LP_NUM_THREADS", "2", 0);
            auto b = std::make_unique<Bench>();
            WindowSettings settings;
            settings.vsync = false;
            settings.hidden = true;
            b->window = Window::Create(settings);
            if (b->window) b->renderer = std::make_unique<GlRenderer>(*b->window);
            return b;
        }();
        return bench->window ? bench.get() : nullptr;
    }
};

// The values are the benchmark's arguments, so the order fixes the variant numbers.
enum Variant { FULL, NO_BLOOM, EMPTY_SCENE, NO_UI, HALF_SCALE };

void BM_RenderFrame(benchmark::State& state) {
    Bench* bench = Bench::Get();
    if (!bench) {
        state.SkipWithError("no GL context");
        return;
    }
    // A copy, so that what a variant removes is still there for the next one. Its pointers still
    // lead into the shared scene.
    RenderFrame frame = bench->scene.frame;
    const auto variant = static_cast<Variant>(state.range(0));
    if (variant == NO_BLOOM) frame.post.bloomIntensity = 0.0f;
    if (variant == EMPTY_SCENE) {
        frame.meshes.clear();
        frame.particles.clear();
        frame.texts.clear();
    }
    if (variant == NO_UI) frame.ui = nullptr;
    // Set on every run because the renderer is shared; otherwise half scale would carry over into
    // a later run.
    bench->renderer->SetRenderScale(variant == HALF_SCALE ? 0.5f : 1.0f);
    if (const char* shot = std::getenv("LEX_RENDER_SHOT"); shot && variant == FULL) {
        // Requested ahead of the warm-up, so the picture comes from an untimed frame.
        bench->renderer->RequestScreenshot(shot);
    }
    // Shader variants are built on first use: keep that out of the timing.
    for (int i = 0; i < 3; ++i) bench->renderer->Render(frame);
    // Waits for the warm-up's queued drawing, which would otherwise be charged to the first timed
    // frame.
    glFinish();
    float time = 0.0f;
    for (auto _ : state) {
        // Scene time advances a fixed 1/60 s per iteration however long the frame took, so runs
        // draw the same sequence of times.
        frame.time = time += 1.0f / 60.0f;
        bench->renderer->Render(frame);
        bench->window->SwapBuffers();
        // GL calls may return before the drawing is done; waiting here puts the whole frame inside
        // its iteration.
        glFinish();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // These are the last frame's figures, not sums over the run.
    state.counters["draws"] = bench->renderer->Stats().drawCalls;
    state.counters["triangles"] = bench->renderer->Stats().triangles;
}

}  // namespace

// Real time makes the rate count the wait for drawing done on other threads, which the calling
// thread's CPU time would miss.
BENCHMARK(BM_RenderFrame)->ArgName("variant")->Arg(FULL)->Arg(NO_BLOOM)->Arg(EMPTY_SCENE)->Arg(NO_UI)->Arg(HALF_SCALE)->Unit(benchmark::kMillisecond)->UseRealTime();
