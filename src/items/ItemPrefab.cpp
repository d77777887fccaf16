#include "items/ItemPrefab.h"

#include <algorithm>
#include <string>

#include "data/QuickFunction.h"
#include "items/M_Item.h"
#include "items/PickCount.h"
#include "items/UpgradeBoxLink.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "shell/C_Enum.h"
#include "shell/C_Node.h"
#include "shell/GameManager.h"
#include "shell/SoundManagers.h"
#include "shell/UiBuild.h"

namespace {

const M_Item* itemKind(const std::string& id) {
    const auto* kind =
        GameManager::instance ? GameManager::instance->ListItemsInfoDic.find(id) : nullptr;
    DATA_FAIL_IF(!kind || !*kind, nullptr, "equipment tile: unknown equipment kind ", id);
    return kind->get();
}

}  // namespace

void ItemPrefab::Awake() {
    itemNode = gameObject();
}

void ItemPrefab::setData(std::shared_ptr<M_ItemCache> shown, bool isSetAmount,
                         std::int32_t notiType) {
    DATA_FAIL_IF_VOID(!shown, "equipment tile given no item");
    if (notiType == static_cast<std::int32_t>(C_Enum::NotiType::IVEquip)) {
        if (C_Node* badge = noti.get())
            badge->Init("inventory_equip#" + shown->hash, "inventory_equip", false);
    }
    m_ItemCache = shown;
    const M_Item* kind = itemKind(shown->id);
    const bool hasKingdom = kind && !kind->kingdom.empty();
    const bool hasClass = kind && !kind->profession.empty();
    ui_build::setShown(kingdom, hasKingdom);
    ui_build::setShown(HRclass, hasClass);
    if (hasKingdom) ui_build::trySpriteWithId(kingdom, "Sprites/Kingdom/48", "48_" + kind->kingdom);
    if (hasClass) ui_build::trySpriteWithId(HRclass, "Sprites/heroClass", kind->profession);

    const bool graded = shown->lv > 0;
    ui_build::setShown(gradeNode, graded);
    ui_build::setText(level, graded ? "+" + std::to_string(shown->lv) : std::string());

    const std::string star = std::to_string(shown->star);
    ui_build::trySprite(border, "Sprites/BorderItem/bg_item_" + star);
    ui_build::trySprite(BG, "Sprites/BgItem/bg" + star);
    ui_build::trySpriteWithId(item, "Sprites/Item", shown->id);

    ui_build::setShown(GemLayout, shown->hasGem());
    // Pips past the gem count keep the state they had.
    const std::size_t gems = std::min(shown->ListNgoc->size(), Gems.size());
    for (std::size_t i = 0; i < gems; ++i) ui_build::setShown(Gems[i], true);

    if (isSetAmount) {
        const bool several = shown->amount > 1;
        ui_build::setShown(amountNode, several);
        if (several) ui_build::setText(amount, std::to_string(shown->amount));
    }
}

void ItemPrefab::playEquipEffect() {
    if (engine::Animator* flash = effectEquip.get()) flash->SetTrigger("isEquip");
    if (SoundManagers* sounds = SoundManagers::Instance())
        sounds->PlaySound(QuickFunction::getSound("Sounds/Misc_UI/UI_sound/Summon_Green_01"), 1.0f);
}

void ItemPrefab::PickForUpgrade() {
    if (!m_ItemCache) return;
    const UpgradeBoxLink& box = UpgradeBoxLink::hooks();
    if (box.checkEnoughExp && box.checkEnoughExp()) {
        if (GameManager::instance) GameManager::instance->showNoti("C1331", false);
        return;
    }
    const auto report = pick_count::pick(pickCount, m_ItemCache->amount);
    showPick(pickCount);
    if (report && box.getListHash) box.getListHash(m_ItemCache, *report);
}

