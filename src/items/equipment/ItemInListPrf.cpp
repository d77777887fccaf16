// Rows of the equipment choice list and of the gem socket list.

#include "items/equipment/ItemInListPrf.h"

#include <algorithm>

#include "data/C_Util.h"
#include "items/GemPrf.h"
#include "items/ItemPrefab.h"
#include "items/M_Item.h"
#include "items/equipment/GemEquipment.h"
#include "items/equipment/ItemsChooseList.h"
#include "platform/core/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/C_Enum.h"
#include "shell/C_HeroLH.h"
#include "shell/GameManager.h"
#include "shell/TutorialManage.h"
#include "shell/UiBuild.h"

namespace {

constexpr std::int32_t kTutorialGemLevel = 1;

// False when no tutorial manager exists, so a true result also lets callers use
// TutorialManage::instance without testing it.
bool heroTutorialRunning() {
    const TutorialManage* tutorial = TutorialManage::instance;
    return tutorial && !tutorial->CheckEndTut(C_Enum::TUTORIAL::HERO);
}

}  // namespace

const char* ItemInListPrf::colorOfStar(std::int32_t star) {
    // A star of 0 counts as 1 and reads entry 0, and 12 counts as 9 and reads entry 8, so the
    // index cannot leave the array.
    const auto index =
        std::clamp<std::int32_t>(star, 1, static_cast<std::int32_t>(star2color.size()));
    return star2color[static_cast<std::size_t>(index - 1)];
}

// Setting one record resets the other, since chooseItem tells the row's mode by which of the two
// is held. A null item leaves the row with no record, so a tap previews nothing, and its widgets
// stay as they were.
void ItemInListPrf::setItemData(const std::shared_ptr<M_ItemCache>& item) {
    m_Item = item;
    m_Ngoc.reset();
    if (!item) return;
    ui_build::setShown(gemBox, false);
    ui_build::setShown(itemOwn, false);
    ui_build::setShown(itembox, true);
    if (ItemPrefab* tile = itembox.get())
        tile->setData(item, true, static_cast<std::int32_t>(C_Enum::NotiType::Default));
    const M_Item* kind = item->getBaseInfo();
    ui_build::setText(itemName, std::string("<color=#") + colorOfStar(item->star) + ">" +
                                    (kind ? kind->name : item->id) + "</color>");
    ui_build::setText(power, C_Util::formatMoneyByText(item->power));
    const std::shared_ptr<M_HeroCache> wearer = item->owner.lock();
    ui_build::setShown(avaHero, static_cast<bool>(wearer));
    if (wearer)
        if (C_HeroLH* avatar = avaHero.get()) avatar->Set(wearer, false);
    setButton(static_cast<bool>(wearer));
    // Needed because _set hides the button for a socketed gem, and the same row may have shown one
    // before.
    ui_build::setShown(button, true);
}

// Gem mode mirrors setItemData but has two links to follow: the item holding the gem and the hero
// wearing it. They are looked up separately, so the holder can show without an avatar.
void ItemInListPrf::_set(const std::shared_ptr<M_GemCache>& gem) {
    m_Ngoc = gem;
    m_Item.reset();
    if (!gem) return;
    ui_build::setShown(itembox, false);
    ui_build::setShown(gemBox, true);
    if (GemPrf* tile = gemBox.get())
        tile->setData(gem, static_cast<std::int32_t>(C_Enum::NotiType::Default));
    const M_Ngoc* kind = gem->getBaseInfo();
    ui_build::setText(itemName, kind ? kind->name : gem->id);
    ui_build::setText(power, C_Util::formatMoneyByText(gem->power));
    const std::shared_ptr<M_ItemCache> holder = gem->itemEquip.lock();
    setButton(static_cast<bool>(holder));
    ui_build::setShown(itemOwn, static_cast<bool>(holder));
    if (holder)
        if (ItemPrefab* tile = itemOwn.get())
            tile->setData(holder, false, static_cast<std::int32_t>(C_Enum::NotiType::Default));
    // The holder's tile and the button are built at the same place, so only one of them is shown.
    // A gem already in an item therefore offers no button in this row.
    ui_build::setShown(button, !holder);
    const std::shared_ptr<M_HeroCache> wearer = gem->owner.lock();
    ui_build::setShown(avaHero, static_cast<bool>(wearer));
    if (wearer)
        if (C_HeroLH* avatar = avaHero.get()) avatar->Set(wearer, false);
    // During the hero tutorial the hand points at this button, with the row's own object passed
    // along in keep; chooseItem later moves it on to Confirm.
    if (heroTutorialRunning() && isTutorialGem())
        if (engine::Image* face = button.get()) {
            engine::GameObject* const keep[] = {gameObject()};
            TutorialManage::instance->ShowHandTut_RootIsChild(face->gameObject(), keep);
        }
}

