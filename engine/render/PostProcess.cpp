/*
 * Holds the scene in a floating-point target and turns it into the finished picture. BeginScene
 * binds and clears that target, the caller draws into it, and Finish then reads it, so the two
 * must run in that order each frame. Finish makes the blurred glow, reads it back to learn which
 * tiles it touches, bakes the grading table if the settings changed, and draws the colour pass
 * from all three. The result goes straight to the window, or through a smaller target and a
 * stretch when the scene is not the screen's size. The glow and table passes bind framebuffers and
 * viewports of their own, so they come before the output is bound.
 */
#include "engine/render/PostProcess.h"

#include "engine/core/Log.h"
#include "engine/render/ColorSpace.h"
#include "engine/render/ShaderSources.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <string>

namespace lex {

namespace {

// RGBA16F keeps glow far above 1 and blends; it is the format the scene,
// and the glow textures, are drawn in.
constexpr GLint HDR_FORMAT = GL_RGBA16F;

// Allocates storage without filling it and leaves the new framebuffer bound. Sizes are raised to
// at least 1x1; an incomplete target is logged but still returned.
RenderTarget MakeTarget(const glm::ivec2& size, bool withDepth, GLint format = HDR_FORMAT) {
    RenderTarget target;
    target.size = glm::max(size, glm::ivec2(1));
    target.color = GlTexture::Create();
    glBindTexture(GL_TEXTURE_2D, target.color.Id());
    glTexImage2D(GL_TEXTURE_2D, 0, format, target.size.x, target.size.y, 0, GL_RGBA, GL_HALF_FLOAT, nullptr);
    // There is only one mip level, and GL's default minifying filter expects a full chain, without
    // which the texture could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Filter taps past the border repeat the edge texel; with GL's default wrapping, glow would
    // bleed in from the opposite side.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    target.framebuffer = GlFramebuffer::Create();
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer.Id());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color.Id(), 0);
    if (withDepth) {
        target.depth = GlRenderbuffer::Create();
        glBindRenderbuffer(GL_RENDERBUFFER, target.depth.Id());
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, target.size.x, target.size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth.Id());
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("Renderer: a {}x{} render target is incomplete", target.size.x, target.size.y);
    }
    return target;
}

// Hue rotation about the grey axis, then saturation towards luminance, after the filter.
glm::mat3 ColorMatrix(const PostSettings& settings) {
    const float angle = settings.hueShift * Math::DEG2RAD;
    const float c = std::cos(angle), s = std::sin(angle), k = 1.0f / std::sqrt(3.0f);
    const glm::mat3 cross(0, k, -k, -k, 0, k, k, -k, 0);  // columns of [axis]x
    const glm::mat3 hue = c * glm::mat3(1.0f) + s * cross + (1.0f - c) * glm::mat3(1.0f / 3.0f);
    const Vec3 luma(0.2126f, 0.7152f, 0.0722f);
    // Each column repeats one weight, so multiplying a colour by this matrix puts its luminance in
    // all three channels.
    const glm::mat3 grey(luma.x, luma.x, luma.x, luma.y, luma.y, luma.y, luma.z, luma.z, luma.z);
    // Maps -100 to 0 (fully grey), 0 to 1 (unchanged) and 100 to 2 (twice as far from the
    // luminance). Lower values stop at 0 rather than inverting the colours.
    const float saturation = std::max(settings.saturation / 100.0f + 1.0f, 0.0f);
    const glm::mat3 saturate = grey + saturation * (glm::mat3(1.0f) - grey);
    const Vec3 filter = ColorSpace::ToLinear3(settings.colorFilter);
    return saturate * hue * glm::mat3(filter.x, 0, 0, 0, filter.y, 0, 0, 0, filter.z);
}

// True when grading would leave every colour as it is: the table is then skipped.
bool NeutralGrading(const PostSettings& settings) {
    // Any equal-channel tint counts as neutral, not just white, because Tint subtracts the
    // luminance and leaves nothing of it.
    const auto grey = [](const Vec4& v) { return v.w == 0.0f && v.x == v.y && v.y == v.z; };
    return settings.contrast == 0.0f && settings.saturation == 0.0f && settings.hueShift == 0.0f &&
           settings.colorFilter.r == 1.0f && settings.colorFilter.g == 1.0f && settings.colorFilter.b == 1.0f &&
           grey(settings.lift) && grey(settings.gamma) && grey(settings.gain);
}

