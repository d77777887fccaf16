#pragma once
// The guild create and update dialogs: two emblem carousels (pattern, symbol), three steppers
// (join policy, power requirement, language), the description, and for creation the name. Both
// confirm before they send (25002, 25011). The confirm stays disabled until the carousels are
// built, so it never sends an emblem that was not chosen. Main thread only.

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "social/GuildSettingsForm.h"
#include "social/M_Guild.h"

namespace engine {
class Button;
class GameObject;
class InputField;
class ScrollSnap;
class Template;
class Text;
}  // namespace engine
class GuildUI;
class ItemEmblemGuild;

class DialogGuildSettings : public engine::Behaviour {
public:
    static constexpr int kPatterns = 30;
    static constexpr int kSymbols = 9;
    static constexpr float kLoadDelay = 0.4f;
    static constexpr const char* kPatternPanel = "Prefabs/Guild/ItemPattern";
    static constexpr const char* kSymbolPanel = "Prefabs/Guild/ItemSymbol";

    GuildSettingsForm form;
    engine::ObjRef<engine::ScrollSnap> scrollPattern, scrollSymbol;
    const engine::Template* itemPattern = nullptr;
    const engine::Template* itemSymbol = nullptr;
    engine::ObjRef<engine::GameObject> contentPattern, contentSymbol;
    engine::ObjRef<ItemEmblemGuild> itemEmblem;
    engine::ObjRef<engine::InputField> txtDesc;
    engine::ObjRef<engine::Text> typeGuild, txtRequirePower, txtLanguage;
    engine::ObjRef<engine::Button> btnConfirm;
    bool carouselsBuilt = false;

    void LoadUI();
    void SetImageLogo();
    void OnSelectedPattern();
    void OnSelectedSymbol();
    void NextType();
    void PrevType();
    void NextRequirePW();
    void PrevRequirePW();
    void NextLang();
    void PrevLang();
    void OnTouchCancel();

    /// The panel templates and the settings hook.
    static void registerFeature();
    /// The two dialogs' views in the alliance screen's dialog objects; the settings box's
    /// update button opens the update dialog.
    static void buildInto(GuildUI& screen);

protected:
    void OnEnable() override;
    void OnDisable() override;
    /// The dialog's own start (values, carousel start panels) before the carousels are built.
    virtual void showChoices() = 0;
    virtual void takeCarouselChoice() = 0;
    void showValues();
    void setConfirmable(bool on);
};

class DialogCreateGuild : public DialogGuildSettings {
public:
    engine::ObjRef<engine::InputField> txtName;
    void OnTouchCreate();
    /// "Yes": 25002 with the choices.
    void sendCreate(const std::string& name) const;

protected:
    void showChoices() override;
    void takeCarouselChoice() override;
};

class DialogUpdateGuild : public DialogGuildSettings {
public:
    M_Guild m_guild;
    void OnTouchUpdate();
    /// "Yes": 25011 with the choices.
    void sendUpdate() const;
    /// A successful 25011: the choices go into the current guild (its notice waits for 25010).
    void UpdateUIDialog();

protected:
    void showChoices() override;
    void takeCarouselChoice() override;
};
