/*
 * Keeps a registry of templates by path and turns them into object trees. Every Instantiate
 * overload ends in build(), which runs the template's builder inside a BuildScope, then attaches
 * and places the root. A builder that throws or returns null is logged and leads to an abandoned
 * scope and a null result.
 */
#include "platform/core/Templates.h"

#include <exception>
#include <map>
#include <memory>
#include <optional>

#include "platform/core/GameObject.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Log.h"

namespace engine {
namespace {

// The transparent comparison lets a string_view be looked up without making a string.
std::map<std::string, std::unique_ptr<Template>, std::less<>>& registry() {
    static std::map<std::string, std::unique_ptr<Template>, std::less<>> templates;
    return templates;
}

GameObject* build(const Template* source, Transform* parent, std::optional<Vec3> position) {
    DATA_FAIL_IF(!source, nullptr, "no template to instantiate");
    GameObject* root = nullptr;
    // Opened before the builder runs, so that it spans everything the builder makes.
    BuildScope scope;
    try {
        root = source->builder()(*source);
        if (!root) log::error("template '", source->path(), "' built nothing");
    } catch (const std::exception& e) {
        log::error("exception while building template '", source->path(), "': ", e.what());
        root = nullptr;
    } catch (...) {
        log::error("unknown exception while building template '", source->path(), "'");
        root = nullptr;
    }
    if (!root) {
        scope.abandon();
        return nullptr;
    }
    // The parent comes first because setPosition converts through it: under an unrotated, unscaled
    // parent at x = 10, a world x of 12 is stored as local x = 2.
    if (parent) root->transform()->setParent(parent, false);
    if (position) root->transform()->setPosition(*position);
    return root;
}

}  // namespace

void Templates::add(std::string path, Template::Builder builder, std::string data) {
    // The template copies the path, which is moved into the key only afterwards.
    auto made = std::make_unique<Template>(path, std::move(builder), std::move(data));
    registry()[std::move(path)] = std::move(made);
}

const Template* Templates::find(std::string_view path) {
    const auto& templates = registry();
    const auto it = templates.find(path);
    DATA_FAIL_IF(it == templates.end(), nullptr, "template '", path, "' is not registered");
    return it->second.get();
}

bool Templates::has(std::string_view path) {
    return registry().contains(path);
}

void Templates::reset() {
    registry().clear();
}

GameObject* Instantiate(const Template* source, Transform* parent) {
    return build(source, parent, std::nullopt);
}

GameObject* Instantiate(const Template* source, Vec3 position, Transform* parent) {
    return build(source, parent, position);
}

GameObject* Instantiate(std::string_view path, Transform* parent) {
    return build(Templates::find(path), parent, std::nullopt);
}

}  // namespace engine
