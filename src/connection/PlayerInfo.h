#pragma once
// The player's own profile popup, held by the home header's profile panel. Each showing asks
// for the profile (user 1003, through the repeat guard) and pings the server in use; the
// reply fills the popup and keeps the profile state that the rename box, the avatar picker
// and the language box read (the values of the last reply).
//
// A reply is read whole before anything is shown: one that does not read (a key of another
// kind, a list element that is not a number or an object) is a logged error and the popup
// stays as it was. Names and other outside text are shown escaped; the status field shows
// its text literally. `instance` is the popup while it exists. Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "connection/M_Server.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Routine.h"

namespace engine {
class Image;
class InputField;
class ParamObject;
class Template;
class Text;
}  // namespace engine

/// One hero cell of a profile reply.
struct ProfileHero {
    std::int16_t star = 0;
    std::int16_t level = 0;
    std::string hash;
    std::string id;
};

class PlayerInfo : public engine::Behaviour {
public:
    static PlayerInfo* instance;
    static constexpr float kPingPollSeconds = 0.05f;

    // Widgets.
    engine::ObjRef<engine::Text> txtPower, txtName, txtHonor, txtLevel, txtAlliance, txtId,
        txtVersion, txtTime, txtGender, txtPing;
    engine::ObjRef<engine::Image> avatar, frame, genderIcon;
    /// Sprite paths of the two gender icons.
    std::string Male = "Sprites/Profile/ic_male";
    std::string Female = "Sprites/Profile/ic_female";
    engine::ObjRef<engine::InputField> Pstatus;
    /// Template of the hero cells, made under heroLayout.
    std::string heroPrf = "Prefabs/C_HeroLH";
    engine::ObjRef<engine::GameObject> heroLayout;

    // The profile state of the last reply.
    /// Server time stamp of the last reply, counted on each frame; the time text runs while
    /// it is positive.
    double clock = 0.0;
    std::vector<std::int32_t> avaFrameListAvail;
    std::vector<std::string> avaListAvail;
    std::string CavaId;
    std::string Dname;
    std::string lang;
    std::int32_t CframeId = 0;
    std::int64_t changeAvaPrice = 0;
    std::optional<M_Server> m_curServer;

    /// Fills the popup from a profile reply (see the class comment for bad replies).
    void setData(const engine::ParamObject& params);
    /// Flips the gender, shows it and sends it (user 1005).
    void genderBtn();
    void updategender(std::int16_t gender);
    /// Sends the status field's text (user 1007).
    void updateStatus();
    /// Shows the avatar and frame (after a change in the picker, or its rollback).
    void updateAva(const std::string& avatarId, std::int32_t frameNumber);
    void updateDname(const std::string& name);
    /// Pings the address on the game port of the server in use; the ping text shows the time.
    void CheckPing(std::string address);

    /// The popup's widget tree with every field bound (the template builder).
    static engine::GameObject* build(const engine::Template& source);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void requestProfile();
    void startPing();
    void showTime();
    engine::Routine pingRoutine(std::string address, std::uint16_t port, char hostInitial);
    void showGender(std::int32_t gender, const char* maleTerm, const char* femaleTerm);
    void showHeroes(const std::vector<ProfileHero>& heroes);

    std::int64_t shownSecond_ = -1;  // the second the time text shows
    engine::RoutineHandle ping_;
};
