#include "engine/render/PostProcess.h"

#include "engine/core/Log.h"
#include "engine/render/ColorSpace.h"
#include "engine/render/ShaderSources.h"

#include <glm/gtc/type_ptr.hpp>

namespace lex {

namespace {

// RGBA16F keeps glow far above 1 and blends; it is the format the scene,
// and the glow textures, are drawn in.
constexpr GLint HDR_FORMAT = GL_RGBA16F;

RenderTarget MakeTarget(const glm::ivec2& size, bool withDepth) {
    RenderTarget target;
    target.size = glm::max(size, glm::ivec2(1));
    target.color = GlTexture::Create();
    glBindTexture(GL_TEXTURE_2D, target.color.Id());
    glTexImage2D(GL_TEXTURE_2D, 0, HDR_FORMAT, target.size.x, target.size.y, 0, GL_RGBA, GL_HALF_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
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
    const glm::mat3 grey(luma.x, luma.x, luma.x, luma.y, luma.y, luma.y, luma.z, luma.z, luma.z);
    const float saturation = std::max(settings.saturation / 100.0f + 1.0f, 0.0f);
    const glm::mat3 saturate = grey + saturation * (glm::mat3(1.0f) - grey);
    const Vec3 filter = ColorSpace::ToLinear3(settings.colorFilter);
    return saturate * hue * glm::mat3(filter.x, 0, 0, 0, filter.y, 0, 0, 0, filter.z);
}

// Lift, gamma and gain as a grading volume defines them: the tint counts only
// by its difference from its own luminance, w moves all channels.
Vec3 Tint(const Vec4& value, float scale) {
    const Vec3 rgb = Vec3(value) * scale;
    return rgb - glm::dot(rgb, Vec3(0.2126f, 0.7152f, 0.0722f));
}

}  // namespace

constexpr int LUT_SIZE = 32;

PostProcess::PostProcess()
    : _empty(GlVertexArray::Create()), _lut(GlTexture::Create()), _lutFramebuffer(GlFramebuffer::Create()) {
    glBindTexture(GL_TEXTURE_3D, _lut.Id());
    glTexImage3D(GL_TEXTURE_3D, 0, GL_RGBA8, LUT_SIZE, LUT_SIZE, LUT_SIZE, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    for (GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_WRAP_R}) glTexParameteri(GL_TEXTURE_3D, axis, GL_CLAMP_TO_EDGE);
    const std::string vertex = ShaderSources::FULLSCREEN_VERTEX;
    _prefilter = Shader::Build("Post/BloomPrefilter", vertex, ShaderSources::BLOOM_PREFILTER_FRAGMENT);
    _downsample = Shader::Build("Post/BloomDownsample", vertex, ShaderSources::BLOOM_DOWNSAMPLE_FRAGMENT);
    _blur = Shader::Build("Post/BloomBlur", vertex, ShaderSources::BLOOM_BLUR_FRAGMENT);
    _grading = Shader::Build("Post/Grading", vertex, ShaderSources::GRADING_LUT_FRAGMENT);
    _ready = _grading && ColorShader(false, false, false, false);
}

void PostProcess::Resize(const glm::ivec2& size) {
    _scene = MakeTarget(size, true);
    _quarter = MakeTarget((size + 3) / 4, false);
    for (RenderTarget& target : _eighth) target = MakeTarget((size + 7) / 8, false);
    // The colour pass reads the scene texel for texel unless it is scaled up.
    glBindTexture(GL_TEXTURE_2D, _scene.color.Id());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
}

void PostProcess::BeginScene(const glm::ivec2& size, const Vec3& clear) {
    if (_scene.size != size) Resize(size);
    glBindFramebuffer(GL_FRAMEBUFFER, _scene.framebuffer.Id());
    glViewport(0, 0, size.x, size.y);
    glDepthMask(GL_TRUE);
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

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
    if (_baked == grading) return;
    _baked = grading;
    const Shader& shader = *_grading;
    shader.Use();
    shader.Set("u_contrast", std::max(settings.contrast / 100.0f + 1.0f, 0.0f));
    glUniformMatrix3fv(shader.Location("u_colorMatrix"), 1, GL_FALSE, glm::value_ptr(ColorMatrix(settings)));
    shader.Set("u_lift", Tint(settings.lift, 0.2f) + Vec3(settings.lift.w * 0.2f));
    shader.Set("u_gain", Tint(settings.gain, 0.8f) + Vec3(settings.gain.w * 0.8f + 1.0f));
    const Vec3 gamma = Tint(settings.gamma, 0.8f) + Vec3(settings.gamma.w * 0.8f + 1.0f);
    shader.Set("u_invGamma", Vec3(1.0f) / glm::max(gamma, Vec3(1e-3f)));
    glBindFramebuffer(GL_FRAMEBUFFER, _lutFramebuffer.Id());
    glViewport(0, 0, LUT_SIZE, LUT_SIZE);
    for (int slice = 0; slice < LUT_SIZE; ++slice) {
        glFramebufferTextureLayer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, _lut.Id(), 0, slice);
        shader.Set("u_slice", static_cast<float>(slice));
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++drawCalls;
    }
}

const Shader* PostProcess::ColorShader(bool bloom, bool vignette, bool grain, bool scaled) {
    const int key = (bloom ? 1 : 0) | (vignette ? 2 : 0) | (grain ? 4 : 0) | (scaled ? 8 : 0);
    auto found = _colorVariants.find(key);
    if (found == _colorVariants.end()) {
        std::string defines;
        if (bloom) defines += "#define BLOOM 1\n";
        if (vignette) defines += "#define VIGNETTE 1\n";
        if (grain) defines += "#define GRAIN 1\n";
        if (scaled) defines += "#define SCALED 1\n";
        found = _colorVariants.emplace(key, Shader::Build("Post/Color", ShaderSources::FULLSCREEN_VERTEX,
                                                          ShaderSources::POST_FRAGMENT, defines)).first;
    }
    return found->second ? &*found->second : nullptr;
}

void PostProcess::Finish(const PostSettings& settings, float time, const glm::ivec2& screenSize, int& drawCalls) {
    if (!Ready()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(_empty.Id());
    const bool withBloom = settings.bloomIntensity > 0.0f && _prefilter && _downsample && _blur;
    if (withBloom) Bloom(settings, drawCalls);
    BakeGrading(settings, drawCalls);
    const Shader* shader = ColorShader(withBloom, settings.vignetteIntensity > 0.0f, settings.grainIntensity > 0.0f,
                                       _scene.size != screenSize);
    if (!shader) shader = ColorShader(false, false, false, _scene.size != screenSize);
    if (!shader) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screenSize.x, screenSize.y);
    SetColorUniforms(*shader, settings, time, screenSize, withBloom);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++drawCalls;
}

void PostProcess::SetColorUniforms(const Shader& post, const PostSettings& settings, float time, const glm::ivec2& screenSize,
                                   bool withBloom) {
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
    post.Set("u_exposure", std::exp2(settings.postExposure));
    const float aspect = static_cast<float>(screenSize.x) / static_cast<float>(std::max(screenSize.y, 1));
    post.Set("u_vignette", Vec4(settings.vignetteCenter, Math::Clamp01(settings.vignetteIntensity) * 3.0f,
                                std::clamp(settings.vignetteSmoothness, 0.01f, 1.0f) * 5.0f));
    post.Set("u_vignetteColor", Vec4(ColorSpace::ToLinear3(settings.vignetteColor), settings.vignetteRounded ? aspect : 1.0f));
    post.Set("u_grain", Vec2(Math::Clamp01(settings.grainIntensity), Math::Clamp01(settings.grainResponse)));
    // A new pattern every 1/30 s: grain that crawls rather than flickers.
    glUniform1ui(post.Location("u_grainSeed"), static_cast<GLuint>(time * 30.0f) * 2654435761u);
}

}  // namespace lex
