#pragma once
// What a surface looks like: a shader (by name, from the ShaderLibrary) and
// named properties the game sets ("_Color", "_EmissionColor", "_Emission",
// "_BorderColor", ...). A property reaches the shader as the uniform of the
// same name when the shader has one; others are kept and simply unused, so
// game code can set what it likes on any material. Materials are plain
// values: each object copies the one it starts from and edits its own.
#include "engine/core/Math.h"
#include "engine/render/Image.h"

#include <optional>
#include <string>
#include <vector>

namespace lex {

enum class BlendMode { Opaque, Alpha, Additive };
enum class CullMode { Back, Front, None };

// Where a lit surface's light is worked out. PerPixel is exact. PerVertex
// sums the lights and fog at the mesh's corners and blends between them, so a
// pixel costs little more than its texture: for large matte surfaces (floors,
// walls) whose meshes are tessellated finely enough for the light to change
// little across a cell. It ignores normals and smoothness set per pixel
// (the material's _Smoothness is used) and lights the front side only.
enum class LightingDetail { PerPixel, PerVertex };

enum class MaterialPropertyType { Float, Color, Vector, Texture };

struct MaterialProperty {
    std::string name;
    MaterialPropertyType type = MaterialPropertyType::Float;
    Vec4 value{0.0f};  // Float uses x
    ImagePtr texture;
};

class Material {
public:
    static constexpr const char* STANDARD_SHADER = "Standard";

    Material() = default;
    explicit Material(std::string shader) : _shader(std::move(shader)) {}

    const std::string& Shader() const { return _shader; }
    void SetShader(std::string shader) { _shader = std::move(shader); }

    // Colours are given as seen on screen (sRGB) and may exceed 1 for glow;
    // the renderer turns them into light. Vectors are passed on untouched.
    void SetColor(const std::string& name, const Color& color) { Put(name, MaterialPropertyType::Color, color, nullptr); }
    void SetFloat(const std::string& name, float value) { Put(name, MaterialPropertyType::Float, Vec4(value, 0, 0, 0), nullptr); }
    void SetVector(const std::string& name, const Vec4& value) { Put(name, MaterialPropertyType::Vector, value, nullptr); }
    void SetTexture(const std::string& name, ImagePtr image) { Put(name, MaterialPropertyType::Texture, Vec4(0.0f), std::move(image)); }

    // The fallback is returned when the property was never set.
    Color GetColor(const std::string& name, const Color& fallback = Color(1.0f)) const;
    float GetFloat(const std::string& name, float fallback = 0.0f) const;
    Vec4 GetVector(const std::string& name, const Vec4& fallback = Vec4(0.0f)) const;
    ImagePtr GetTexture(const std::string& name) const;
    bool Has(const std::string& name) const { return Find(name) != nullptr; }
    const MaterialProperty* Find(const std::string& name) const;
    const std::vector<MaterialProperty>& Properties() const { return _properties; }

    BlendMode Blend() const { return _blend; }
    void SetBlend(BlendMode blend) { _blend = blend; }
    CullMode Cull() const { return _cull; }
    void SetCull(CullMode cull) { _cull = cull; }
    // Transparent surfaces normally leave depth alone so what is behind them still shows.
    bool DepthWrite() const { return _depthWrite.value_or(_blend == BlendMode::Opaque); }
    void SetDepthWrite(bool on) { _depthWrite = on; }
    bool IsTransparent() const { return _blend != BlendMode::Opaque; }
    LightingDetail Lighting() const { return _lighting; }
    void SetLighting(LightingDetail lighting) { _lighting = lighting; }

private:
    void Put(const std::string& name, MaterialPropertyType type, const Vec4& value, ImagePtr texture);

    std::string _shader = STANDARD_SHADER;
    std::vector<MaterialProperty> _properties;  // few per material: a flat list is quickest
    BlendMode _blend = BlendMode::Opaque;
    CullMode _cull = CullMode::Back;
    std::optional<bool> _depthWrite;
    LightingDetail _lighting = LightingDetail::PerPixel;
};

}  // namespace lex
