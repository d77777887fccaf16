#pragma once
// One tab of the shop screen: the shop's icon and the translated name of its TYPE_STORE value;
// touching it asks the screen for that shop. Main thread only.

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class ShopUI;

class BtnInShop : public engine::Behaviour {
public:
    engine::ObjRef<engine::Image> iconBtn;
    engine::ObjRef<engine::Text> nameBtn;
    engine::ObjRef<engine::Button> btnBgr;
    engine::ObjRef<ShopUI> parent;
    /// The shop id; -1 in a new object.
    std::int32_t curId = -1;

    /// Takes the shop id and its icon "Sprites/Shop/bt_shop_" + id.
    void SetId(std::int32_t id);
    /// The translated TYPE_STORE name of curId, empty for an id that names none.
    void SetDataBtn();
    void OnTouchBtn();
    void OnInteractable(bool flag);

    /// The TYPE_STORE value's name of a shop id ("GENERAL" ...), nullopt for another id.
    static std::optional<std::string_view> storeTypeName(std::int32_t id);
};
