/*
 * Holds one battle's figures split by side and draws one side at a time as rows of
 * ItemStatistical. SetDataStatistical only stores the records and the keys of the column maxima;
 * rows are made in showSide, which runs when the panel is enabled or a tab is tapped. Data should
 * therefore be set before the panel is activated, since new data does not redraw rows already on
 * screen. The panel is built hidden, and its close button only hides it again, so the maps last
 * until the next SetDataStatistical.
 */
#include "battle/BoxStatistical.h"

#include "battle/ItemStatistical.h"
#include "data/QuickFunction.h"
#include "platform/core/Templates.h"
#include "platform/net/ParamArray.h"
#include "platform/render/ScreenshotRequests.h"
#include "platform/ui/Button.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"
#include "social/chat/ChatRowParts.h"

BoxStatistical* BoxStatistical::instance = nullptr;

namespace {

/// The actor whose figure is largest; on equal figures the later one.
std::string largest(const M_Statistical::Side& all, std::int32_t M_Statistical::*figure) {
    std::string key;
    // The flag lets the first record win whatever its figure, so a column of zeros still yields an
    // actor. Figures 5, 9, 9 give the third actor; an empty map gives an empty key.
    bool any = false;
    std::int32_t best = 0;
    for (const auto& [actor, record] : all) {
        if (!any || record.*figure >= best) {
            best = record.*figure;
            key = actor;
            any = true;
        }
    }
    return key;
}

/// A column of rows at their own size, from the top.
engine::GameObject* rowList(engine::Transform* parent, const char* name,
                            const ui_build::Placement& where) {
    engine::GameObject* list = ui_build::child(parent, name, where);
    auto* layout = list->addComponent<engine::VerticalLayoutGroup>();
    layout->setSpacing(4.0f);
    layout->setChildControlWidth(false);
    layout->setChildControlHeight(false);
    layout->setChildForceExpandWidth(false);
    layout->setChildForceExpandHeight(false);
    layout->setChildAlignment(engine::TextAnchor::UpperCenter);
    return list;
}

}  // namespace

void BoxStatistical::Awake() {
    // A second panel does not displace the one already registered.
    if (!instance) instance = this;
}

void BoxStatistical::OnDestroy() {
    // Only the registered panel clears the pointer, so destroying another one leaves it valid.
    if (instance == this) instance = nullptr;
}

void BoxStatistical::OnEnable() {
    // Without a manager the avatar, level and name stay as they were, but the rows are still
    // drawn.
    if (GameManager* manager = GameManager::instance) {
        const M_User& user = manager->m_User;
        ChatRowParts::showPortrait(imgAvatar, user.avaId);
        ui_build::setText(txtLevel, std::to_string(user.level));
        ui_build::setText(txtName, user.dName);
    }
    // Each enabling starts on the allies' tab, whichever side was shown when the panel was hidden.
    ShowBoxAllies();
    engine::render::requestScreenshot("BoxStatistical");
}

void BoxStatistical::SetDataStatistical(const engine::ParamArray& entries) {
    M_Statistical::Sides sides = M_Statistical::readSides(entries);
    dictTeamAllies = std::move(sides.allies);
    dictTeamEnemies = std::move(sides.enemies);
    dictAll = std::move(sides.all);
    // The keys point into dictAll, so they have to be found again whenever that map is replaced.
    keyOfMaxValueDamage = largest(dictAll, &M_Statistical::damage);
    keyOfMaxValuehp = largest(dictAll, &M_Statistical::healing);
    keyOfMaxValuedTk = largest(dictAll, &M_Statistical::damageTaken);
}

void BoxStatistical::UpdateTextStage(const std::string& stage) {
    ui_build::setText(txtStage, stage);
}

void BoxStatistical::ShowBoxAllies() {
    showSide(dictTeamAllies, true);
}

void BoxStatistical::ShowBoxEnemies() {
    showSide(dictTeamEnemies, false);
}

std::int32_t BoxStatistical::maximumOf(const std::string& key,
                                       std::int32_t M_Statistical::*figure) const {
    // With no records the key finds nothing and the maximum is 0, so the row has to accept a zero
    // maximum.
    const M_Statistical* record = dictAll.find(key);
    return record ? record->*figure : 0;
}