// The tone curve goes right after the #version line of the colour shaders.
std::string WithToneMap(const char* source) {
    // GLSL wants #version before anything else, so the functions are inserted after the first
    // newline instead of being put in front.
    std::string text = source;
    return text.insert(text.find('\n') + 1, ShaderSources::TONE_MAP_FUNCTIONS);
}

// Lift, gamma and gain as a grading volume defines them: the tint counts only
// by its difference from its own luminance, w moves all channels.
Vec3 Tint(const Vec4& value, float scale) {
    // The weights add up to 1, so grey gives zero. Red (1, 0, 0) at scale 0.2 has luminance 0.043
    // and becomes about (0.157, -0.043, -0.043).
    const Vec3 rgb = Vec3(value) * scale;
    return rgb - glm::dot(rgb, Vec3(0.2126f, 0.7152f, 0.0722f));
}

}  // namespace

// Texels along each side of the grading table; it also sets the bake's viewport and its number of
// draws, one per slice.
constexpr int LUT_SIZE = 32;

// Needs a current GL context, since it creates objects and builds shaders at once. The scene-sized
// targets wait for the first BeginScene.
PostProcess::PostProcess()
    : _empty(GlVertexArray::Create()),
      _rectArray(GlVertexArray::Create()),
      _rectVertices(GlBuffer::Create()),
      _lut(GlTexture::Create()),
      _lutFramebuffer(GlFramebuffer::Create()) {
    glBindVertexArray(_rectArray.Id());
    glBindBuffer(GL_ARRAY_BUFFER, _rectVertices.Id());
    glEnableVertexAttribArray(0);
    // The vertex array remembers the buffer bound at this moment, so DrawColor only has to refill
    // that buffer.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vec2), nullptr);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_3D, _lut.Id());
    // Storage only: the texels are undefined until BakeGrading has drawn every slice.
    glTexImage3D(GL_TEXTURE_3D, 0, GL_RGBA8, LUT_SIZE, LUT_SIZE, LUT_SIZE, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    for (GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_WRAP_R}) glTexParameteri(GL_TEXTURE_3D, axis, GL_CLAMP_TO_EDGE);
    const std::string vertex = ShaderSources::FULLSCREEN_VERTEX;
    _prefilter = Shader::Build("Post/BloomPrefilter", vertex, ShaderSources::BLOOM_PREFILTER_FRAGMENT);
    _downsample = Shader::Build("Post/BloomDownsample", vertex, ShaderSources::BLOOM_DOWNSAMPLE_FRAGMENT);
    _blur = Shader::Build("Post/BloomBlur", vertex, ShaderSources::BLOOM_BLUR_FRAGMENT);
    _grading = Shader::Build("Post/Grading", vertex, WithToneMap(ShaderSources::GRADING_LUT_FRAGMENT));
    _upscale = Shader::Build("Post/Upscale", vertex, ShaderSources::UPSCALE_FRAGMENT);
    // The bloom shaders are left out on purpose: Finish can do without the glow if one fails to
    // build. Asking for the featureless colour variant here also builds and caches it.
    _ready = _grading && _upscale && ColorShader(false, ColorFeatures{});
}

// Small targets round up so the last pixels are covered: a width of 1281 gives 321 at a quarter
// and 161 at an eighth. There are two eighths because a blur pass cannot read the texture it is
// drawing into.
void PostProcess::Resize(const glm::ivec2& size) {
    _scene = MakeTarget(size, true);
    _quarter = MakeTarget((size + 3) / 4, false);
    for (RenderTarget& target : _eighth) target = MakeTarget((size + 7) / 8, false);
    _graded = {};  // made again at the new size when the picture is scaled up
}

void PostProcess::BeginScene(const glm::ivec2& size, const Vec3& clear) {
    if (_scene.size != size) Resize(size);
    glBindFramebuffer(GL_FRAMEBUFFER, _scene.framebuffer.Id());
    glViewport(0, 0, size.x, size.y);
    // glClear obeys the depth mask, so a mask left off by earlier drawing would keep last frame's
    // depth.
    glDepthMask(GL_TRUE);
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Expects the shader to be current already, its source bound on texture unit 0, and `_empty` as
// the vertex array. The three vertices carry no attributes.
void PostProcess::Pass(const Shader& shader, const RenderTarget& target, int& drawCalls) {
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer.Id());
    glViewport(0, 0, target.size.x, target.size.y);
    shader.Set("u_source", 0);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++drawCalls;
}

