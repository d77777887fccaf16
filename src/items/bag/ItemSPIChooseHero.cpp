#include "items/bag/ItemSPIChooseHero.h"

#include "data/QuickFunction.h"
#include "items/BagSendUtil.h"
#include "items/ItemPiece.h"
#include "platform/core/Templates.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"

void ItemSPIChooseHero::SetDataItem(const M_ItemRes& offer, std::int32_t position) {
    m_item = offer;
    m_pos = position;
    QuickFunction::removeAllChildren(BoxItemFRAT.get());
    const GameManager* manager = GameManager::instance;
    const auto* kind = manager ? manager->ListItemPieceDic.find(offer.id) : nullptr;
    if (!kind || !*kind) {
        gameObject()->setActive(false);
        return;
    }
    gameObject()->setActive(true);
    engine::GameObject* holder = BoxItemFRAT.get();
    engine::GameObject* tile =
        holder ? engine::Instantiate(itemFragment, holder->transform()) : nullptr;
    if (auto* drawn = tile ? tile->getComponent<ItemPiece>() : nullptr)
        drawn->SetDataItem(**kind, offer.amount, false);
}

void ItemSPIChooseHero::SetParent(engine::GameObject* parent) {
    m_parent = parent;
}

void ItemSPIChooseHero::SetSpecialItem(const M_ItemSpecial& chest) {
    m_itemSPI = chest;
}

void ItemSPIChooseHero::OnTouchChoose() {
    if (m_itemSPI) BagSendUtil::RequestUsedItemSpecial(m_pos, m_itemSPI->id);
    ui_build::setShown(m_parent, false);
}

engine::GameObject* ItemSPIChooseHero::build(const engine::Template&) {
    using ui_build::at;
    engine::GameObject* root = ui_build::sizedRoot("ItemSPIChooseHero", {680.0f, 170.0f});
    ui_build::panel(root->transform(), "Bgr", {}, {0.24f, 0.22f, 0.32f, 1.0f});
    auto* row = root->addComponent<ItemSPIChooseHero>();
    row->BoxItemFRAT = ui_build::child(root->transform(), "BoxItemFRAT",
                                       at({0.0f, 0.5f}, {95.0f, 0.0f}, {150.0f, 150.0f}));
    const auto choose = ui_build::button(root->transform(), "BtnChoose",
                                         at({1.0f, 0.5f}, {-110.0f, 0.0f}, {180.0f, 64.0f}));
    choose.text->setText(GameManager::Translate("Choose"));
    const engine::ObjRef<ItemSPIChooseHero> self = row;
    choose.button->onClick().add([self] {
        if (ItemSPIChooseHero* shown = self.get()) shown->OnTouchChoose();
    });
    return root;
}
