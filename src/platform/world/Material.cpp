#include "platform/world/Material.h"

#include <vector>

namespace engine {
namespace {

// unique_ptr keeps each material in place while the list grows, so references stay valid.
std::vector<std::unique_ptr<Material>>& materials() {
    static std::vector<std::unique_ptr<Material>> list;
    return list;
}

}  // namespace

Material* MaterialLibrary::find(std::string_view name) {
    for (const auto& material : materials()) {
        if (material->name() == name) return material.get();
    }
    return nullptr;
}

Material& MaterialLibrary::get(std::string_view name) {
    if (Material* existing = find(name)) return *existing;
    return *materials().emplace_back(std::make_unique<Material>(std::string(name)));
}

float MaterialLibrary::resolveFloat(std::string_view material, const MaterialProperties& block,
                                    std::string_view property, float fallback) {
    if (block.hasFloat(property)) return block.getFloat(property);
    const Material* shared = find(material);
    return shared ? shared->properties().getFloat(property, fallback) : fallback;
}

Color MaterialLibrary::resolveColor(std::string_view material, const MaterialProperties& block,
                                    std::string_view property, Color fallback) {
    if (block.hasColor(property)) return block.getColor(property);
    const Material* shared = find(material);
    return shared ? shared->properties().getColor(property, fallback) : fallback;
}

void MaterialLibrary::clear() {
    materials().clear();
}

}  // namespace engine
