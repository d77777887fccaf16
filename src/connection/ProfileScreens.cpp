/*
 * Registers the builders of the profile screens under their template paths, then points the
 * callbacks of HandleUserInfo::screens at the code that shows each reply. The callbacks written
 * here look up the live popup when a reply arrives, not when they are registered, so registration
 * can run before a popup exists.
 */
#include "connection/ProfileScreens.h"

#include "connection/AvaPrf.h"
#include "connection/ChangeAva.h"
#include "connection/FramePrf.h"
#include "connection/HandleUserInfo.h"
#include "connection/Honor.h"
#include "connection/OtherPlayerReply.h"
#include "connection/PlayerInfo.h"
#include "connection/PlayerProfile.h"
#include "connection/ProfileWidgets.h"
#include "connection/Rename.h"
#include "platform/core/Templates.h"
#include "shell/C_HeroLH.h"
#include "shell/playerGUIPrf.h"
#include "shell/rewardPrf.h"

namespace {

engine::GameObject* buildBenefitLine(const engine::Template&) {
    engine::GameObject* root = profile_widgets::panel("benefitPrf", {760.0f, 40.0f});
    profile_widgets::label(*root, "Text", {{}, {740.0f, 36.0f}});
    return root;
}

/// The shared cells, unless their own folder registered them first.
void addShared(const char* path, engine::Template::Builder builder) {
    // When the path is already taken, the builder passed here is dropped and the earlier one
    // stays.
    if (!engine::Templates::has(path)) engine::Templates::add(path, std::move(builder));
}

// The popup takes the new name only while it is active and enabled, the header whenever it exists,
// so either can be updated without the other.
void showDisplayName(const std::string& name) {
    if (PlayerInfo* profile = PlayerInfo::instance; profile && profile->isActiveAndEnabled())
        profile->updateDname(name);
    if (playerGUIPrf* header = playerGUIPrf::instance) header->updateDname(name);
}

// A reply that readOtherPlayer cannot turn into a player, or one that comes while no popup exists,
// changes nothing.
void showOtherPlayer(const engine::ParamObject& params) {
    const std::optional<M_Friend> player = readOtherPlayer(params);
    if (player && PlayerProfile::Instance) PlayerProfile::Instance->SetDataPlayer(*player);
}

}  // namespace

void registerProfileScreens() {
    addShared("Prefabs/C_HeroLH", &C_HeroLH::build);
    addShared("Prefabs/rewardPrf", &rewardPrf::build);
    engine::Templates::add("Prefabs/Profile/AvaPrf", &AvaPrf::build);
    engine::Templates::add("Prefabs/Profile/FramePrf", &FramePrf::build);
    engine::Templates::add("Prefabs/Profile/benefitPrf", &buildBenefitLine);
    engine::Templates::add("Prefabs/Profile/Rename", &Rename::build);
    engine::Templates::add("Prefabs/Profile/ChangeAva", &ChangeAva::build);
    engine::Templates::add("Prefabs/Profile/Honor", &Honor::build);
    engine::Templates::add("Prefabs/Profile/PlayerInfo", &PlayerInfo::build);
    engine::Templates::add("Prefabs/Profile/PlayerProfile", &PlayerProfile::build);

    // Taken by reference, so the assignments below change the shared callbacks and not a copy.
    HandleUserInfo::Screens& screens = HandleUserInfo::screens;
    screens.profileInfo = [](const engine::ParamObject& params) {
        if (PlayerInfo::instance) PlayerInfo::instance->setData(params);
    };
    screens.displayName = &showDisplayName;
    screens.avatarChange = &ChangeAva::onChangeReply;
    screens.otherPlayer = &showOtherPlayer;
    screens.honorStatus = &Honor::handleHonorStatus;
    // handleGetHonor takes no arguments, so the lambda only drops the reply to fit the callback's
    // signature.
    screens.honorClaimed = [](const engine::ParamObject&) { Honor::handleGetHonor(); };
}