// Four small passes: bright parts to a quarter, on to an eighth, blurred
// both ways there. Every pass waits for the one before (software GL flushes
// on each switch), so fewer passes beat prettier ones.
void PostProcess::Bloom(const PostSettings& settings, int& drawCalls) {
    glActiveTexture(GL_TEXTURE0);
    _prefilter->Use();
    _prefilter->Set("u_sourceTexel", Vec2(1.0f) / Vec2(_scene.size));
    _prefilter->Set("u_threshold", std::max(settings.bloomThreshold, 0.0f));
    glBindTexture(GL_TEXTURE_2D, _scene.color.Id());
    Pass(*_prefilter, _quarter, drawCalls);

    _downsample->Use();
    _downsample->Set("u_sourceTexel", Vec2(1.0f) / Vec2(_quarter.size));
    glBindTexture(GL_TEXTURE_2D, _quarter.color.Id());
    Pass(*_downsample, _eighth[0], drawCalls);

    _blur->Use();
    // Across from the first eighth into the second, then down from the second back into the first.
    // The finished glow therefore ends in `_eighth[0]`, where FindGlow and SetColorUniforms look
    // for it.
    glBindTexture(GL_TEXTURE_2D, _eighth[0].color.Id());
    _blur->Set("u_direction", Vec2(1.0f / static_cast<float>(_eighth[0].size.x), 0.0f));
    Pass(*_blur, _eighth[1], drawCalls);
    glBindTexture(GL_TEXTURE_2D, _eighth[1].color.Id());
    _blur->Set("u_direction", Vec2(0.0f, 1.0f / static_cast<float>(_eighth[0].size.y)));
    Pass(*_blur, _eighth[0], drawCalls);
}

// One slice of the table per draw; only when the grading differs from the last bake.
void PostProcess::BakeGrading(const PostSettings& settings, int& drawCalls) {
    const Grading grading{settings.contrast, settings.saturation, settings.hueShift, settings.colorFilter,
                          settings.lift,     settings.gamma,      settings.gain};
    // `_baked` starts empty, so the first call always bakes. Neutral frames skip this method and
    // keep the table, so returning to the same grading costs nothing.
    if (_baked == grading) return;
    _baked = grading;
    const Shader& shader = *_grading;
    shader.Use();
    shader.Set("u_contrast", std::max(settings.contrast / 100.0f + 1.0f, 0.0f));
    glUniformMatrix3fv(shader.Location("u_colorMatrix"), 1, GL_FALSE, glm::value_ptr(ColorMatrix(settings)));
    // Lift is an offset around 0 and gain a factor around 1: with grey tints, a w of 0.5 gives a
    // lift of 0.1 and a gain of 1.4.
    shader.Set("u_lift", Tint(settings.lift, 0.2f) + Vec3(settings.lift.w * 0.2f));
    shader.Set("u_gain", Tint(settings.gain, 0.8f) + Vec3(settings.gain.w * 0.8f + 1.0f));
    const Vec3 gamma = Tint(settings.gamma, 0.8f) + Vec3(settings.gamma.w * 0.8f + 1.0f);
    // The floor keeps the division finite: a w of -1.25 brings gamma to 0, which becomes 1/0.001 =
    // 1000.
    shader.Set("u_invGamma", Vec3(1.0f) / glm::max(gamma, Vec3(1e-3f)));
    glBindFramebuffer(GL_FRAMEBUFFER, _lutFramebuffer.Id());
    glViewport(0, 0, LUT_SIZE, LUT_SIZE);
    for (int slice = 0; slice < LUT_SIZE; ++slice) {
        // A colour attachment takes a single layer of a 3D texture, so each slice is attached in
        // turn before its draw.
        glFramebufferTextureLayer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, _lut.Id(), 0, slice);
        shader.Set("u_slice", static_cast<float>(slice));
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++drawCalls;
    }
}

