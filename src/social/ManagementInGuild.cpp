/*
 * Switches one office slot between its empty look and its holder. Each enabling resets it to
 * empty, so SetData has to come after the slot is active. IsViceroy and IsLeader set the title and
 * the pair `pos` and `idx`, which both buttons pass on to the officer chooser.
 */
#include "social/ManagementInGuild.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/TermText.h"
#include "shell/UiBuild.h"
#include "social/DialogGuildAdmin.h"
#include "social/GuildOffices.h"
#include "social/GuildUI.h"

void ManagementInGuild::OnEnable() {
    showEmpty();
}

// Changes only what is shown; `crMemb`, `pos` and `idx` keep their values.
void ManagementInGuild::showEmpty() {
    ui_build::setShown(imgEmpty, true);
    ui_build::setShown(avarMember, false);
    ui_build::setShown(btnChoose, true);
    ui_build::setShown(btnChange, false);
}

void ManagementInGuild::IsViceroy() {
    TermText::show(txtPosition, "LB_Viceroy");
    ui_build::setShown(imgViceroy, true);
    ui_build::setShown(imgLeader, false);
    pos = guild_offices::kViceroy;
    idx = 0;
}

void ManagementInGuild::IsLeader(std::int32_t index) {
    TermText::show(txtPosition, "LB_Leader");
    ui_build::setShown(imgLeader, true);
    ui_build::setShown(imgViceroy, false);
    pos = guild_offices::kLeader;
    idx = index;
}

void ManagementInGuild::SetData(const M_MemberInGuild& member) {
    crMemb = member;
    ui_build::setText(nameMemb, member.name);
    ui_build::setShown(imgEmpty, false);
    ui_build::setShown(avarMember, true);
    // The sprite's name is "at" followed by the avatar id: id "3" gives "at3".
    ui_build::trySpriteWithId(avarMember, "Sprites/Avatar", "at" + member.avarId);
    ui_build::setShown(btnChoose, false);
    ui_build::setShown(btnChange, true);
}

void ManagementInGuild::openChooser() const {
    DialogGuildAdmin* admin = parent.get();
    // The instance is tested before isLeader is asked; if one condition fails, the tap does
    // nothing.
    if (!GuildUI::instance || !admin || !GuildUI::isLeader()) return;
    admin->ShowDialogOfficer(pos, idx);
}

void ManagementInGuild::OnTouchChoose() {
    openChooser();
}

void ManagementInGuild::OnTouchChange() {
    openChooser();
}
