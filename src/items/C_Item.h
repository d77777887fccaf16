#pragma once
// The equipment-kind tile: icon, kingdom, background by star, the "+level" text and, for the
// hero-grade stars 6 and 8, the grade mark. Main thread only.

#include <optional>

#include "items/M_Item.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Image;
class Template;
class Text;
}  // namespace engine

class C_Item : public engine::Behaviour {
public:
    engine::ObjRef<engine::Image> I_avKingdom;
    engine::ObjRef<engine::Image> I_avHero;
    engine::ObjRef<engine::Image> I_Item;
    engine::ObjRef<engine::Image> I_BG;
    engine::ObjRef<engine::Text> chisoCong;  // "+level"
    std::optional<M_Item> m_item;

    /// Draws the kind; a failure while drawing is logged and the tile stays as drawn so far.
    void setItem(const M_Item& item);
    const std::optional<M_Item>& getItem() const { return m_item; }

    /// The tile's widget tree with every field bound (the template builder).
    static engine::GameObject* build(const engine::Template& source);
};
