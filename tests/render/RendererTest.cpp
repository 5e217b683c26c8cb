// Draws small frames through the real GL path (offscreen driver under ctest)
// and checks the pixels the player would see.
#include "engine/core/Log.h"
#include "engine/render/ColorGrade.h"
#include "engine/render/ColorSpace.h"
#include "engine/render/DynamicResolution.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/Window.h"
#include "testkit/TempDir.h"
#include "tests/render/RendererFixture.h"

#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

using namespace lex;
using lex::test::HEIGHT;
using lex::test::RendererTest;
using lex::test::Rgb;
using lex::test::WIDTH;

// Draws a plain and an emissive box in opposite corners of the view and judges single pixels,
// found by projecting world points through the frame's own camera. The screenshot at the end is
// compared with the same picture, so nothing else may be rendered between the draw and the save.
TEST_F(RendererTest, LitBoxesShowWhereTheCameraSeesThemAndEmissionOutshinesLight) {
    Material plain;
    plain.SetColor("_Color", {0.6f, 0.6f, 0.6f, 1.0f});
    Material glowing = plain;
    glowing.SetColor("_EmissionColor", Color(1.0f, 0.5f, 0.2f, 1.0f) * 8.0f);
    RenderFrame frame = Frame();
    const Vec3 upLeft(-1.3f, 0.8f, -5.0f), downRight(1.3f, -0.8f, -5.0f);
    frame.meshes = {Box(plain, upLeft), Box(glowing, downRight)};
    const Image image = Draw(frame);

    const Rgb background = At(image, {2, 2});
    // The sample point lies half a unit nearer than the box's centre, on the face turned towards
    // the viewer. Off the view axis, perspective puts the centre itself on a slightly different
    // pixel.
    const Rgb lit = At(image, Project(frame, upLeft + Vec3(0, 0, 0.5f)));
    const Rgb glow = At(image, Project(frame, downRight + Vec3(0, 0, 0.5f)));
    // The margins apply to the three channels added up, so 150 asks for about 50 levels more per
    // channel than the empty corner has.
    EXPECT_GT(lit.Sum(), background.Sum() + 150) << "the plain box is not where the camera puts it";
    EXPECT_NEAR(lit.r, lit.b, 8) << "white light on grey stays grey";
    EXPECT_GT(glow.Sum(), lit.Sum() + 100) << "emission does not outshine plain light";
    EXPECT_GT(glow.r, 240);
    EXPECT_GT(glow.r, glow.b + 60) << "the glow lost its colour";
    // The mirrored places are empty: the picture is neither flipped nor mirrored.
    for (const Vec3& empty : {Vec3(-1.3f, -0.8f, -4.5f), Vec3(1.3f, 0.8f, -4.5f)}) {
        const Rgb there = At(image, Project(frame, empty));
        EXPECT_LT(std::abs(there.Sum() - background.Sum()), 12);
    }

    // The PNG holds the same picture, top row first.
    const test::TempDir temp;
    const std::string path = (temp.Path() / "render.png").string();
    ASSERT_TRUE(_renderer->SaveScreenshot(path));
    int w = 0, h = 0, channels = 0;
    // The last argument makes stb return four channels whatever the file stores, so the bytes line
    // up with image.rgba in the comparison below. The buffer belongs to the caller and goes back
    // through stbi_image_free.
    stbi_uc* png = stbi_load(path.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(w, WIDTH);
    EXPECT_EQ(h, HEIGHT);
    EXPECT_TRUE(std::equal(image.rgba.begin(), image.rgba.end(), png));
    stbi_image_free(png);
}

// Checks both halves of instancing: the statistics show one draw for three copies, and the pixels
// show that the copies landed in three different places. Either half alone could pass while the
// other is broken.
TEST_F(RendererTest, InstancesDrawInOneCallAtEveryMatrix) {
    Material gold;
    gold.SetColor("_Color", {1.0f, 0.8f, 0.2f, 1.0f});
    RenderFrame frame = Frame();
    const std::vector<Mat4> coins = {glm::translate(Mat4(1.0f), Vec3(-2, 0, 0)), Mat4(1.0f),
                                     glm::translate(Mat4(1.0f), Vec3(2, 0, 0))};
    MeshDraw draw = Box(gold, {0.0f, 0.0f, -6.0f});
    // The expected places fix the order of the matrices as model times instance. An instance
    // offset of 2 is halved by the model's scale, giving x = 1; multiplied the other way round it
    // would stay at 2 and the samples below would miss.
    draw.model = glm::scale(draw.model, Vec3(0.5f));  // the parent's transform applies to every instance
    draw.instances = coins;
    frame.meshes = {draw};
    const Image image = Draw(frame);
    EXPECT_EQ(_renderer->Stats().meshDraws, 1);
    EXPECT_EQ(_renderer->Stats().instances, 3);
    const Rgb background = At(image, {2, 2});
    // The depth follows the scale too: the front face is half of 0.5 in front of the centre, so -6
    // + 0.25 = -5.75.
    for (float x : {-1.0f, 0.0f, 1.0f}) {
        EXPECT_GT(At(image, Project(frame, {x, 0.0f, -5.75f})).Sum(), background.Sum() + 150) << "no coin at x=" << x;
    }
    // Half the spacing: scaled, the coins are 1 apart, so 0.5 is a gap.
    EXPECT_LT(std::abs(At(image, Project(frame, {0.5f, 0.0f, -5.75f})).Sum() - background.Sum()), 12);
}

// Counts the draws that edge smoothing adds, by rendering the same boxes with it on and off and
// subtracting. Boxes whose materials are separate objects with equal values must share one added
// draw, while boxes that differ in colour need one each.
TEST_F(RendererTest, SmoothedOutlinesOfThingsShadedAlikeShareADraw) {
    // Four boxes, each with its own copy of a material: alike, then each its own colour.
    std::vector<Material> alike(4), apart(4);
    for (int i = 0; i < 4; ++i) {
        alike[static_cast<std::size_t>(i)].SetColor("_Color", {0.8f, 0.6f, 0.3f, 1.0f});
        // Blue runs 0.3, 0.4, 0.5, 0.6, so no two of these materials are equal.
        apart[static_cast<std::size_t>(i)].SetColor("_Color", {0.8f, 0.6f, 0.3f + 0.1f * static_cast<float>(i), 1.0f});
    }
    const auto drawsOf = [&](const std::vector<Material>& materials, AntiAliasing mode) {
        RenderFrame frame = Frame();
        for (int i = 0; i < 4; ++i) {
            // The boxes stand at x = -2.4, -0.8, 0.8 and 2.4, evenly spread about the middle.
            frame.meshes.push_back(Box(materials[static_cast<std::size_t>(i)], {-2.4f + 1.6f * static_cast<float>(i), 0.0f, -5.0f}));
        }
        // The mode is set on each call because C++ leaves open which side of the subtractions
        // below runs first. No call may rely on the mode another one left behind.
        _renderer->SetAntiAliasing(mode);
        Draw(frame);
        return _renderer->Stats().drawCalls;
    };
    // The boxes' ordinary draws occur in both terms and cancel out, so what remains is the cost of
    // the outlines alone.
    const int alikeOutlines = drawsOf(alike, AntiAliasing::Edges) - drawsOf(alike, AntiAliasing::Off);
    const int apartOutlines = drawsOf(apart, AntiAliasing::Edges) - drawsOf(apart, AntiAliasing::Off);
    EXPECT_EQ(apartOutlines, 4);
    EXPECT_EQ(alikeOutlines, 1);
}

// Stacks a near red and a far green layer, both half transparent, over an opaque blue box. Before
// grading, the right order gives green over blue (0, 0.5, 0.5), then red on top (0.5, 0.25, 0.25).
// The wrong order would end at (0.25, 0.5, 0.25), so comparing red with green tells the two apart.
TEST_F(RendererTest, TransparentSurfacesBlendFarToNearOverOpaqueOnes) {
    Material blue(ShaderLibrary::UNLIT), green(ShaderLibrary::UNLIT), red(ShaderLibrary::UNLIT);
    blue.SetColor("_Color", {0, 0, 1, 1});
    green.SetColor("_Color", {0, 1, 0, 0.5f});
    red.SetColor("_Color", {1, 0, 0, 0.5f});
    green.SetBlend(BlendMode::Alpha);
    red.SetBlend(BlendMode::Alpha);
    RenderFrame frame = Frame();
    // From the origin with no rotation the camera looks along negative z, so the three surfaces at
    // -4, -5 and -7 line up behind the centre pixel.
    frame.camera.position = Vec3(0.0f);
    frame.camera.rotation = Quat(1, 0, 0, 0);
    auto quad = std::make_shared<Mesh>(MeshFactory::Quad({2, 2}));
    MeshDraw nearRed{quad, &red, glm::translate(Mat4(1.0f), Vec3(0, 0, -4)), {}};
    MeshDraw farGreen{quad, &green, glm::translate(Mat4(1.0f), Vec3(0, 0, -5)), {}};
    // Given near first: only sorting puts green underneath.
    frame.meshes = {nearRed, farGreen, Box(blue, {0, 0, -7})};
    const Rgb centre = At(Draw(frame), {WIDTH / 2, HEIGHT / 2});
    EXPECT_GT(centre.r, centre.g + 20) << "the near red layer must be on top";
    EXPECT_GT(centre.g, 20) << "the far green layer must show through";
    EXPECT_GT(centre.b, 20) << "the opaque box must show through both";
}

// Places a sprite, a particle and a piece of text side by side at the same depth and recognises
// each by its colour: green, reddish and yellow. They reach the renderer through three separate
// lists of the frame.
TEST_F(RendererTest, SpritesParticlesAndWorldTextAppearInTheWorld) {
    auto atlas = std::make_shared<Image>(8, 8);
    // Index 3 is the first pixel's alpha and the step of 4 moves from pixel to pixel, so the
    // colour bytes are left alone.
    for (std::size_t i = 3; i < atlas->rgba.size(); i += 4) atlas->rgba[i] = 255;  // black, full coverage
    UiDrawList glyphs;
    const Vec2 corners[4] = {{-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}, {-0.5f, -0.5f}};
    const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // The final true asks for the atlas's alpha only. The quad's yellow then supplies the colour,
    // which is why the letter can come out bright from a black atlas.
    glyphs.AddQuad(corners, uvs, {1, 1, 0, 1}, atlas, true);
    const std::vector<Particle> sparks = {{{0.0f, 0.0f, 0.0f}, 1.2f, {1, 0.3f, 0.1f, 1}, 0.0f}};

    RenderFrame frame = Frame();
    SpriteDraw sprite;
    sprite.color = {0.2f, 1.0f, 0.2f, 1.0f};
    sprite.model = glm::translate(Mat4(1.0f), Vec3(-1.5f, 0.0f, -5.0f));
    sprite.billboard = true;
    frame.sprites = {sprite};
    frame.particles = {{sparks, nullptr, glm::translate(Mat4(1.0f), Vec3(0.0f, 0.0f, -5.0f)), BlendMode::Additive}};
    frame.texts = {{&glyphs, glm::translate(Mat4(1.0f), Vec3(1.5f, 0.0f, -5.0f))}};
    const Image image = Draw(frame);

    const Rgb spritePixel = At(image, Project(frame, {-1.5f, 0.0f, -5.0f}));
    const Rgb sparkPixel = At(image, Project(frame, {0.0f, 0.0f, -5.0f}));
    const Rgb letterPixel = At(image, Project(frame, {1.5f, 0.0f, -5.0f}));
    EXPECT_GT(spritePixel.g, spritePixel.r + 80);
    EXPECT_GT(sparkPixel.r, sparkPixel.b + 60);
    // Coverage comes from the atlas's alpha; its black colour must not darken the letter.
    EXPECT_GT(letterPixel.r, 150);
    EXPECT_GT(letterPixel.g, 150);
    // One quad from each of the three lists; a higher count would mean that something was
    // submitted twice.
    EXPECT_EQ(_renderer->Stats().quads, 3);
}

// A floor of fine stripes running away from the camera. Far off, seen at a
// slant, the plain filter takes the coarse mip level its depth asks for and
// the stripes melt to grey; a finely filtered picture keeps them apart.
TEST_F(RendererTest, FinelyFilteredPicturesKeepTheirLinesAtASlant) {
    // Moved to z = -16 below, the 28 units of length run from 2 to 30 units in front of the
    // camera, and the width covers x from -2 to 2.
    const MeshPtr floor = std::make_shared<Mesh>(MeshFactory::Plane(Vec2(4.0f, 28.0f)));
    RenderFrame frame = Frame();
    frame.camera.position = {0.0f, 1.0f, 0.0f};
    frame.camera.rotation = Quat(1.0f, 0.0f, 0.0f, 0.0f);
    frame.directionalLights.clear();
    // At 11 units away and 1 unit below the eye, the floor is seen at an angle of about 5 degrees.
    // Both ends of the measured span have this depth, so they share one pixel row.
    const Vec3 far(0.0f, 0.0f, -11.0f);
    const int row = Project(frame, far).y;
    const int left = Project(frame, far - Vec3(1.6f, 0, 0)).x, right = Project(frame, far + Vec3(1.6f, 0, 0)).x;
    // The span is 3.2 of the floor's 4 units and holds about 26 of the 32 dark and light bands.
    // With fewer than some 40 pixels the bands would come close to pixel size, and contrast would
    // say little about the filter.
    ASSERT_GT(right - left, 40);

    // Returns the average green step between neighbouring pixels along the row: near 0 when the
    // stripes have melted to one grey, large when they stay apart. Each call builds its own image
    // and sets the filter flag before drawing, so the two runs share no texture.
    auto contrast = [&](bool fine) {
        auto stripes = std::make_shared<Image>(256, 256);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) {
                std::uint8_t* px = &stripes->rgba[static_cast<std::size_t>(y * 256 + x) * 4];
                px[0] = px[1] = px[2] = (x / 8) % 2 ? 255 : 0;  // 16 stripes across
                px[3] = 255;
            }
        stripes->fineFiltering = fine;
        Material material(ShaderLibrary::UNLIT);
        material.SetTexture("_MainTex", stripes);
        // Eight repeats over 28 units make 3.5 units per repeat, close to the 4 units one repeat
        // covers across. Texels are then nearly square on the floor, and the slant alone makes the
        // depth direction ask for a coarser mip.
        material.SetVector("_MainTex_ST", Vec4(1.0f, 8.0f, 0.0f, 0.0f));  // the stripes' length repeats: depth is dense
        MeshDraw draw;
        draw.mesh = floor;
        draw.material = &material;
        draw.model = glm::translate(Mat4(1.0f), Vec3(0.0f, 0.0f, -16.0f));
        // The frame outlives this call but the material does not. Each call therefore replaces the
        // mesh list before it draws, and the frame must not be drawn again after the last one.
        frame.meshes = {draw};
        const Image image = Draw(frame);
        float steps = 0.0f;
        // The loop reads the pixel at x + 1 as well, so it touches columns left to right inclusive
        // and makes right - left comparisons, the number it is divided by.
        for (int x = left; x < right; ++x) steps += std::abs(At(image, {x + 1, row}).g - At(image, {x, row}).g);
        return steps / static_cast<float>(right - left);
    };
    const float plain = contrast(false), fine = contrast(true);
    EXPECT_GT(fine, 25.0f);
    EXPECT_GT(fine, plain * 2.0f) << "plain " << plain;
}