// The blurred glow comes back to the CPU (a few kilobytes at an eighth of
// the size) to find the tiles it reaches.
void PostProcess::FindGlow(const PostSettings& settings) {
    const RenderTarget& glow = _eighth[0];
    _glowTexels.resize(static_cast<std::size_t>(glow.size.x) * static_cast<std::size_t>(glow.size.y) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, glow.framebuffer.Id());
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    // Waits until the blur passes have finished. Each texel is 16 bytes, so rows are packed
    // without padding and match the vector's size.
    glReadPixels(0, 0, glow.size.x, glow.size.y, GL_RGBA, GL_FLOAT, _glowTexels.data());
    // Glow this faint moves no pixel by a hundredth of an 8-bit step once
    // exposed and tone mapped: leaving it out changes nothing on screen.
    const float strength = settings.bloomIntensity * std::exp2(settings.postExposure);
    // At intensity 0.6 and exposure 0 the cutoff is about 1.7e-5, and each added stop halves it.
    // The inner floor avoids dividing by zero at extreme negative exposures.
    _glow.Build(_glowTexels, glow.size, 1e-5f / std::max(strength, 1e-6f));
}

// Builds a variant the first time its features are asked for; bloom with grain, for example, is
// key 1 | 4 = 5. A failed build is cached as an empty optional, so it is not retried every frame.
// Map entries do not move, so Finish can hold one returned pointer while asking for another.
const Shader* PostProcess::ColorShader(bool bloom, const ColorFeatures& features) {
    const int key = (bloom ? 1 : 0) | (features.vignette ? 2 : 0) | (features.grain ? 4 : 0) | (features.neutral ? 8 : 0);
    auto found = _colorVariants.find(key);
    if (found == _colorVariants.end()) {
        std::string defines;
        if (bloom) defines += "#define BLOOM 1\n";
        if (features.vignette) defines += "#define VIGNETTE 1\n";
        if (features.grain) defines += "#define GRAIN 1\n";
        if (features.neutral) defines += "#define NEUTRAL_GRADE 1\n";
        found = _colorVariants.emplace(key, Shader::Build("Post/Color", ShaderSources::POST_VERTEX,
                                                          WithToneMap(ShaderSources::POST_FRAGMENT), defines)).first;
    }
    return found->second ? &*found->second : nullptr;
}

// The rectangles (or, when `whole`, one triangle over the screen) with one variant.
void PostProcess::DrawColor(const Shader& shader, const std::vector<GlowMask::Rect>& rects, bool whole,
                            const PostSettings& settings, float time, bool withBloom, int& drawCalls) {
    _rectPoints.clear();
    if (whole) {
        // Points are in screen fractions. The long edge of this triangle passes through (1, 1), so
        // it covers the whole unit square without a diagonal seam.
        _rectPoints = {{0.0f, 0.0f}, {2.0f, 0.0f}, {0.0f, 2.0f}};
    } else {
        for (const GlowMask::Rect& r : rects) {
            // Corners in order around the rectangle, split into two triangles along a-c: six
            // points each.
            const Vec2 a = r.low, b(r.high.x, r.low.y), c = r.high, d(r.low.x, r.high.y);
            _rectPoints.insert(_rectPoints.end(), {a, b, c, a, c, d});
        }
    }
    if (_rectPoints.empty()) return;
    SetColorUniforms(shader, settings, time, withBloom);
    glBindBuffer(GL_ARRAY_BUFFER, _rectVertices.Id());
    // Fresh storage on every call, so the second draw of a frame need not wait for the first to
    // finish with its vertices.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_rectPoints.size() * sizeof(Vec2)), _rectPoints.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_rectPoints.size()));
    ++drawCalls;
}

