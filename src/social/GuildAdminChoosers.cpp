/*
 * Fills the two chooser lists with toggle rows and passes the confirmed record to the
 * administration dialog. ShowListItem drops the old rows and choice, then makes a row per record;
 * SetData presets the row's toggle and attaches a listener that writes or clears the chooser's
 * optional value. OnTouchConfirm reads that value: a level only updates the dialog's text, while a
 * language goes on through sendLanguage.
 */
#include "social/GuildAdminChoosers.h"

#include "data/QuickFunction.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"
#include "social/DialogGuildAdmin.h"
#include "social/GuildUI.h"

namespace {

// Removes every listener on the toggles, skipping rows or toggles that are gone. The rows stay,
// but no longer change the choice until they are rebuilt.
template <class Row>
void clearListeners(const std::vector<engine::ObjRef<Row>>& rows) {
    for (const auto& row : rows)
        if (Row* shown = row.get())
            if (engine::Toggle* toggle = shown->nodeCheck.get())
                toggle->onValueChanged().removeAll();
}

void showChoiceMissing(const char* term) {
    if (GameManager::instance) GameManager::instance->showNoti(GameManager::Translate(term), true);
}

template <class Row, class Listener>
void joinGroup(Row& row, bool on, engine::ToggleGroup* group, Listener listener) {
    engine::Toggle* toggle = row.nodeCheck.get();
    if (!toggle) return;
    // The state is set silently and before the listener is attached, so presetting a row does not
    // write the choice; only a later toggle change does.
    toggle->setIsOnWithoutNotify(on);
    toggle->setGroup(group);
    // The listener holds a reference object instead of a raw pointer, so it can tell when the row
    // no longer exists.
    const engine::ObjRef<Row> self(&row);
    toggle->onValueChanged().add([self, listener](bool isOn) {
        if (Row* shown = self.get())
            if (shown->gameObject()->activeInHierarchy()) (shown->*listener)(isOn);
    });
}

}  // namespace

void ItemCheckedRequest::SetData(const ListRequirement& record) {
    dataToggle = record;
    ui_build::setText(txtToggle,
                      GameManager::Translate("guild_level") + " " + std::to_string(record.lv));
    const bool on = GuildUI::instance && record.lv == GuildUI::instance->m_curtGuild.reqLv;
    DialogRequirement* chooser = parent.get();
    joinGroup(*this, on, chooser ? chooser->toggleGroup.get() : nullptr,
              &ItemCheckedRequest::MyListener);
}

// An off event clears the choice whichever row set it. When the selection moves from one row to
// another, the old row's off must arrive before the new row's on for the new choice to remain.
void ItemCheckedRequest::MyListener(bool on) {
    DialogRequirement* chooser = parent.get();
    if (!chooser) return;
    if (on)
        chooser->reqLv = dataToggle;
    else
        chooser->reqLv.reset();
}

void DialogRequirement::ShowListItem() {
    QuickFunction::removeAllChildren(nodeContent.get());
    itChecked.clear();
    reqLv.reset();
    engine::GameObject* content = nodeContent.get();
    if (!content) return;
    for (const ListRequirement& level : lstRequire) {
        engine::GameObject* made = engine::Instantiate(itemCheckedRequest, content->transform());
        auto* row = made ? made->getComponent<ItemCheckedRequest>() : nullptr;
        if (!row) continue;
        // The parent must be set before SetData, which takes the toggle group and the listener's
        // target from it.
        row->SetParent(this);
        row->SetData(level);
        itChecked.emplace_back(row);
    }
}

void DialogRequirement::ResetForm() {
    clearListeners(itChecked);
}

void DialogRequirement::OnTouchConfirm() {
    if (!reqLv) {
        showChoiceMissing("noti_level_requirement");
        return;
    }
    engine::log::debug("guild level requirement chosen: ", reqLv->lv);
    // Hiding runs OnDisable and so ResetForm, which removes listeners but leaves reqLv alone; it
    // can still be read below.
    gameObject()->setActive(false);
    if (DialogGuildAdmin* admin = parent.get())
        ui_build::setText(admin->numbRequire, std::to_string(reqLv->lv));
}

void ItemCheckedLang::SetData(const GuildLanguage& language) {
    dataToggle = language;
    ui_build::setText(txtToggle, language.name);
    const bool on = GuildUI::instance && language.id == GuildUI::instance->m_curtGuild.language;
    DialogGuildLanguage* chooser = parent.get();
    joinGroup(*this, on, chooser ? chooser->toggleGroup.get() : nullptr,
              &ItemCheckedLang::MyListenerLang);
}

void ItemCheckedLang::MyListenerLang(bool on) {
    DialogGuildLanguage* chooser = parent.get();
    if (!chooser) return;
    if (on)
        chooser->lang = dataToggle;
    else
        chooser->lang.reset();
}

void DialogGuildLanguage::ShowListItem() {
    QuickFunction::removeAllChildren(nodeContent.get());
    itChecked.clear();
    lang.reset();
    GuildUI* screen = GuildUI::instance;
    engine::GameObject* content = nodeContent.get();
    if (!screen || !content) return;
    // The chooser keeps the table in its own list and builds the rows from that.
    lstLanguage = screen->lstLang;
    for (const GuildLanguage& language : lstLanguage) {
        engine::GameObject* made = engine::Instantiate(itemCheckedLang, content->transform());
        auto* row = made ? made->getComponent<ItemCheckedLang>() : nullptr;
        if (!row) continue;
        row->SetParent(this);
        row->SetData(language);
        itChecked.emplace_back(row);
    }
}

void DialogGuildLanguage::ResetForm() {
    clearListeners(itChecked);
}

void DialogGuildLanguage::OnTouchConfirm() {
    if (!lang) {
        showChoiceMissing("noti_select_guild_lang");
        return;
    }
    engine::log::debug("guild language chosen: ", lang->id);
    gameObject()->setActive(false);
    if (DialogGuildAdmin* admin = parent.get()) admin->sendLanguage(lang->id);
}
