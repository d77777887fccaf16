#pragma once
// Templates: object trees registered by resource path ("Prefabs/Hero/T1001") with a builder
// and optional data (the template's own text from content/Templates). Instantiate calls the
// builder for a fresh tree each time; the whole tree is made before any of it wakes.

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Vector.h"

namespace engine {

class GameObject;
class Transform;

class Template {
public:
    /// Makes the tree and returns its root, or null on failure.
    using Builder = std::function<GameObject*(const Template&)>;

    Template(std::string path, Builder builder, std::string data)
        : path_(std::move(path)), builder_(std::move(builder)), data_(std::move(data)) {}

    const std::string& path() const { return path_; }
    /// The registered data, empty when none was given.
    const std::string& data() const { return data_; }
    const Builder& builder() const { return builder_; }

private:
    std::string path_;
    Builder builder_;
    std::string data_;
};

class Templates {
public:
    /// Registers (or replaces) the template at this path.
    static void add(std::string path, Template::Builder builder, std::string data = {});
    /// The template at this path; null, with an error logged, when none is registered.
    /// Valid until the template is replaced or the engine is reset.
    static const Template* find(std::string_view path);
    static bool has(std::string_view path);
    static void reset();
};

/// A fresh tree from the template, under `parent` keeping the template's local values (null
/// parent: a root of the active scene). Null (logged) for a null template, a builder that
/// returns null or throws (what it made is freed).
GameObject* Instantiate(const Template* source, Transform* parent = nullptr);
/// As above, with the root placed at a world position.
GameObject* Instantiate(const Template* source, Vec3 position, Transform* parent = nullptr);
GameObject* Instantiate(std::string_view path, Transform* parent = nullptr);

}  // namespace engine
