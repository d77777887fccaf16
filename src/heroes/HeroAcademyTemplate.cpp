// The detail screen's widget tree: the model and identity on the left, the stats and the
// level-up button with its cost panel in the middle, the eight slots with quick equip and
// quick unequip (or, for a kind, the skills) on the right, and back, previous and next.

#include "heroes/HeroAcademy.h"
#include "heroes/HeroInfoPanels.h"
#include "heroes/medalPrf.h"
#include "items/bag/BagBadge.h"
#include "items/equipment/GemEquipment.h"
#include "items/equipment/ItemsChooseList.h"
#include "items/equipment/ItemsInfo.h"
#include "items/equipment/UpgradeItemBox.h"
#include "platform/core/Templates.h"
#include "platform/ui/PointerEvents.h"
#include "shell/C_HeroLH.h"
#include "shell/TermText.h"
#include "shell/UiBuild.h"

namespace {

using ui_build::at;

constexpr engine::Color kPanel{0.1f, 0.12f, 0.17f, 1.0f};
constexpr engine::Color kSlotBack{0.2f, 0.22f, 0.3f, 1.0f};
constexpr engine::Color kLevelUp{0.2f, 0.6f, 0.25f, 1.0f};
constexpr engine::Color kMark{1.0f, 0.85f, 0.2f, 1.0f};
// The skill row is 360 wide and its icons sit 90 apart, so four fill it. A fifth would be centred
// at 405, past the right edge.
constexpr int kSkillIcons = 4;
constexpr int kSortingOrder = 21;  // above the home header and the roster

/// The level-up button's press and release.
class LevelUpPress : public engine::Behaviour,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler {
public:
    // Looked up through get() on each press and release; both handlers do nothing when it yields
    // null. build sets it right after adding the component, and without that the button would not
    // respond.
    engine::ObjRef<HeroAcademy> screen;

    // Press and release reach the screen as two separate calls, so it can tell when a hold starts
    // and ends. A plain onClick would give it a single call.
    void OnPointerDown(engine::PointerEventData&) override {
        if (HeroAcademy* shown = screen.get()) shown->Btndown();
    }
    void OnPointerUp(engine::PointerEventData&) override {
        if (HeroAcademy* shown = screen.get()) shown->BtnUp();
    }
};

// Makes one line of the stats column: a translated caption and, beside it, a value label whose
// object is named after the term. The value label alone is returned, for the caller to keep in a
// field; the caption needs no further handle. y is measured from the parent's top edge, so lower
// rows take more negative values.
engine::Text* statRow(engine::Transform* parent, const char* term, float y) {
    TermText::show(
        ui_build::label(parent, "Name", at({0.0f, 1.0f}, {70.0f, y}, {130.0f, 36.0f}), 22), term);
    return ui_build::label(parent, term, at({0.0f, 1.0f}, {210.0f, y}, {140.0f, 36.0f}), 24);
}

/// The equipped-item panel and the choice, socket and enhancement panels it opens, above
/// the screen's box.
void addEquipmentPanels(HeroAcademy& screen) {
    // The panels hang from the screen's own transform, which makes them siblings of the box and
    // not part of its contents.
    engine::Transform* root = screen.transform();
    // Makes one panel and hides it at once. If the template gives no object, null is passed on, so
    // one absent panel doesn't keep the others from being made.
    const auto panel = [root](const char* path) {
        engine::GameObject* made = engine::Instantiate(path, root);
        if (made) ui_build::place(*made, root, {});
        if (made) made->setActive(false);
        return made;
    };
    engine::GameObject* info = panel(ItemsInfo::kTemplate);
    screen.itemInfo = info;
    screen.ListItemBox = panel(ItemsChooseList::kTemplate);
    engine::GameObject* gems = panel(GemEquipment::kTemplate);
    engine::GameObject* upgrade = panel(UpgradeItemBox::kTemplate);
    // The item panel reaches the other three through these references, so they are linked once all
    // of them have been made. Without the item panel or its ItemsInfo component the links are
    // skipped, while ListItemBox is still held by the screen itself.
    if (auto* shown = info ? info->getComponent<ItemsInfo>() : nullptr) {
        shown->chooseListPanel = screen.ListItemBox;
        shown->gemPanel = gems;
        shown->upgradePanel = upgrade;
    }
}

}  // namespace