void ItemInListPrf::chooseItem() {
    if (m_Item) {
        if (ItemsChooseList::instance) ItemsChooseList::instance->setPreview(m_Item);
    } else if (m_Ngoc) {
        if (GemEquipment::instance) GemEquipment::instance->setPreivew(m_Ngoc);
    }
    // Runs after the preview, so the hand moves to Confirm once the tutorial gem has been passed
    // to the panel.
    if (heroTutorialRunning() && isTutorialGem() && GemEquipment::instance)
        if (engine::Button* confirm = GemEquipment::instance->Confirm.get())
            TutorialManage::instance->ShowHandTut(confirm->gameObject(),
                                                  std::span<engine::GameObject* const>());
}

void ItemInListPrf::setButton(bool change) {
    ui_build::trySprite(button, change ? kBtnChange : kBtnUse);
    ui_build::setText(buttonText, GameManager::Translate(change ? "Thay_doi" : "use"));
}

bool ItemInListPrf::isTutorialGem() const {
    return m_Ngoc && m_Ngoc->id == kTutorialGem && m_Ngoc->level == kTutorialGemLevel;
}

engine::GameObject* ItemInListPrf::build(const engine::Template&) {
    using ui_build::at;
    engine::GameObject* root = ui_build::sizedRoot("ItemInListPrf", {540.0f, 110.0f});
    auto* row = root->addComponent<ItemInListPrf>();
    engine::Transform* box = root->transform();
    ui_build::panel(box, "Back", {}, {0.16f, 0.18f, 0.25f, 1.0f});
    const ui_build::Placement tileAt = at({0.0f, 0.5f}, {55.0f, 0.0f}, {100.0f, 100.0f});
    // Both tiles take the same spot and scale; setItemData or _set later shows one and hides the
    // other. The component found on the tile decides which field it fills, and a template that
    // cannot be made is skipped, leaving its field empty.
    for (const char* path : {"Prefabs/ItemPrefab", "Prefabs/GemPrf"}) {
        engine::GameObject* tile = engine::Instantiate(path, box);
        if (!tile) continue;
        ui_build::place(*tile, box, tileAt);
        tile->transform()->setLocalScale({0.6f, 0.6f, 1.0f});
        if (auto* item = tile->getComponent<ItemPrefab>()) row->itembox = item;
        if (auto* gem = tile->getComponent<GemPrf>()) row->gemBox = gem;
    }
    if (engine::GameObject* owner = engine::Instantiate("Prefabs/ItemPrefab", box)) {
        ui_build::place(*owner, box, at({1.0f, 0.5f}, {-70.0f, 0.0f}, {100.0f, 100.0f}));
        owner->transform()->setLocalScale({0.5f, 0.5f, 1.0f});
        row->itemOwn = owner->getComponent<ItemPrefab>();
        owner->setActive(false);
    }
    if (engine::GameObject* avatar = engine::Instantiate("Prefabs/C_HeroLH", box)) {
        ui_build::place(*avatar, box, at({0.0f, 0.5f}, {150.0f, 0.0f}, {70.0f, 70.0f}));
        row->avaHero = avatar->getComponent<C_HeroLH>();
        avatar->setActive(false);
    }
    row->itemName =
        ui_build::label(box, "itemName", at({0.0f, 0.5f}, {300.0f, 20.0f}, {220.0f, 40.0f}), 22);
    row->power =
        ui_build::label(box, "power", at({0.0f, 0.5f}, {300.0f, -22.0f}, {220.0f, 34.0f}), 20);
    const ui_build::LabelledButton action =
        ui_build::button(box, "button", at({1.0f, 0.5f}, {-70.0f, 0.0f}, {120.0f, 60.0f}));
    // The field holds the Image rather than the Button because setButton swaps its sprite; clicks
    // are wired through action.button below.
    row->button = action.button->gameObject()->getComponent<engine::Image>();
    row->buttonText = action.text;
    // The handler keeps an ObjRef, not a raw pointer, and does nothing when the row can no longer
    // be reached.
    const engine::ObjRef<ItemInListPrf> self = row;
    action.button->onClick().add([self] {
        if (ItemInListPrf* shown = self.get()) shown->chooseItem();
    });
    return root;
}