// Does nothing unless Ready. Depth test, blending and culling are still off when it returns, so
// whatever draws next must set the state it needs.
void PostProcess::Finish(const PostSettings& settings, float time, const glm::ivec2& screenSize, int& drawCalls) {
    if (!Ready()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(_empty.Id());
    bool withBloom = settings.bloomIntensity > 0.0f && _prefilter && _downsample && _blur;
    if (withBloom) {
        Bloom(settings, drawCalls);
        FindGlow(settings);
        withBloom = _glow.AnyLit();  // nothing bright enough this frame
    }
    ColorFeatures features;
    features.vignette = settings.vignetteIntensity > 0.0f;
    features.grain = settings.grainIntensity > 0.0f;
    features.neutral = NeutralGrading(settings);
    if (!features.neutral) BakeGrading(settings, drawCalls);
    const Shader* plain = ColorShader(false, features);
    // Falls back to a variant without vignette and grain if the full one did not build. The
    // neutral flag is kept, because on a neutral frame the table has not been baked for these
    // settings.
    if (!plain) plain = ColorShader(false, ColorFeatures{false, false, features.neutral});
    if (!plain) return;
    // If this variant fails to build, the pointer is null and the whole picture is drawn without
    // glow.
    const Shader* glowing = withBloom ? ColorShader(true, features) : nullptr;

    // A scaled-down scene is graded at its own size and then stretched: the
    // colour pass's cost follows the 3D picture's pixels, and one filtered
    // read per screen pixel is all the stretch adds.
    const bool scaled = _scene.size != screenSize;
    if (scaled) {
        // Made only when first needed and dropped by Resize. Eight bits per channel are enough
        // here, as the colours are already tone mapped.
        if (_graded.size != _scene.size) _graded = MakeTarget(_scene.size, false, GL_RGBA8);
        glBindFramebuffer(GL_FRAMEBUFFER, _graded.framebuffer.Id());
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    glViewport(0, 0, _scene.size.x, _scene.size.y);
    glBindVertexArray(_rectArray.Id());
    if (!glowing) {
        DrawColor(*plain, {}, true, settings, time, false, drawCalls);
    } else if (_glow.AllLit()) {
        DrawColor(*glowing, {}, true, settings, time, true, drawCalls);
    } else {
        // Only the lit rectangles pay for reading the glow. The output is not cleared first, so
        // the two lists together have to cover the whole picture.
        DrawColor(*plain, _glow.Dark(), false, settings, time, false, drawCalls);
        DrawColor(*glowing, _glow.Lit(), false, settings, time, true, drawCalls);
    }
    if (scaled) {
        // The stretch uses the attribute-free triangle again, so the rectangles' vertex array is
        // swapped out.
        glBindVertexArray(_empty.Id());
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, screenSize.x, screenSize.y);
        _upscale->Use();
        _upscale->Set("u_source", 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, _graded.color.Id());
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++drawCalls;
    }
    glBindVertexArray(0);
}

// Runs for every colour draw, since uniforms belong to a program and the plain and glowing
// variants are different programs. Unit 0 is bound last and stays active.
void PostProcess::SetColorUniforms(const Shader& post, const PostSettings& settings, float time, bool withBloom) {
    post.Use();
    post.Set("u_scene", 0);
    post.Set("u_bloom", 1);
    post.Set("u_lut", 2);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, _eighth[0].color.Id());
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_3D, _lut.Id());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _scene.color.Id());
    post.Set("u_bloomIntensity", withBloom ? settings.bloomIntensity : 0.0f);
    // One stop doubles the light: 1 gives 2 and -1 gives 0.5. FindGlow's cutoff uses the same
    // factor, so the two must change together.
    post.Set("u_exposure", std::exp2(settings.postExposure));
    const float aspect = static_cast<float>(_scene.size.x) / static_cast<float>(std::max(_scene.size.y, 1));
    // Packs centre, strength and smoothness: an intensity of 0.5 becomes 1.5, and the default
    // smoothness of 0.2 becomes 1. The lower clamp keeps smoothness above zero.
    post.Set("u_vignette", Vec4(settings.vignetteCenter, Math::Clamp01(settings.vignetteIntensity) * 3.0f,
                                std::clamp(settings.vignetteSmoothness, 0.01f, 1.0f) * 5.0f));
    // The fourth component is the width-to-height ratio for a rounded vignette, about 1.78 at
    // 1280x720, and 1 otherwise.
    post.Set("u_vignetteColor", Vec4(ColorSpace::ToLinear3(settings.vignetteColor), settings.vignetteRounded ? aspect : 1.0f));
    post.Set("u_grain", Vec2(Math::Clamp01(settings.grainIntensity), Math::Clamp01(settings.grainResponse)));
    // A new pattern every 1/30 s: grain that crawls rather than flickers.
    glUniform1ui(post.Location("u_grainSeed"), static_cast<GLuint>(time * 30.0f) * 2654435761u);
}

}  // namespace lex