// Creates the widgets, stores the ones the screen needs in its fields and binds the clicks. The
// root is returned still inactive, so showing it is left to the caller.
engine::GameObject* HeroAcademy::build(const engine::Template&) {
    engine::GameObject* root = ui_build::fullScreenRoot("HeroAcademy");
    auto* canvas = root->getComponent<engine::Canvas>();
    canvas->setOverrideSorting(true);  // a nested canvas under the screens' parent
    canvas->setSortingOrder(kSortingOrder);
    // Switched off before the component is added, so the screen doesn't wake while its fields are
    // still empty.
    root->setActive(false);
    auto* screen = root->addComponent<HeroAcademy>();
    const engine::ObjRef<HeroAcademy> self = screen;
    // Turns an action into a click handler that looks the screen up at click time. It captures the
    // reference and not the raw pointer, so a click that comes after the screen is gone does
    // nothing.
    const auto on = [self](auto action) {
        return [self, action] {
            if (HeroAcademy* shown = self.get()) action(*shown);
        };
    };
    engine::Transform* box = ui_build::panel(root->transform(), "Panel", {}, kPanel)->transform();

    // Navigation.
    screen->backBtn = ui_build::termButton(
        box, "BtnBack", at({0.0f, 1.0f}, {60.0f, -40.0f}, {90.0f, 56.0f}), "Back");
    screen->backBtn->onClick().add(on([](HeroAcademy& shown) { shown.onBack(); }));
    screen->btnPrev =
        ui_build::termButton(box, "BtnPrev", at({0.0f, 0.5f}, {40.0f, 0.0f}, {60.0f, 90.0f}), "<");
    screen->btnPrev->onClick().add(on([](HeroAcademy& shown) { shown.prevHero(); }));
    // Anchored to the left edge like btnPrev, so the two arrows flank the hero column centred at
    // 255 and not the whole screen.
    screen->btnNext =
        ui_build::termButton(box, "BtnNext", at({0.0f, 0.5f}, {470.0f, 0.0f}, {60.0f, 90.0f}), ">");
    screen->btnNext->onClick().add(on([](HeroAcademy& shown) { shown.nextHero(); }));

    // Identity and model.
    screen->heroNode =
        ui_build::child(box, "HeroNode", at({0.0f, 0.5f}, {255.0f, 0.0f}, {380.0f, 620.0f}));
    engine::Transform* hero = screen->heroNode->transform();
    screen->hrName =
        ui_build::label(hero, "Name", at({0.5f, 1.0f}, {0.0f, -70.0f}, {360.0f, 44.0f}), 32);
    screen->hrNickName =
        ui_build::label(hero, "NickName", at({0.5f, 1.0f}, {0.0f, -110.0f}, {360.0f, 32.0f}), 20);
    screen->hrSpine =
        ui_build::child(hero, "Model", ui_build::centred({300.0f, 300.0f}, {0.0f, 10.0f}));
    screen->heroBtn =
        ui_build::imageButton(hero, "HeroBtn", ui_build::centred({300.0f, 300.0f}, {0.0f, 10.0f}));
    // Alpha 0 makes the button's picture invisible, so the model in the same 300 by 300 area shows
    // through it.
    screen->heroBtn->gameObject()->getComponent<engine::Image>()->setColor(
        {1.0f, 1.0f, 1.0f, 0.0f});
    // The medal and the avatar below come from prefabs that may give no object. The field then
    // stays unset and the rest of the screen is still built, so code that uses heroMedal or hrAva
    // has to check it.
    engine::GameObject* medal = engine::Instantiate("Prefabs/medalPrf", hero);
    if (medal) {
        ui_build::place(*medal, hero, at({0.5f, 1.0f}, {0.0f, -160.0f}, {160.0f, 60.0f}));
        screen->heroMedal = medal->getComponent<medalPrf>();
    }
    engine::GameObject* avatar = engine::Instantiate("Prefabs/C_HeroLH", hero);
    if (avatar) {
        ui_build::place(*avatar, hero, at({0.0f, 1.0f}, {60.0f, -60.0f}, {90.0f, 90.0f}));
        screen->hrAva = avatar->getComponent<C_HeroLH>();
    }
    // Each row pairs an icon field with its text field through member pointers, so one loop can
    // fill all of them. The x values are 90 apart and symmetric about the hero's centre line,
    // which leaves the 88-wide texts a gap of 2.
    const struct {
        engine::ObjRef<engine::Image> HeroAcademy::*icon;
        engine::ObjRef<engine::Text> HeroAcademy::*text;
        float x;
    } marks[] = {{&HeroAcademy::imgKingdom, &HeroAcademy::hrKingdom, -135.0f},
                 {&HeroAcademy::imgElement, &HeroAcademy::hrElement, -45.0f},
                 {&HeroAcademy::imgClass, &HeroAcademy::hrClass, 45.0f},
                 {&HeroAcademy::imgWeapon, &HeroAcademy::hrWeapon, 135.0f}};
    for (const auto& mark : marks) {
        screen->*mark.icon =
            ui_build::picture(hero, "Icon", at({0.5f, 0.0f}, {mark.x, 110.0f}, {48.0f, 48.0f}));
        screen->*mark.text = ui_build::label(hero, "IconText",
                                             at({0.5f, 0.0f}, {mark.x, 70.0f}, {88.0f, 28.0f}), 16);
    }

    // Stats, level-up and its cost.
    engine::Transform* stats =
        ui_build::child(box, "Stats", at({0.0f, 0.5f}, {690.0f, 60.0f}, {360.0f, 520.0f}))
            ->transform();
    screen->power = statRow(stats, "Power", -30.0f);
    screen->lv = statRow(stats, "Level", -75.0f);
    screen->hp = statRow(stats, "HP", -120.0f);
    screen->str = statRow(stats, "STR", -160.0f);
    screen->inte = statRow(stats, "INT", -200.0f);
    screen->arm = statRow(stats, "ARM", -240.0f);
    screen->mr = statRow(stats, "MR", -280.0f);
    screen->agi = statRow(stats, "AGI", -320.0f);
    screen->attrNode =
        ui_build::child(stats, "AttrNode", at({1.0f, 1.0f}, {-60.0f, -200.0f}, {260.0f, 160.0f}));

    screen->resourceNode =
        ui_build::child(box, "ResourceNode", at({0.0f, 0.0f}, {690.0f, 170.0f}, {360.0f, 120.0f}));
    engine::Transform* costs = screen->resourceNode->transform();
    screen->coin =
        ui_build::label(costs, "Coin", at({0.5f, 1.0f}, {0.0f, -20.0f}, {340.0f, 34.0f}), 22);
    screen->deed =
        ui_build::label(costs, "Deed", at({0.5f, 1.0f}, {0.0f, -58.0f}, {340.0f, 34.0f}), 22);
    // The breakthrough cost has a row object of its own, so it can be shown or hidden without
    // touching the coin and deed labels. It starts hidden.
    engine::GameObject* elixirRow = ui_build::child(
        costs, "BreakthroughRow", at({0.5f, 1.0f}, {0.0f, -96.0f}, {340.0f, 34.0f}));
    screen->breakthrough = ui_build::label(elixirRow->transform(), "Breakthrough", {}, 22);
    elixirRow->setActive(false);

    engine::Image* face = ui_build::panel(
        box, "LevelUp", at({0.0f, 0.0f}, {690.0f, 70.0f}, {260.0f, 70.0f}), kLevelUp);
    screen->levelUp = face->gameObject()->addComponent<engine::Button>();
    screen->levelUpLabel = ui_build::label(face->transform(), "Text", {}, 28);
    // Added to the same object as the Button, so that it receives the pointer events of that face.
    // No onClick is bound here: levelling up is driven by press and release.
    face->gameObject()->addComponent<LevelUpPress>()->screen = screen;

    // Equipment.
    screen->ItemsNode =
        ui_build::child(box, "ItemsNode", at({1.0f, 0.5f}, {-200.0f, 20.0f}, {360.0f, 560.0f}));
    engine::Transform* slots = screen->ItemsNode->transform();
    // Two columns, filled row by row: even slots go left and odd ones right, and slot / 2 is an
    // integer division that gives the row. Slot 5, for example, lands in row 2 at x 85 and y 200 -
    // 130 * 2 = -60.
    for (std::size_t slot = 0; slot < kSlots; ++slot) {
        const float x = slot % 2 == 0 ? -85.0f : 85.0f;
        const float y = 200.0f - 130.0f * static_cast<float>(slot / 2);
        engine::Image* back = ui_build::panel(
            slots, "SlotBack", ui_build::centred({120.0f, 120.0f}, {x, y}), kSlotBack);
        const auto position = static_cast<std::int32_t>(slot);
        // The background has its own click, separate from the item cell, so an empty slot can be
        // tapped too. The item panel is hidden first, so it isn't left open over the list for this
        // position. The position is captured by value because the loop variable moves on.
        back->gameObject()->addComponent<engine::Button>()->onClick().add(
            on([position](HeroAcademy& shown) {
                ui_build::setShown(shown.itemInfo, false);
                shown.viewlistItembyPos(position);
            }));
        engine::GameObject* cell = engine::Instantiate("Prefabs/ItemPrefab", slots);
        // Without the cell prefab, items[slot] and notiEquips[slot] both stay unset, while the
        // slot's background and its click are already in place.
        if (!cell) continue;
        ui_build::place(*cell, slots, ui_build::centred({120.0f, 120.0f}, {x, y}));
        // The prefab may bring its own Button; adding one only when it is absent avoids two on the
        // same cell.
        if (!cell->getComponent<engine::Button>()) cell->addComponent<engine::Button>();
        cell->setActive(false);
        screen->items[slot] = cell;
        // The badge gets a separate host beside the cell. As a child of the cell it would vanish
        // whenever the cell is inactive, which is how an empty slot starts.
        screen->notiEquips[slot] = bag_badge::add(
            *ui_build::child(slots, "Badge", ui_build::centred({120.0f, 120.0f}, {x, y})), 22.0f);
    }
    screen->autoEquip = ui_build::termButton(
        box, "AutoEquip", at({1.0f, 0.0f}, {-290.0f, 50.0f}, {170.0f, 60.0f}), "Quick_equip");
    screen->autoEquip->onClick().add(on([](HeroAcademy& shown) { shown.sendQuickEquipment(); }));
    screen->notiEquipQ = bag_badge::add(*screen->autoEquip->gameObject(), 22.0f);
    ui_build::termButton(box, "QuickUnequip", at({1.0f, 0.0f}, {-110.0f, 50.0f}, {170.0f, 60.0f}),
                         "Quick_unequip")
        ->onClick()
        .add(on([](HeroAcademy& shown) { shown.QuickUnEquipment(); }));

    // Tabs (switched by the template: the screen only shows or hides the bar).
    screen->tabBar =
        ui_build::child(box, "TabBar", at({1.0f, 1.0f}, {-200.0f, -40.0f}, {360.0f, 56.0f}));
    engine::Transform* bar = screen->tabBar->transform();
    // Each tab is a pair in the same place: a plain marked panel for the selected state and a
    // button for the unselected one. A tab that is already selected therefore has nothing to
    // click.
    screen->itemsTabOn =
        ui_build::panel(bar, "ItemsOn", at({0.0f, 0.5f}, {90.0f, 0.0f}, {170.0f, 50.0f}), kMark)
            ->gameObject();
    TermText::show(ui_build::label(screen->itemsTabOn->transform(), "Text", {}, 24), "Items");
    screen->skillsTabOff =
        ui_build::termButton(bar, "SkillsOff", at({1.0f, 0.5f}, {-90.0f, 0.0f}, {170.0f, 50.0f}),
                             "Skills")
            ->gameObject();
    screen->skillsTabOn =
        ui_build::panel(bar, "SkillsOn", at({1.0f, 0.5f}, {-90.0f, 0.0f}, {170.0f, 50.0f}), kMark)
            ->gameObject();
    TermText::show(ui_build::label(screen->skillsTabOn->transform(), "Text", {}, 24), "Skills");
    screen->itemsTabOff =
        ui_build::termButton(bar, "ItemsOff", at({0.0f, 0.5f}, {90.0f, 0.0f}, {170.0f, 50.0f}),
                             "Items")
            ->gameObject();
    // Makes the handler for one tab; a single flag drives every widget, so the two sides can't
    // drift apart. With false, the slots and level-up cost hide, the skill row appears, and the
    // bar shows skillsTabOn and itemsTabOff.
    const auto showTab = [on](bool itemsTab) {
        return on([itemsTab](HeroAcademy& shown) {
            ui_build::setShown(shown.ItemsNode, itemsTab);
            ui_build::setShown(shown.resourceNode, itemsTab);
            ui_build::setShown(shown.skillNode, !itemsTab);
            ui_build::setShown(shown.itemsTabOn, itemsTab);
            ui_build::setShown(shown.itemsTabOff, !itemsTab);
            ui_build::setShown(shown.skillsTabOn, !itemsTab);
            ui_build::setShown(shown.skillsTabOff, itemsTab);
            // Going back to the items also closes the skill description, which takes the same side
            // of the screen. Going to the skills leaves it as it is.
            if (itemsTab) ui_build::setShown(shown.boxSkill, false);
        });
    };
    screen->skillsTabOff->getComponent<engine::Button>()->onClick().add(showTab(false));
    screen->itemsTabOff->getComponent<engine::Button>()->onClick().add(showTab(true));

    // Skills: icon slot = {frame holding the icon, name, selection mark}.
    screen->skillNode =
        ui_build::child(box, "SkillNode", at({1.0f, 0.5f}, {-200.0f, 120.0f}, {360.0f, 120.0f}));
    screen->skillNode->setActive(false);
    for (int i = 0; i < kSkillIcons; ++i) {
        engine::GameObject* slot = ui_build::child(
            screen->skillNode->transform(), "Skill",
            at({0.0f, 0.5f}, {45.0f + 90.0f * static_cast<float>(i), 0.0f}, {80.0f, 80.0f}));
        engine::Button* frame = ui_build::imageButton(slot->transform(), "Frame", {});
        // Pushed in loop order, so skills[i] matches the index that the frame's click passes to
        // showSkillDesc. The name and the mark get no field; they are reached through the slot's
        // children, so keep the order frame, name, mark.
        screen->skills.push_back(ui_build::picture(frame->transform(), "Icon", {}));
        ui_build::label(slot->transform(), "Name", at({0.5f, 0.0f}, {0.0f, -14.0f}, {80.0f, 20.0f}),
                        14);
        engine::GameObject* mark =
            ui_build::panel(slot->transform(), "Mark",
                            at({0.5f, 0.0f}, {0.0f, -4.0f}, {70.0f, 6.0f}), kMark)
                ->gameObject();
        mark->setActive(false);
        frame->onClick().add(on([i](HeroAcademy& shown) { shown.showSkillDesc(i); }));
    }
    screen->boxSkill =
        ui_build::panel(box, "BoxSkill", at({1.0f, 0.5f}, {-200.0f, -100.0f}, {360.0f, 260.0f}),
                        kSlotBack)
            ->gameObject();
    screen->boxSkill->setActive(false);
    // Both fields refer to the same object, so hiding either one hides the other.
    screen->skillContent = screen->boxSkill;
    screen->skillName = ui_build::label(screen->boxSkill->transform(), "SkillName",
                                        at({0.5f, 1.0f}, {0.0f, -30.0f}, {340.0f, 40.0f}), 24);
    screen->skillDesc = ui_build::label(screen->boxSkill->transform(), "SkillDesc",
                                        ui_build::centred({340.0f, 180.0f}, {0.0f, -20.0f}), 18);
    // These last panels are made after the other widgets, and addEquipmentPanels also fills fields
    // of the screen, so it needs the component to exist.
    screen->indexPanel = hero_info_panels::build(box);
    addEquipmentPanels(*screen);
    return root;
}