void BoxStatistical::showSide(const M_Statistical::Side& side, bool allies) {
    // The tab of the side on show is disabled and the other enabled, so a tap always switches
    // sides.
    if (engine::Button* tab = btnAllies.get()) tab->setInteractable(!allies);
    if (engine::Button* tab = btnEnemy.get()) tab->setInteractable(allies);
    // Both lists are emptied first, otherwise the rows of the new side would be added below those
    // of the old one.
    QuickFunction::removeAllChildren(boxListHero.get());
    QuickFunction::removeAllChildren(boxListSageCelestal.get());
    // The maxima come from dictAll, not from the side being drawn: with a best damage of 300 among
    // allies and 600 among enemies, both tabs pass 600, which keeps their bars comparable.
    const std::int32_t maxDamage = maximumOf(keyOfMaxValueDamage, &M_Statistical::damage);
    const std::int32_t maxHealing = maximumOf(keyOfMaxValuehp, &M_Statistical::healing);
    const std::int32_t maxTaken = maximumOf(keyOfMaxValuedTk, &M_Statistical::damageTaken);
    for (const auto& [actor, record] : side) {
        // Type 0 goes to the hero list and any other type to the list of sages and celestial
        // beasts.
        engine::GameObject* list = record.type != 0 ? boxListSageCelestal.get() : boxListHero.get();
        if (!list) continue;
        engine::GameObject* made = engine::Instantiate(itemStatisticalPref, list->transform());
        auto* row = made ? made->getComponent<ItemStatistical>() : nullptr;
        // A fighter whose row cannot be made is left out and the rest are still listed.
        if (!row) continue;
        row->SetData(record);
        row->SetFillAmountImg(maxDamage, maxHealing, maxTaken);
    }
}

engine::GameObject* BoxStatistical::build(const engine::Template&) {
    using ui_build::at;
    using ui_build::centred;
    engine::GameObject* root = ui_build::child(nullptr, "NodeStatistical", {});
    root->addComponent<engine::Image>()->setColor({0.02f, 0.02f, 0.06f, 0.92f});
    // Hidden before the component is added, so that OnEnable, which draws into the fields bound
    // below, waits until the finished panel is shown.
    root->setActive(false);
    auto* panel = root->addComponent<BoxStatistical>();
    panel->itemStatisticalPref = ItemStatistical::kTemplate;
    // The tap handlers hold this reference instead of a raw pointer and look the panel up on each
    // tap, doing nothing once it is gone.
    const engine::ObjRef<BoxStatistical> self(panel);
    engine::Transform* within = root->transform();

    panel->imgAvatar =
        ui_build::picture(within, "imgAvatar", at({0.0f, 1.0f}, {80, -70}, {100, 100}));
    panel->txtName =
        ui_build::label(within, "txtName", at({0.0f, 1.0f}, {290, -50}, {300, 40}), 26);
    panel->txtLevel =
        ui_build::label(within, "txtLevel", at({0.0f, 1.0f}, {290, -90}, {300, 36}), 22);
    panel->txtStage =
        ui_build::label(within, "txtStage", at({0.5f, 1.0f}, {0, -60}, {400, 48}), 32);

    engine::Button* allies = ui_build::termButton(
        within, "btnAllies", at({0.5f, 1.0f}, {-120, -140}, {220, 56}), "LB_Allies");
    allies->onClick().add([self] {
        if (BoxStatistical* shown = self.get()) shown->onTouchBtnAllies();
    });
    panel->btnAllies = allies;
    engine::Button* enemies = ui_build::termButton(
        within, "btnEnemy", at({0.5f, 1.0f}, {120, -140}, {220, 56}), "LB_Enemies");
    enemies->onClick().add([self] {
        if (BoxStatistical* shown = self.get()) shown->OnTouchBtnEnemy();
    });
    panel->btnEnemy = enemies;
    ui_build::LabelledButton close =
        ui_build::button(within, "btnClose", at({1.0f, 1.0f}, {-70, -60}, {100, 60}));
    close.text->setText("X");
    close.button->onClick().add([self] {
        if (BoxStatistical* shown = self.get()) shown->gameObject()->setActive(false);
    });

    // Taken as centres, the offsets put the hero list from 195 to 565 below the top edge and the
    // second list from 568 to 716, so a change of one height means moving the other list.
    panel->boxListHero = rowList(within, "boxListHero", at({0.5f, 1.0f}, {0, -380}, {880, 370}));
    panel->boxListSageCelestal =
        rowList(within, "boxListSageCelestal", at({0.5f, 1.0f}, {0, -642}, {880, 148}));
    return root;
}