void ItemPrefab::unPickBtn() {
    if (!m_ItemCache) return;
    const auto report = pick_count::unpick(pickCount);
    if (!report) {
        ui_build::setShown(pickNode, false);
        return;
    }
    showPick(pickCount);
    if (const UpgradeBoxLink& box = UpgradeBoxLink::hooks(); box.getListHash)
        box.getListHash(m_ItemCache, *report);
}

void ItemPrefab::showPick(std::int32_t count) {
    ui_build::setShown(pickNode, count > 0);
    ui_build::setText(PickAmount, pick_count::text(count, m_ItemCache->amount));
}

void ItemPrefab::checkCount(std::int32_t count) {
    if (!m_ItemCache || count >= m_ItemCache->amount) {
        engine::Destroy(gameObject());
        return;
    }
    pickCount = 0;
    m_ItemCache->amount -= count;
    ui_build::setText(amount, std::to_string(m_ItemCache->amount));
    ui_build::setShown(pickNode, false);
}

void ItemPrefab::OnDisable() {
    const UpgradeBoxLink& box = UpgradeBoxLink::hooks();
    if (box.deleteItem && m_ItemCache) box.deleteItem(m_ItemCache->hash);
}

void ItemPrefab::ShowUIItemInQuest() {
    ui_build::setShown(gradeNode, false);
    if (engine::Image* mark = HRclass.get()) mark->transform()->setLocalScale({0.5f, 0.5f, 0.5f});
}

engine::GameObject* ItemPrefab::build(const engine::Template&) {
    using ui_build::widget;
    engine::GameObject* root = ui_build::sizedRoot("ItemPrefab", {164.0f, 164.0f});
    auto* tile = root->addComponent<ItemPrefab>();
    engine::Transform* at = root->transform();
    tile->BG = widget<engine::Image>(at, "BG");
    tile->item = widget<engine::Image>(at, "item", ui_build::centred({120.0f, 120.0f}));
    tile->border = widget<engine::Image>(at, "border");
    const ui_build::Placement corner{{0.0f, 1.0f}, {0.0f, 1.0f}, {28.0f, -28.0f}, {48.0f, 48.0f}};
    tile->kingdom = widget<engine::Image>(at, "kingdom", corner);
    tile->HRclass = widget<engine::Image>(
        at, "HRclass", {{1.0f, 1.0f}, {1.0f, 1.0f}, {-28.0f, -28.0f}, {48.0f, 48.0f}});

    engine::GameObject* grade = ui_build::child(
        at, "gradeNode", {{1.0f, 0.0f}, {1.0f, 0.0f}, {-36.0f, 24.0f}, {64.0f, 36.0f}});
    tile->level = ui_build::label(grade->transform(), "level", {}, 22);
    tile->gradeNode = grade;

    engine::GameObject* amountNode = ui_build::child(
        at, "amountNode", {{0.0f, 0.0f}, {0.0f, 0.0f}, {36.0f, 24.0f}, {64.0f, 36.0f}});
    tile->amount = ui_build::label(amountNode->transform(), "amount", {}, 22);
    amountNode->setActive(false);
    tile->amountNode = amountNode;

    engine::GameObject* gems = ui_build::child(
        at, "GemLayout", {{0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 10.0f}, {90.0f, 20.0f}});
    for (int i = 0; i < kGemPips; ++i) {
        engine::GameObject* pip =
            ui_build::panel(
                gems->transform(), "Gem",
                ui_build::centred({20.0f, 20.0f}, {-30.0f + 30.0f * static_cast<float>(i), 0.0f}),
                {0.3f, 0.9f, 0.5f, 1.0f})
                ->gameObject();
        pip->setActive(false);
        tile->Gems.emplace_back(pip);
    }
    gems->setActive(false);
    tile->GemLayout = gems;

    engine::GameObject* pick =
        ui_build::panel(at, "pickNode", {}, {0.0f, 0.0f, 0.0f, 0.5f})->gameObject();
    tile->PickAmount = ui_build::label(pick->transform(), "PickAmount", {}, 24);
    pick->setActive(false);
    tile->pickNode = pick;
    return root;
}
