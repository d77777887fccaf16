/*
 * Binds one shop id to a tab and forwards touches to the parent screen. SetId comes first, because
 * SetDataBtn and OnTouchBtn work from the id it stores.
 */
#include "shop/BtnInShop.h"

#include <array>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/C_Enum.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"
#include "shop/ShopUI.h"

namespace {

// The index is the shop id, so the order must match TYPE_STORE. The assertion below checks only
// that HUNTER is the last index, not the order of the others.
constexpr std::array<std::string_view, 4> kStoreTypeNames = {"GENERAL", "ALLIANCE", "MEMOIR",
                                                             "HUNTER"};
static_assert(static_cast<int>(C_Enum::TYPE_STORE::HUNTER) == kStoreTypeNames.size() - 1);

}  // namespace

std::optional<std::string_view> BtnInShop::storeTypeName(std::int32_t id) {
    // The range is checked before the cast, as a negative id would become a huge index. Here 3
    // gives "HUNTER" and 4 gives nullopt.
    if (id < 0 || id >= static_cast<std::int32_t>(kStoreTypeNames.size())) return std::nullopt;
    return kStoreTypeNames[static_cast<std::size_t>(id)];
}

void BtnInShop::SetId(std::int32_t id) {
    curId = id;
    // The icon is resized only after a sprite was set, which is also why it is used without a null
    // check.
    if (ui_build::trySprite(iconBtn, "Sprites/Shop/bt_shop_" + std::to_string(id)))
        iconBtn->setNativeSize();
}

void BtnInShop::SetDataBtn() {
    if (curId == -1) return;
    const auto name = storeTypeName(curId);
    ui_build::setText(nameBtn, name ? GameManager::Translate(*name) : std::string());
}

void BtnInShop::OnTouchBtn() {
    if (ShopUI* screen = parent.get()) screen->RequestData(curId);
}

void BtnInShop::OnInteractable(bool flag) {
    if (engine::Button* button = btnBgr.get()) button->setInteractable(flag);
}
