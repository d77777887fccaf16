/*
 * Drives the guild create and update dialogs over one shared form: stepper taps and carousel picks
 * change the form, and the labels and the emblem preview are redrawn from it. Enabling empties the
 * carousels, opens the form, lets the subclass set its start in showChoices and schedules LoadUI,
 * which fills the carousels and then enables the confirm button. Confirming asks a yes/no question
 * and hides the dialog at once. The request is put together from the form when Yes is tapped, so
 * the form has to keep its choices while the dialog is hidden.
 */
#include "social/DialogGuildSettings.h"

#include "data/Extensions.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollSnap.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"
#include "social/GuildSendUtil.h"
#include "social/GuildSettingsRequest.h"
#include "social/GuildUI.h"
#include "social/ItemEmblemGuild.h"

namespace {

/// Fills a carousel with `count` panels numbered from 0, prefix + number.
template <class Panel>
void fillCarousel(engine::ScrollSnap* carousel, const engine::Template* panelTemplate, int count,
                  const char* prefix) {
    if (!carousel || !panelTemplate) return;
    // Panel i gets the id prefix + i, so 30 patterns run from pat0 to pat29. The selection
    // handlers build the same id back from a panel index, so the panels have to be added in this
    // order.
    for (int i = 0; i < count; ++i) {
        engine::GameObject* made = engine::Instantiate(panelTemplate);
        if (!made) continue;
        carousel->addPanel(*made);
        if (Panel* panel = made->getComponent<Panel>()) panel->SetData(prefix + std::to_string(i));
    }
    // The carousel started before it had panels: show the chosen one now.
    carousel->jumpToPanel(carousel->startingPanel());
}

void emptyCarousel(const engine::ObjRef<engine::ScrollSnap>& carousel) {
    if (engine::ScrollSnap* shown = carousel.get()) shown->removeAllPanels();
}

}  // namespace

void DialogGuildSettings::OnEnable() {
    // Selection events are ignored while this is false, so emptying and refilling the carousels
    // cannot overwrite the form's emblem.
    carouselsBuilt = false;
    setConfirmable(false);
    // Panels left from an earlier opening would stand beside the new ones that LoadUI adds.
    emptyCarousel(scrollPattern);
    emptyCarousel(scrollSymbol);
    if (GuildUI* screen = GuildUI::instance)
        form.open(screen->lstRequire, screen->lstLang);
    else
        form.open({}, {});
    // Comes after form.open, because the subclass writes its start values into the opened form,
    // and before LoadUI, because fillCarousel jumps to the starting panels that the update dialog
    // sets here.
    showChoices();
    showValues();
    Extensions::StartDelayAction(this, kLoadDelay, [this] { LoadUI(); });
}

void DialogGuildSettings::OnDisable() {
    emptyCarousel(scrollPattern);
    emptyCarousel(scrollSymbol);
    form.close();
    carouselsBuilt = false;
}

void DialogGuildSettings::setConfirmable(bool on) {
    if (engine::Button* confirm = btnConfirm.get()) confirm->setInteractable(on);
}

// The labels copy texts that the form keeps ready, so a handler that steps the form has to call
// this afterwards or the old value stays on screen.
void DialogGuildSettings::showValues() {
    ui_build::setText(typeGuild, form.typeGuild);
    ui_build::setText(txtRequirePower, form.txtRequirePower);
    ui_build::setText(txtLanguage, form.txtLanguage);
}

void DialogGuildSettings::LoadUI() {
    fillCarousel<ItemPattern>(scrollPattern.get(), itemPattern, kPatterns, "pat");
    fillCarousel<ItemSymbol>(scrollSymbol.get(), itemSymbol, kSymbols, "sym");
    // Both carousels have jumped to their starting panels by now, so the form and the preview hold
    // a real emblem before the confirm button can be tapped.
    takeCarouselChoice();
    SetImageLogo();
    carouselsBuilt = true;
    setConfirmable(true);
}

void DialogGuildSettings::SetImageLogo() {
    if (ItemEmblemGuild* emblem = itemEmblem.get()) emblem->SetData(form.m_pattern, form.m_symbol);
}

// The selection comes as the glide begins: the chosen panel is the target, not yet the current.
void DialogGuildSettings::OnSelectedPattern() {
    if (!carouselsBuilt) return;
    // The update dialog hides the preview for a guild without an emblem; the first pick brings it
    // back.
    ui_build::setShown(itemEmblem, true);
    if (engine::ScrollSnap* carousel = scrollPattern.get())
        form.m_pattern = "pat" + std::to_string(carousel->targetPanel());
    SetImageLogo();
}

void DialogGuildSettings::OnSelectedSymbol() {
    if (!carouselsBuilt) return;
    ui_build::setShown(itemEmblem, true);
    if (engine::ScrollSnap* carousel = scrollSymbol.get())
        form.m_symbol = "sym" + std::to_string(carousel->targetPanel());
    SetImageLogo();
}

