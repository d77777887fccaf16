#pragma once
// What the equipment and special-item tiles need of the enhancement box (UpgradeItemBox):
// the box sets these hooks while it exists; an empty hook is a box that is not there.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class M_ItemCache;
struct M_ItemSpecial;

struct UpgradeBoxLink {
    /// The picked exp already reaches the enhanced item's highest level.
    std::function<bool()> checkEnoughExp;
    std::function<void(const std::shared_ptr<M_ItemCache>&, std::int32_t)> getListHash;
    std::function<void(const M_ItemSpecial&, std::int32_t)> getListHammer;
    std::function<void(const std::string&)> deleteItem;    // by item hash
    std::function<void(const std::string&)> deleteHammer;  // by material id
    /// The box object is active.
    std::function<bool()> shown;

    /// The hooks of the one box.
    static UpgradeBoxLink& hooks() {
        static UpgradeBoxLink link;
        return link;
    }
};
