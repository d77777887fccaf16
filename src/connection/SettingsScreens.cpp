#include "connection/SettingsScreens.h"

#include <functional>

#include "connection/Community.h"
#include "connection/HandleUserInfo.h"
#include "connection/LanguageBox.h"
#include "connection/LanguageToggle.h"
#include "connection/Setting.h"
#include "connection/Support.h"
#include "connection/SwitchBtn.h"
#include "connection/Term_Privacy.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "shell/Audio_Control.h"
#include "shell/GameManager.h"
#include "shell/TermText.h"
#include "shell/UiBuild.h"

namespace {

// Layout of the panels: a 900 x 600 box in the middle of the profile panel; children are
// placed by their centre relative to the box's centre.
constexpr engine::Vec2 kPanelSize{900.0f, 600.0f};
constexpr engine::Vec2 kButtonSize{200.0f, 56.0f};
constexpr engine::Vec2 kCloseSize{56.0f, 56.0f};
constexpr engine::Vec2 kClosePosition{420.0f, 270.0f};
constexpr engine::Vec2 kTitlePosition{0.0f, 250.0f};
constexpr engine::Color kPanelColour{0.12f, 0.1f, 0.16f, 0.95f};
constexpr engine::Color kFieldColour{0.25f, 0.22f, 0.3f, 1.0f};

engine::GameObject* node(engine::GameObject& parent, const char* name, engine::Vec2 position,
                         engine::Vec2 size) {
    return ui_build::child(parent.transform(), name, ui_build::centred(size, position));
}

engine::Image* image(engine::GameObject& parent, const char* name, engine::Vec2 position,
                     engine::Vec2 size, engine::Color colour) {
    return ui_build::panel(parent.transform(), name, ui_build::centred(size, position), colour);
}

/// A label showing a term (none when empty), in the current language and after every change.
engine::Text* label(engine::GameObject& parent, const char* name, const char* term,
                    engine::Vec2 position, engine::Vec2 size) {
    engine::Text* text =
        ui_build::label(parent.transform(), name, ui_build::centred(size, position), 24);
    text->setAlignment(engine::TextAnchor::MiddleLeft);
    text->setSupportRichText(false);
    if (term && *term) TermText::show(text, term);
    return text;
}

engine::Button* button(engine::GameObject& parent, const char* name, const char* term,
                       engine::Vec2 position, engine::Vec2 size, std::function<void()> onClick) {
    engine::Image* face = image(parent, name, position, size, kFieldColour);
    auto* pressed = face->gameObject()->addComponent<engine::Button>();
    pressed->setTargetGraphic(face);
    pressed->onClick().add(std::move(onClick));
    if (term) {
        engine::Text* caption = label(*face->gameObject(), "Text", term, {}, size);
        caption->setAlignment(engine::TextAnchor::MiddleCenter);
    }
    return pressed;
}

engine::GameObject* panel(const char* name) {
    engine::GameObject* root = ui_build::sizedRoot(name, kPanelSize);
    root->addComponent<engine::Image>()->setColor(kPanelColour);
    return root;
}

void title(engine::GameObject& root, const char* term) {
    label(root, "Title", term, kTitlePosition, {600.0f, 50.0f})
        ->setAlignment(engine::TextAnchor::MiddleCenter);
}

/// The close button hides the screen (after `onClose`, when given).
void closeButton(engine::GameObject& root, std::function<void()> onClose = {}) {
    const engine::ObjRef<engine::GameObject> screen(&root);
    button(root, "btnClose", nullptr, kClosePosition, kCloseSize, [screen, onClose] {
        if (onClose) onClose();
        if (engine::GameObject* shown = screen.get()) shown->setActive(false);
    });
}

// Settings.

constexpr float kRowLabelX = -220.0f;
constexpr float kRowControlX = 200.0f;
constexpr engine::Vec2 kRowLabelSize{360.0f, 50.0f};
constexpr engine::Vec2 kSwitchSize{120.0f, 50.0f};
constexpr engine::Vec2 kSliderSize{320.0f, 24.0f};

SwitchBtn* switchRow(engine::GameObject& root, Setting& setting, Setting::PushNoti kind,
                     const char* name, const char* term, float y) {
    label(root, "Label", term, {kRowLabelX, y}, kRowLabelSize);
    engine::GameObject* object =
        image(root, name, {kRowControlX, y}, kSwitchSize, kFieldColour)->gameObject();
    auto* toggle = object->addComponent<SwitchBtn>();
    const engine::Vec2 knob{kSwitchSize.y, kSwitchSize.y};
    const float knobX = (kSwitchSize.x - knob.x) / 2.0f;
    toggle->togL =
        image(*object, "togL", {-knobX, 0.0f}, knob, {0.6f, 0.6f, 0.6f, 1.0f})->gameObject();
    toggle->togR =
        image(*object, "togR", {knobX, 0.0f}, knob, {0.95f, 0.95f, 0.95f, 1.0f})->gameObject();
    toggle->HL = image(*object, "HL", {}, kSwitchSize, {0.3f, 0.75f, 0.35f, 0.5f})->gameObject();
    toggle->setState(false);
    // The switch flips before the screen reads its state.
    auto* tap = object->addComponent<engine::Button>();
    tap->setTargetGraphic(object->getComponent<engine::Image>());
    const engine::ObjRef<SwitchBtn> flipped(toggle);
    const engine::ObjRef<Setting> screen(&setting);
    tap->onClick().add([flipped, screen, kind] {
        if (SwitchBtn* shown = flipped.get()) shown->onClick();
        if (Setting* owner = screen.get()) owner->setNoti(static_cast<std::int32_t>(kind));
    });
    return toggle;
}

engine::Slider* sliderRow(engine::GameObject& root, const char* name, const char* term, float y,
                          std::function<void(float)> onChange) {
    label(root, "Label", term, {kRowLabelX, y}, kRowLabelSize);
    engine::GameObject* object =
        image(root, name, {kRowControlX, y}, kSliderSize, kFieldColour)->gameObject();
    auto* slider = object->addComponent<engine::Slider>();
    slider->setTargetGraphic(object->getComponent<engine::Image>());
    // No width of its own: the slider's anchors alone make the fill span the bar up to the value.
    slider->setFillRect(static_cast<engine::RectTransform*>(
        image(*object, "Fill", {}, {0.0f, kSliderSize.y}, {0.95f, 0.75f, 0.2f, 1.0f})
            ->transform()));
    slider->setHandleRect(static_cast<engine::RectTransform*>(
        image(*object, "Handle", {}, {kSliderSize.y, kSliderSize.y * 1.5f},
              {1.0f, 1.0f, 1.0f, 1.0f})
            ->transform()));
    slider->setValueWithoutNotify(Setting::kDefaultVolume);
    slider->onValueChanged().add(std::move(onChange));
    return slider;
}

engine::GameObject* buildSetting(const engine::Template&) {
    engine::GameObject* root = panel("Setting");
    auto* setting = root->addComponent<Setting>();
    const engine::ObjRef<Setting> screen(setting);
    title(*root, "LB_Setting");
    closeButton(*root);
    setting->globalSwitch = switchRow(*root, *setting, Setting::PushNoti::globalChat,
                                      "globalSwitch", "LB_GlobalChat", 170.0f);
    setting->pmSwitch = switchRow(*root, *setting, Setting::PushNoti::privateMessage, "pmSwitch",
                                  "LB_PrivateMessage", 100.0f);
    setting->allianceSwitch = switchRow(*root, *setting, Setting::PushNoti::allianceChat,
                                        "allianceSwitch", "LB_AllianceChat", 30.0f);
    setting->chanelSwitch = switchRow(*root, *setting, Setting::PushNoti::chanelChat,
                                      "chanelSwitch", "LB_ChannelChat", -40.0f);
    setting->musicSld = sliderRow(*root, "musicSld", "LB_Music", -120.0f, [screen](float volume) {
        if (Setting* owner = screen.get()) owner->setMusicVolume(volume);
    });
    setting->SoundSld = sliderRow(*root, "SoundSld", "LB_Sound", -180.0f, [screen](float volume) {
        if (Setting* owner = screen.get()) owner->setSoundVolume(volume);
    });
    setting->audioControl = root->addComponent<Audio_Control>();
    auto* terms = root->addComponent<Term_Privacy>();
    const engine::ObjRef<Term_Privacy> pages(terms);
    button(*root, "TermBtn", "LB_Terms", {-120.0f, -250.0f}, kButtonSize, [pages] {
        if (Term_Privacy* shown = pages.get()) shown->TermBtn();
    });
    button(*root, "PrivacyBtn", "LB_Privacy", {120.0f, -250.0f}, kButtonSize, [pages] {
        if (Term_Privacy* shown = pages.get()) shown->PrivacyBtn();
    });
    return root;
}

// Language box.

constexpr engine::Vec2 kRowSize{600.0f, 56.0f};

engine::GameObject* buildLanguageToggle(const engine::Template&) {
    engine::GameObject* root = ui_build::sizedRoot("LanguageToggle", kRowSize);
    auto* face = root->addComponent<engine::Image>();
    face->setColor(kFieldColour);
    auto* row = root->addComponent<LanguageToggle>();
    auto* toggle = root->addComponent<engine::Toggle>();
    toggle->setTargetGraphic(face);
    toggle->setGraphic(image(*root, "Checkmark", {-kRowSize.x / 2.0f + 28.0f, 0.0f}, {36.0f, 36.0f},
                             {0.3f, 0.75f, 0.35f, 1.0f}));
    row->toggle = toggle;
    row->language = label(*root, "language", "", {40.0f, 0.0f}, {kRowSize.x - 100.0f, kRowSize.y});
    const engine::ObjRef<LanguageToggle> chosen(row);
    toggle->onValueChanged().add([chosen](bool on) {
        if (LanguageToggle* shown = chosen.get(); shown && on) shown->onToggleTrigger();
    });
    return root;
}

engine::GameObject* buildLanguageBox(const engine::Template&) {
    engine::GameObject* root = panel("LanguageBox");
    auto* box = root->addComponent<LanguageBox>();
    const engine::ObjRef<LanguageBox> screen(box);
    title(*root, "LB_Language");
    closeButton(*root, [screen] {
        if (LanguageBox* shown = screen.get()) shown->onClose();
    });
    engine::GameObject* content = node(*root, "content", {0.0f, 20.0f}, {kRowSize.x, 400.0f});
    auto* rows = content->addComponent<engine::VerticalLayoutGroup>();
    rows->setSpacing(8.0f);
    rows->setChildControlHeight(false);  // rows keep their own height
    rows->setChildForceExpandHeight(false);
    // No row is chosen for the player: a group that may stay empty never turns one on itself.
    content->addComponent<engine::ToggleGroup>()->setAllowSwitchOff(true);
    box->content = content;
    button(*root, "btnConfirm", "Confirm", {0.0f, -250.0f}, kButtonSize, [screen] {
        if (LanguageBox* shown = screen.get()) shown->updateLanguage();
    });
    return root;
}

// Support form.

engine::InputField* inputRow(engine::GameObject& root, const char* name, const char* term, float y,
                             float height) {
    label(root, "Label", term, {-300.0f, y}, {220.0f, 50.0f});
    engine::Image* face = image(root, name, {110.0f, y}, {560.0f, height}, kFieldColour);
    auto* field = face->gameObject()->addComponent<engine::InputField>();
    field->setTargetGraphic(face);
    auto* text = ui_build::widget<engine::Text>(face->gameObject()->transform(), "Text",
                                                ui_build::centred({540.0f, height}));
    text->setFontSize(22);
    field->setTextComponent(text);
    engine::Text* hint = label(*face->gameObject(), "Placeholder", term, {}, {540.0f, height});
    hint->setColor({1.0f, 1.0f, 1.0f, 0.4f});
    field->setPlaceholder(hint);
    return field;
}

engine::GameObject* buildSupport(const engine::Template&) {
    engine::GameObject* root = panel("Support");
    auto* form = root->addComponent<Support>();
    const engine::ObjRef<Support> screen(form);
    title(*root, "LB_Support");
    closeButton(*root);
    form->email = inputRow(*root, "email", "LB_Email", 170.0f, 56.0f);
    form->subject = inputRow(*root, "subject", "LB_Subject", 100.0f, 56.0f);
    form->content = inputRow(*root, "content", "LB_Content", -40.0f, 200.0f);
    button(*root, "btnSend", "LB_Send", {0.0f, -250.0f}, kButtonSize, [screen] {
        if (Support* shown = screen.get()) shown->sendRequestSupport();
    });
    return root;
}

// Community popup.

engine::GameObject* buildCommunity(const engine::Template&) {
    engine::GameObject* root = panel("Community");
    auto* popup = root->addComponent<Community>();
    const engine::ObjRef<Community> screen(popup);
    title(*root, "LB_Community");
    const auto call = [screen](void (Community::*operation)()) {
        return [screen, operation] {
            if (Community* shown = screen.get()) (shown->*operation)();
        };
    };
    button(*root, "btnFB", "LB_Facebook", {0.0f, 120.0f}, kButtonSize, call(&Community::onFB));
    button(*root, "btnReddit", "LB_Reddit", {0.0f, 40.0f}, kButtonSize, call(&Community::onReddit));
    button(*root, "btnDiscord", "LB_Discord", {0.0f, -40.0f}, kButtonSize,
           call(&Community::onDiscord));
    button(*root, "btnBack", nullptr, kClosePosition, kCloseSize, call(&Community::onBack));
    return root;
}

}  // namespace

void registerSettingsScreens() {
    engine::Templates::add("Scenes/Setting", buildSetting);
    engine::Templates::add("Scenes/LanguageBox", buildLanguageBox);
    engine::Templates::add("Prefabs/LanguageToggle", buildLanguageToggle);
    engine::Templates::add("Scenes/Support", buildSupport);
    engine::Templates::add("Scenes/Community", buildCommunity);
    HandleUserInfo::screens.setting = [](const engine::ParamObject& params) {
        if (Setting::instance) Setting::instance->setData(params);
    };
    HandleUserInfo::screens.supportSent = [] {
        if (Support::instance) Support::instance->refesh();
    };
}
