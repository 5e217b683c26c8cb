/*
 * Stores a material's named properties in a flat list searched from the front. Put keeps one entry
 * per name, so the first match is the only one, and the typed getters all go through Find.
 */
#include "engine/render/Material.h"

namespace lex {

// The pointer leads into the list, so setting a new name on this material may invalidate it.
const MaterialProperty* Material::Find(const std::string& name) const {
    for (const MaterialProperty& property : _properties) {
        if (property.name == name) return &property;
    }
    return nullptr;
}

void Material::Put(const std::string& name, MaterialPropertyType type, const Vec4& value, ImagePtr texture) {
    for (MaterialProperty& property : _properties) {
        if (property.name == name) {
            // Type, value and texture are replaced together, so setting a float over a texture
            // also lets go of the picture.
            property.type = type;
            property.value = value;
            property.texture = std::move(texture);
            return;
        }
    }
    _properties.push_back({name, type, value, std::move(texture)});
}

Color Material::GetColor(const std::string& name, const Color& fallback) const {
    const MaterialProperty* property = Find(name);
    return property && property->type != MaterialPropertyType::Texture ? property->value : fallback;
}

float Material::GetFloat(const std::string& name, float fallback) const {
    const MaterialProperty* property = Find(name);
    // Types other than Texture share one Vec4, so a colour read as a float gives its red channel.
    return property && property->type != MaterialPropertyType::Texture ? property->value.x : fallback;
}

Vec4 Material::GetVector(const std::string& name, const Vec4& fallback) const {
    const MaterialProperty* property = Find(name);
    return property && property->type != MaterialPropertyType::Texture ? property->value : fallback;
}

ImagePtr Material::GetTexture(const std::string& name) const {
    const MaterialProperty* property = Find(name);
    return property ? property->texture : nullptr;
}

}  // namespace lex
