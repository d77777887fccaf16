#pragma once
// The own guild's administration dialog: the guild's card, the notice with its editor, the
// join policy box, the language and level-requirement choosers, the applications and the
// office slots (one viceroy, three leaders) through which the master appoints officers.
// Notice, policy and language edits are sent as 25011 with the guild's other settings as
// they stand; the record takes them when the server accepts. A touch that begins on no
// collider closes the policy box. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Vector.h"
#include "social/ListGuildLanguage.h"
#include "social/M_Guild.h"

namespace engine {
class Button;
class GameObject;
class Image;
class InputField;
class Template;
class Text;
}  // namespace engine
class DialogApplications;
class DialogChooseOfficer;
class DialogGuildLanguage;
class DialogRequirement;
class GuildUI;
class ManagementInGuild;

class DialogGuildAdmin : public engine::Behaviour {
public:
    static constexpr const char* kSlot = "Prefabs/Guild/ItemManagerGuild";
    static constexpr const char* kEmblemFolder = "Sprites/Guild/Emblem";

    engine::ObjRef<engine::Text> gId, guildName, gActPoint, gLevel, numbRequire, txtLang, txtNotice,
        numbMem, txtVerify;
    engine::ObjRef<engine::Image> imgEmblem;
    engine::ObjRef<engine::InputField> ipNotice;
    engine::ObjRef<engine::Button> btnEditNotice, btnSubmitNotice;
    engine::ObjRef<engine::GameObject> boxChooseType;
    bool isShow = false;
    const engine::Template* itemManagerPrf = nullptr;
    engine::ObjRef<engine::GameObject> nodeContent;
    engine::ObjRef<DialogRequirement> dialogGuildRequirement;
    engine::ObjRef<DialogGuildLanguage> dialogLanguage;
    engine::ObjRef<DialogApplications> dialogApplications;
    engine::ObjRef<DialogChooseOfficer> dialogOfficer;
    M_Guild guildInfo;
    engine::ObjRef<ManagementInGuild> itemViceroy;
    std::vector<engine::ObjRef<ManagementInGuild>> listLeader;

    void OnTouchEditNotice();
    void OnTouchSubmitNotice();
    void OnTouchInputChange(const std::string& text);
    void OnTouchEditRequirement();
    void OnTouchEditLanguage();
    void OnTouchEditTypeVerify();
    void SelectAnyoneMayJoin();
    void SelectRequiresApproval();
    void onTouchApplications();
    void ShowDialogOfficer(std::int32_t pos, std::int32_t idx);
    void HideDialogAdmin();
    /// The language of the screen's table with this id; null when none.
    static const GuildLanguage* GetLanguage(const std::string& id);
    void SetDataApplication(const std::vector<M_MemberInGuild>& applicants);
    void OnTouchChoosePosition(std::int32_t index);
    void ValidateMemb() {}
    /// The language chooser's confirm: 25011 with that language.
    void sendLanguage(const std::string& languageId);
    /// Redraws the card's texts from the current guild (after a 25011 success).
    void showTexts();
    /// Applies the policy box's rule to a touch that began at this screen point.
    void touchBegan(engine::Vec2 screenPoint);

    /// The slot template and the settings hook.
    static void registerFeature();
    /// The dialog and its choosers inside the own guild's box; the settings box's admin button
    /// opens it.
    static void buildInto(GuildUI& screen);

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    void readingNotice(bool reading);
    void showPolicy(const std::string& verif);
    void buildSlots();
    /// The guild's settings as they stand, changed by `edit`, sent as 25011.
    template <class Edit>
    void sendSettings(Edit edit) const;
};