// Puts four quads at known pixels over a 3D frame and probes just inside and just outside their
// edges. The probes keep 2 or 3 pixels away from an edge, so they test placement and clipping, not
// the rounding of the edge itself.
TEST_F(RendererTest, InterfaceDrawsOnTopAtItsPixelsClippedAndWithGlyphCoverage) {
    auto coverage = std::make_shared<Image>(8, 1);  // black; opaque on the left half only
    for (int x = 0; x < 4; ++x) coverage->rgba[static_cast<std::size_t>(x) * 4 + 3] = 255;
    UiDrawList ui;
    const auto rect = [&](float x, float y, float w, float h, const Color& color, ImagePtr image, bool alphaOnly,
                          const UiRect* clip) {
        const Vec2 corners[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
        const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        ui.AddQuad(corners, uvs, color, std::move(image), alphaOnly, clip);
    };
    // Position, then size: the clip covers x from 150 to 200. The green quad reaches to 250, so
    // the probe at 190 must be green and the one at 215 must show the background.
    const UiRect clip{150, 20, 50, 60};
    rect(40, 30, 60, 50, {1, 0, 0, 1}, nullptr, false, nullptr);
    rect(150, 30, 100, 50, {0, 1, 0, 1}, nullptr, false, &clip);
    // Eight texels over 80 pixels make 10 pixels each, so the four opaque ones cover x from 40 to
    // 80. The probes at 55 and 105 fall well inside the covered and the uncovered half.
    rect(40, 120, 80, 40, {0, 0, 1, 1}, coverage, true, nullptr);
    rect(200, 120, 60, 40, {1, 1, 1, 0.5f}, nullptr, false, nullptr);

    RenderFrame frame = Frame();
    Material plain;
    frame.meshes = {Box(plain, {0, 0, -3})};  // the 3D frame underneath
    frame.ui = &ui;
    const Image image = Draw(frame);
    const Rgb background = At(image, {300, 190});

    struct Case {
        const char* what;
        glm::ivec2 pixel;
        Rgb expected;  // r = -1: the background
    };
    const Case cases[] = {
        {"red quad inside", {42, 32}, {255, 0, 0}},
        {"red quad far corner", {98, 78}, {255, 0, 0}},
        {"just left of the red quad", {37, 55}, {-1, 0, 0}},
        {"just below the red quad", {70, 83}, {-1, 0, 0}},
        {"green quad inside its clip", {190, 50}, {0, 255, 0}},
        {"green quad past its clip", {215, 50}, {-1, 0, 0}},
        {"glyph covered half", {55, 140}, {0, 0, 255}},
        {"glyph uncovered half", {105, 140}, {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Rgb got = At(image, c.pixel);
        // No real channel is below zero, so a negative red can stand for the background. Its value
        // is read from the picture because it depends on the frame's clear colour and grading.
        const Rgb want = c.expected.r < 0 ? background : c.expected;
        EXPECT_NEAR(got.r, want.r, 6);
        EXPECT_NEAR(got.g, want.g, 6);
        EXPECT_NEAR(got.b, want.b, 6);
    }
    // Half-transparent white over the background: halfway in between.
    const Rgb veil = At(image, {230, 140});
    EXPECT_NEAR(veil.r, (background.r + 255) / 2, 6);
}

// Follows one shader name through its life: registered with a syntax error, reported once, drawn
// in a loud colour, then registered again with working source. The material is kept throughout, so
// the repair must reach materials that already exist.
TEST_F(RendererTest, BrokenGameShaderIsReportedAndDrawnAsAnErrorNotACrash) {
    std::vector<std::string> errors;
    // The callback writes into errors, which is declared first and so is destroyed after the
    // subscription. Swapping the two declarations would leave the callback with a dead vector at
    // the end of the test.
    LogSubscription listening = Log::Subscribe([&](LogLevel level, const std::string& line) {
        if (level == LogLevel::Error) errors.push_back(line);
    });
    // The missing semicolon before the closing brace is the intended mistake, and the log check
    // below looks for this very line.
    _renderer->Shaders().RegisterSurface("PlateWithBorder", R"(
uniform vec4 _BorderColor = vec4(1.0);
void SurfaceMain(inout Surface s) { s.albedo = _BorderColor.rgb }
)");
    Material broken("PlateWithBorder");
    RenderFrame frame = Frame();
    frame.meshes = {Box(broken, {0, 0, -4})};
    const Image image = Draw(frame);
    _renderer->Render(frame);  // a second frame does not report it again

    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("PlateWithBorder"), std::string::npos);
    EXPECT_NE(errors[0].find("s.albedo = _BorderColor.rgb }"), std::string::npos) << "the message should quote the line";
    const Rgb centre = At(image, Project(frame, {0, 0, -3.5f}));
    EXPECT_GT(centre.r, 200);
    EXPECT_GT(centre.b, 200);
    EXPECT_LT(centre.g, 80);

    // Registering a fixed source replaces it on the next frame.
    errors.clear();
    // Unlit this time, so the green set below reaches the screen without depending on the frame's
    // lights.
    _renderer->Shaders().RegisterSurface("PlateWithBorder", R"(
uniform vec4 _BorderColor = vec4(1.0);
void SurfaceMain(inout Surface s) { s.albedo = _BorderColor.rgb; }
)", SurfaceLighting::Unlit);
    broken.SetColor("_BorderColor", {0, 1, 0, 1});
    const Rgb fixed = At(Draw(frame), Project(frame, {0, 0, -3.5f}));
    EXPECT_TRUE(errors.empty());
    EXPECT_GT(fixed.g, 200);
    EXPECT_LT(fixed.r, 60);
}

// A wall filling the view, three units away: per pixel (unlit) or on a
// fine grid lit per vertex.
TEST_F(RendererTest, PostExposureVignetteAndSaturationChangeThePicture) {
    // The many divisions matter to the per-vertex material, whose light is worked out at the
    // vertices and interpolated between them.
    auto wall = std::make_shared<Mesh>(MeshFactory::Plane({12, 8}, 32));
    // The plane lies flat with its normal along y. A quarter turn about x brings the normal to
    // positive z, against the light that travels along negative z, so the wall is lit head on.
    const Mat4 facing = glm::rotate(glm::translate(Mat4(1.0f), Vec3(0.3f, 0.2f, -3.0f)), glm::radians(90.0f), Vec3(1, 0, 0));
    Material unlit(ShaderLibrary::UNLIT);
    unlit.SetColor("_Color", {0.5f, 0.5f, 0.5f, 1.0f});
    Material perVertex;
    perVertex.SetColor("_Color", {0.7f, 0.7f, 0.7f, 1.0f});
    perVertex.SetLighting(LightingDetail::PerVertex);
    RenderFrame frame = Frame();
    frame.camera.rotation = Quat(1, 0, 0, 0);
    frame.directionalLights = {{Vec3(0.0f, 0.0f, -1.0f), Color(1.0f), 1.0f}};
    for (const Material* material : {&unlit, &perVertex}) {
        SCOPED_TRACE(material == &unlit ? "per pixel" : "per vertex");
        frame.meshes = {{wall, material, facing, {}}};
        // The previous material's round ended with raised exposure. Starting again from the
        // fixture's settings keeps that out of this round's neutral reference.
        frame.post = Frame().post;
        const Rgb neutral = At(Draw(frame), {WIDTH / 2, HEIGHT / 2});
        EXPECT_GT(neutral.Sum(), 150);
        frame.post.vignetteIntensity = 1.0f;
        const Image vignetted = Draw(frame);
        // The vignette is checked in three places: the corner falls below a quarter of the neutral
        // brightness, the middle of the right edge below half, and the centre stays as it was.
        EXPECT_LT(At(vignetted, {1, 1}).Sum(), neutral.Sum() / 4);
        EXPECT_LT(At(vignetted, {WIDTH - 2, HEIGHT / 2}).Sum(), neutral.Sum() / 2);
        EXPECT_NEAR(At(vignetted, {WIDTH / 2, HEIGHT / 2}).Sum(), neutral.Sum(), 6);
        frame.post.vignetteIntensity = 0.0f;
        frame.post.postExposure = 2.0f;
        EXPECT_GT(At(Draw(frame), {WIDTH / 2, HEIGHT / 2}).Sum(), neutral.Sum() + 100);
    }
    // A strong red makes the check meaningful, since a grey wall would have equal channels even if
    // saturation did nothing.
    unlit.SetColor("_Color", {1.0f, 0.2f, 0.2f, 1.0f});
    frame.meshes = {{wall, &unlit, facing, {}}};
    frame.post = Frame().post;
    frame.post.saturation = -100.0f;
    const Rgb grey = At(Draw(frame), {WIDTH / 2, HEIGHT / 2});
    EXPECT_NEAR(grey.r, grey.g, 3);
    EXPECT_NEAR(grey.g, grey.b, 3);
}

// Draws the same floor with both lighting methods and allows at most 6 levels of difference in a
// channel at five points. The cheap material is a copy of the exact one, so the lighting detail is
// all that differs.
TEST_F(RendererTest, LightingPerVertexOnAFineGridMatchesLightingPerPixel) {
    // A floor seen from above, a torch low over one corner: light that
    // changes fast across the picture.
    auto floor = std::make_shared<Mesh>(MeshFactory::Plane({6, 6}, 48));
    Material exact;
    exact.SetColor("_Color", {0.7f, 0.6f, 0.5f, 1.0f});
    exact.SetFloat("_Smoothness", 0.2f);
    Material cheap = exact;
    cheap.SetLighting(LightingDetail::PerVertex);
    RenderFrame frame = Frame();
    frame.camera.position = {0.0f, 6.0f, 0.0f};
    // A quarter turn downwards about x turns the view from negative z to negative y, straight down
    // at the floor.
    frame.camera.rotation = glm::angleAxis(glm::radians(-90.0f), Vec3(1, 0, 0));
    frame.pointLights.push_back({Vec3(-1.0f, 1.0f, -1.0f), Color(1.0f, 0.7f, 0.4f, 1.0f), 3.0f, 6.0f});
    frame.fog = {true, {0.1f, 0.1f, 0.1f, 1.0f}, 0.05f};
    frame.meshes = {{floor, &exact, Mat4(1.0f), {}}};
    const Image perPixel = Draw(frame);
    frame.meshes = {{floor, &cheap, Mat4(1.0f), {}}};
    const Image perVertex = Draw(frame);
    int worst = 0;
    for (const Vec3& p : {Vec3(-1, 0, -1), Vec3(-0.5f, 0, -1.5f), Vec3(0, 0, 0), Vec3(1.5f, 0, 1.5f), Vec3(2, 0, -2)}) {
        const Rgb a = At(perPixel, Project(frame, p)), b = At(perVertex, Project(frame, p));
        // Keeps the largest single-channel difference over all the points, so one bad place cannot
        // hide in an average.
        worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
    }
    EXPECT_LE(worst, 6);
    // Agreement alone would also hold for two evenly dark pictures. Comparing the spot right under
    // the torch with the opposite side proves that its light is there at all.
    EXPECT_GT(At(perVertex, Project(frame, {-1, 0, -1})).Sum(), At(perVertex, Project(frame, {2, 0, 2})).Sum() + 60)
        << "the torch's corner must stay the bright one";
}

// Compares one scene with and without glow: brighter beside the lamp, identical far away from it.
// The lamp sits on the left so that the right part of the screen can serve as the untouched area.
TEST_F(RendererTest, GlowShowsAroundBrightThingsAndLeavesTheRestOfTheScreenUntouched) {
    Material dim;  // lit well below where glow starts
    dim.SetColor("_Color", {0.2f, 0.2f, 0.2f, 1.0f});
    Material blazing;
    blazing.SetColor("_EmissionColor", Color(1.0f, 0.6f, 0.2f, 1.0f) * 20.0f);
    RenderFrame frame = Frame();
    frame.camera.clearColor = {0.05f, 0.05f, 0.08f, 1.0f};
    const Vec3 lamp(-1.0f, 0.3f, -6.0f);
    MeshDraw small = Box(blazing, lamp);
    small.model = glm::scale(small.model, Vec3(0.3f));
    frame.meshes = {small, Box(dim, {1.5f, -0.5f, -5.0f})};
    const Image dark = Draw(frame);

    RenderFrame redFrame = Frame();
    redFrame.camera.clearColor = {0.9f, 0.1f, 0.1f, 1.0f};
    Draw(redFrame);  // just before: a tile the colour pass missed would keep this
    frame.post.bloomIntensity = 1.0f;
    const Image glowing = Draw(frame);

    // The lamp is scaled to 0.3, so its side is 0.15 from its centre. The probe at 0.45 is clear
    // of the lamp and can gain light from the halo alone.
    const glm::ivec2 beside = Project(frame, lamp + Vec3(0.45f, 0.0f, 0.0f));
    EXPECT_GT(At(glowing, beside).Sum(), At(dark, beside).Sum() + 30) << "no halo beside the lamp";
    // Far from the lamp the two pictures are the same, pixel for pixel, and nothing red is left.
    int differing = 0, red = 0;
    for (int y = 0; y < HEIGHT; y += 3) {
        for (int x = WIDTH / 2 + 40; x < WIDTH; x += 3) {
            const Rgb a = At(dark, {x, y}), b = At(glowing, {x, y});
            // Each comparison yields 0 or 1, so the sums count pixels. Any difference in any
            // channel counts, with no tolerance; red catches leftovers of the frame drawn in
            // between.
            differing += a.r != b.r || a.g != b.g || a.b != b.b;
            red += b.r > 150 && b.g < 80;
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(red, 0);
}

// Every pixel is graded by its own shader: what it shows must be what the
// grading's exact curve gives, whatever the settings, for dark, middle and
// glowing colours alike.
TEST_F(RendererTest, ShadersGradeAsTheSettingsSay) {
    struct Case {
        const char* what;
        PostSettings post;
    };
    // All six start from default settings and the first one stays that way, so the plain curve is
    // tested too.
    std::vector<Case> cases(6);
    cases[0].what = "neutral";
    cases[1].what = "the run's look";
    cases[1].post.postExposure = 0.5f;
    cases[1].post.contrast = 10.0f;
    cases[1].post.saturation = -8.0f;
    cases[2].what = "hue and filter";
    cases[2].post.hueShift = 40.0f;
    cases[2].post.colorFilter = Color(0.8f, 0.92f, 1.15f, 1.0f);
    cases[3].what = "lift, gamma, gain";
    cases[3].post.lift = Vec4(1.0f, 0.9f, 0.8f, 0.1f);
    cases[3].post.gamma = Vec4(0.9f, 1.0f, 1.1f, -0.1f);
    cases[3].post.gain = Vec4(1.0f, 0.97f, 0.92f, 0.2f);
    cases[4].what = "hard contrast, washed out";
    cases[4].post.contrast = 60.0f;
    cases[4].post.saturation = -60.0f;
    cases[5].what = "dark and soft";
    cases[5].post.postExposure = -1.5f;
    cases[5].post.contrast = -40.0f;
    auto wall = std::make_shared<Mesh>(MeshFactory::Quad({20, 20}));
    for (Case& c : cases) {
        // Glow would add light from around the sample, and the expected value knows only the
        // colour itself.
        c.post.bloomIntensity = 0.0f;
        for (const Color& color : {Color(0.06f, 0.04f, 0.03f, 1), Color(0.5f, 0.4f, 0.3f, 1), Color(0.9f, 0.6f, 0.2f, 1),
                                   Color(1.0f, 0.6f, 0.3f, 1) * 6.0f}) {
            Material unlit(ShaderLibrary::UNLIT);
            unlit.SetColor("_Color", color);
            RenderFrame frame = Frame();
            frame.post = c.post;
            frame.meshes = {{wall, &unlit, glm::translate(Mat4(1.0f), Vec3(0, 0, -3)), {}}};
            const Rgb got = At(Draw(frame), {WIDTH / 2, HEIGHT / 2});
            ColorGrade grade;
            grade.Update(c.post);
            // The reference takes the path on the CPU: the material's colour is made linear,
            // graded, and scaled to bytes. No encoding step follows, so Apply must already return
            // the values a screen pixel holds.
            const Vec3 want = grade.Apply(ColorSpace::ToLinear3(color)) * 255.0f;
            SCOPED_TRACE(std::string(c.what) + fmt::format(" colour {:.2f} {:.2f} {:.2f}", color.r, color.g, color.b));
            EXPECT_NEAR(got.r, want.r, 2.5);
            EXPECT_NEAR(got.g, want.g, 2.5);
            EXPECT_NEAR(got.b, want.b, 2.5);
        }
    }
}

// Renders the scene at full and at half scale and compares the same window pixels. The 3D part may
// soften slightly but must keep its place, while the interface must not change resolution at all.
TEST_F(RendererTest, AScaledDownSceneFillsTheScreenUnderASharpInterface) {
    UiDrawList ui;
    const Vec2 corners[4] = {{100, 40}, {160, 40}, {160, 80}, {100, 80}};
    const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    ui.AddQuad(corners, uvs, {0, 1, 0, 1}, nullptr, false);
    Material plain;
    RenderFrame frame = Frame();
    const Vec3 box(-1.0f, -0.3f, -4.0f);
    frame.meshes = {Box(plain, box)};
    frame.ui = &ui;
    const Image full = Draw(frame);
    _renderer->SetRenderScale(0.5f);
    EXPECT_FLOAT_EQ(_renderer->RenderScale(), 0.5f);
    const Image half = Draw(frame);
    const glm::ivec2 onBox = Project(frame, box + Vec3(0, 0, 0.5f));
    EXPECT_NEAR(At(half, onBox).Sum(), At(full, onBox).Sum(), 12);
    EXPECT_NEAR(At(half, {WIDTH - 3, HEIGHT - 3}).Sum(), At(full, {WIDTH - 3, HEIGHT - 3}).Sum(), 6) << "the stretch must reach the corner";
    // The interface keeps its own pixels: its edge is as sharp as at full scale.
    EXPECT_EQ(At(half, {100, 60}).g, 255);
    // Column 100 is the quad's first and 99 lies just outside it. Drawn at half scale and
    // stretched, the edge would spread green into column 99.
    EXPECT_LT(At(half, {99, 60}).g, 100);
}

// Drives the automatic scale to both ends with budgets that no frame, and then any frame, can
// meet. The scale moves as frames are rendered, hence the loops before each check.
TEST_F(RendererTest, DynamicResolutionStaysWithinItsBounds) {
    Material plain;
    RenderFrame frame = Frame();
    frame.meshes = {Box(plain, {0, 0, -4})};
    _renderer->SetDynamicResolution(true, 1e-6f);  // no frame can be this quick
    for (int i = 0; i < 80; ++i) _renderer->Render(frame);
    EXPECT_FLOAT_EQ(_renderer->RenderScale(), DynamicResolution::MIN_SCALE);
    EXPECT_EQ(Draw(frame).width, WIDTH) << "the window's picture keeps its size";
    _renderer->SetDynamicResolution(true, 10.0f);  // every frame far under budget
    for (int i = 0; i < 120; ++i) _renderer->Render(frame);
    EXPECT_FLOAT_EQ(_renderer->RenderScale(), DynamicResolution::MAX_SCALE);
    // The automatic control goes off first, since while it is on it chooses the scale itself. The
    // frame after the setting shows that rendering no longer moves it.
    _renderer->SetDynamicResolution(false);
    _renderer->SetRenderScale(0.3f);
    _renderer->Render(frame);
    EXPECT_FLOAT_EQ(_renderer->RenderScale(), 0.3f) << "off, the scale is the one set";
}

TEST(NullRendererTest, HeadlessRunsDrawNothingAndSayTheyHaveNoScreenshot) {
    std::vector<std::string> lines;
    LogSubscription listening = Log::Subscribe([&](LogLevel, const std::string& line) { lines.push_back(line); });
    // Without a window to draw into, Create hands back the headless renderer. Shader registration
    // must still work there, so game code needs no special case.
    std::unique_ptr<Renderer> renderer = Renderer::Create(nullptr);
    ASSERT_TRUE(renderer->IsHeadless());
    renderer->Shaders().RegisterSurface("Dial", "void SurfaceMain(inout Surface s) {}");
    EXPECT_TRUE(renderer->Shaders().Has("Dial"));
    renderer->Render(RenderFrame{});
    EXPECT_FALSE(renderer->SaveScreenshot("never-written.png"));
    EXPECT_FALSE(std::filesystem::exists("never-written.png"));
    // Calling back() on an empty vector is undefined, so the test has to stop here if nothing was
    // logged.
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("nothing to draw"), std::string::npos);
}