void DialogGuildSettings::NextType() {
    form.NextType();
    showValues();
}
void DialogGuildSettings::PrevType() {
    form.PrevType();
    showValues();
}
void DialogGuildSettings::NextRequirePW() {
    form.NextRequirePW();
    showValues();
}
void DialogGuildSettings::PrevRequirePW() {
    form.PrevRequirePW();
    showValues();
}
void DialogGuildSettings::NextLang() {
    form.NextLang();
    showValues();
}
void DialogGuildSettings::PrevLang() {
    form.PrevLang();
    showValues();
}

void DialogGuildSettings::OnTouchCancel() {
    gameObject()->setActive(false);
}

void DialogCreateGuild::showChoices() {
    form.showPositions();
}

// A new guild has no earlier emblem, so the choice is read from the panels on display. With
// pattern panel 0 and symbol panel 2 nearest, the form gets pat0 and sym2.
void DialogCreateGuild::takeCarouselChoice() {
    if (engine::ScrollSnap* carousel = scrollPattern.get())
        form.m_pattern = "pat" + std::to_string(carousel->nearestPanel());
    if (engine::ScrollSnap* carousel = scrollSymbol.get())
        form.m_symbol = "sym" + std::to_string(carousel->nearestPanel());
}

void DialogCreateGuild::OnTouchCreate() {
    engine::InputField* field = txtName.get();
    const std::string name = field ? field->text() : std::string();
    // A missing input field counts as an empty name. A refused name is cleared and the dialog
    // stays open, so the other choices are not lost.
    if (!GuildSettingsForm::validName(name)) {
        if (field) field->setText("");
        if (GameManager::instance) GameManager::instance->showNoti("1804", false);
        return;
    }
    const std::string text =
        GuildSettingsForm::withPrice(GameManager::Translate("LB_guild_confirm_create"));
    // The question can outlive the dialog, so the handler holds a reference and does nothing once
    // the dialog is gone. The name is captured now, as it was checked; the emblem, description and
    // steppers are read when Yes is tapped.
    const engine::ObjRef<DialogCreateGuild> self(this);
    if (GameManager::instance)
        GameManager::instance->showNotiConfirm(text, nullptr,
                                               [self, name] {
                                                   if (const DialogCreateGuild* dialog = self.get())
                                                       dialog->sendCreate(name);
                                               },
                                               GameManager::Translate("Yes"),
                                               GameManager::Translate("No"), {});
    // Hides the dialog while the question is still open, so answering No does not bring it back.
    gameObject()->setActive(false);
}

void DialogCreateGuild::sendCreate(const std::string& name) const {
    GuildSendUtil::RequestCreateGuild(form.m_pattern, form.m_symbol, name,
                                      txtDesc.get() ? txtDesc->text() : std::string(), form.m_type,
                                      form.m_requirePW, form.m_language);
}

void DialogUpdateGuild::showChoices() {
    // A copy taken at opening: takeCarouselChoice reads the emblem from it later, even if the
    // current guild has changed in between.
    if (GuildUI::instance) m_guild = GuildUI::instance->m_curtGuild;
    if (engine::InputField* desc = txtDesc.get()) desc->setText(m_guild.notice);
    // An emblem id without an underscore counts as no emblem, and the preview stays hidden until a
    // panel is picked.
    ui_build::setShown(itemEmblem, m_guild.avarId.find('_') != std::string::npos);
    form.showGuild(m_guild);
    form.takeEmblem(m_guild.avarId);
    // The starting panels are derived from the form's ids, so takeEmblem has to run first.
    if (engine::ScrollSnap* carousel = scrollPattern.get())
        carousel->setStartingPanel(GuildSettingsForm::panelOf(form.m_pattern));
    if (engine::ScrollSnap* carousel = scrollSymbol.get())
        carousel->setStartingPanel(GuildSettingsForm::panelOf(form.m_symbol));
}

// Takes the guild's stored emblem again instead of reading the panels, so the starting choice does
// not depend on where the carousels came to rest.
void DialogUpdateGuild::takeCarouselChoice() {
    form.takeEmblem(m_guild.avarId);
}

void DialogUpdateGuild::OnTouchUpdate() {
    const engine::ObjRef<DialogUpdateGuild> self(this);
    if (GameManager::instance)
        GameManager::instance->showNotiConfirm(
            GameManager::Translate("LB_confirm_update_guild"), nullptr,
            [self] {
                if (const DialogUpdateGuild* dialog = self.get()) dialog->sendUpdate();
            },
            GameManager::Translate("Yes"), GameManager::Translate("No"), {});
    gameObject()->setActive(false);
}

void DialogUpdateGuild::sendUpdate() const {
    GuildSettingsRequest request;
    request.pattern = form.m_pattern;
    request.symbol = form.m_symbol;
    request.desc = txtDesc.get() ? txtDesc->text() : std::string();
    request.verif = form.m_type;
    request.power = form.m_requirePW;
    request.reqPow = form.chosenPower();
    request.language = form.m_language;
    request.send();
}

// A hidden dialog is left alone, because showChoices reads the current guild again at the next
// opening.
void DialogUpdateGuild::UpdateUIDialog() {
    // The record already holds what was sent (GuildUI::UpdateSettingGuild).
    if (GuildUI::instance && gameObject()->activeInHierarchy())
        form.showGuild(GuildUI::instance->m_curtGuild);
}
