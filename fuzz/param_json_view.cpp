// Feeds arbitrary text to the in-place JSON reader, checked and as built-in text. It must
// accept what the tree reader accepts, and every key found through it, in any order or without
// case, must read as the tree's; a built-in text refused only on read must be one the checked
// parse refuses.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/net/ParamArray.h"
#include "platform/net/ParamJsonView.h"
#include "platform/net/ParamObject.h"

namespace {

using engine::ParamArray;
using engine::ParamJsonArray;
using engine::ParamJsonObject;
using engine::ParamKind;
using engine::ParamObject;

void require(bool holds) {
    if (!holds) __builtin_trap();
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

std::string upperCased(std::string_view key) {
    std::string out(key);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    }
    return out;
}

void compare(const ParamObject& tree, const ParamJsonObject& view);

void compare(const ParamArray& tree, const ParamJsonArray& view) {
    require(tree.size() == view.size());
    for (std::size_t i = tree.size(); i-- > 0;) {
        require(tree.kindOf(i) == view.kindOf(i));
        if (tree.kindOf(i) == ParamKind::Object) compare(tree.getObject(i), view.getObject(i));
        if (tree.kindOf(i) == ParamKind::Array) compare(tree.getArray(i), view.getArray(i));
    }
}

void compare(const ParamObject& tree, const ParamJsonObject& view) {
    const auto keys = tree.keys();
    require(keys.size() == view.size());
    // Backwards, so the look-ups miss the hint and go through the shape's index.
    for (std::size_t i = keys.size(); i-- > 0;) {
        const std::string_view key = keys[i];
        require(tree.kindOf(key) == view.kindOf(key));
        if (tree.kindOf(key) == ParamKind::Object)
            compare(tree.getObject(key), view.getObject(key));
        if (tree.kindOf(key) == ParamKind::Array) compare(tree.getArray(key), view.getArray(key));
        std::size_t first = 0;
        while (!sameIgnoringCase(keys[first], key)) ++first;
        const auto found = view.findIgnoringCase(upperCased(key));
        require(found.has_value() && found->kind() == tree.kindOf(keys[first]));
        if (found->kind() == ParamKind::Int)
            require(found->asInteger() == tree.getInt(keys[first]));
    }
    if (!keys.empty()) {
        const std::string near = std::string(keys.front()) + "\x01";
        require(tree.kindOf(near) == view.kindOf(near));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto tree = ParamObject::fromJson(text);
    const auto checked = engine::ParamJsonDocument::parse(text);
    require(tree.has_value() == checked.has_value());
    if (tree) compare(*tree, checked->root());

    std::string padded = text;
    padded.reserve(text.size() + engine::PaddedJsonText::kPadding);
    const auto builtIn = engine::ParamJsonDocument::parseBuiltIn(engine::PaddedJsonText(padded));
    if (!builtIn) {
        require(!checked);
        return 0;
    }
    // Without the limits walk, a text past the limits may read well; a repeated key or an
    // integer out of range is refused on read, and then the checked parse refused it too.
    const auto again = ParamObject::fromJson(builtIn->root().toJson());
    try {
        if (tree) {
            compare(*tree, builtIn->root());
        } else if (again) {
            compare(*again, builtIn->root());
        }
    } catch (const engine::ParamJsonError&) {
        require(!checked);
    }
    return 0;
}
