#pragma once
// A tile of the armory's bag panel: one stack of equipment, how many of its units are chosen
// ("chosen/amount"), and the grey cover of the star lock. 5-star stacks are always disabled.
// Main thread only.

#include <cstdint>
#include <memory>

#include "data/M_ItemCache.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Routine.h"

namespace engine {
class Button;
class Template;
class Text;
}  // namespace engine
class C_Node;
class ItemPrefab;

class C_ItemBS : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "Prefabs/C_ItemBS";

    engine::ObjRef<ItemPrefab> content;
    engine::ObjRef<engine::GameObject> chooseObj;
    engine::ObjRef<engine::Text> txtCount;
    engine::ObjRef<engine::GameObject> disableImg;
    std::shared_ptr<M_ItemCache> item = std::make_shared<M_ItemCache>();
    /// Units of this stack chosen.
    std::int32_t choose = 0;
    /// Position in the bag list, -1 until drawn.
    std::int32_t idx = -1;
    engine::ObjRef<C_Node> noti;
    bool isDisable = false;
    engine::ObjRef<engine::Button> button;

    const std::shared_ptr<M_ItemCache>& Item() const { return item; }

    /// Draws the record at position i, nothing chosen; disabled when it is 5-star.
    static engine::Routine _set(engine::ObjRef<C_ItemBS> self, std::int32_t i,
                                std::shared_ptr<M_ItemCache> record);
    /// A tap: one more unit chosen when possible, then the star lock.
    void OnClick();
    /// One more unit into the boxes; false when the stack or the craft is full, or the star
    /// has no price.
    bool Choose();
    /// One unit fewer (a box emptied).
    void UnChoose();
    void Disable();
    void Enable();

    /// The tile's widget tree with every field bound (the template builder).
    static engine::GameObject* build(const engine::Template& source);

private:
    void writeCount();
};
