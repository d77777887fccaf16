/*
 * Fills one row of the officer chooser and sends the choice when it is tapped. SetPos, SetData and
 * the callback must be set before the tap, since OnTouchChoose reads all three.
 */
#include "social/UserChooseOfficer.h"

#include <utility>

#include "connection/AvaPrf.h"
#include "data/C_Util.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/UiBuild.h"
#include "social/GuildOffices.h"
#include "social/GuildSendUtil.h"
#include "social/GuildUI.h"

void UserChooseOfficer::SetPos(std::int32_t office, std::int32_t slot) {
    pos = office;
    idx = slot;
}

void UserChooseOfficer::SetData(const M_MemberInGuild& member) {
    currMemb = member;
    ui_build::setText(nameMemb, member.name);
    ui_build::setShown(icMale, member.sex == 0);
    ui_build::setShown(icFemale, member.sex == 1);
    ui_build::setText(power, C_Util::formatNumberDot(static_cast<double>(member.power)));
    // Both flags are cleared first, so a refilled row keeps none from its last member. A master
    // shares the viceroy flag, and the leader flag replaces it when both apply.
    ui_build::setShown(imgFlagViceroy, false);
    ui_build::setShown(imgFlagLeader, false);
    if (member.isMaster || member.isViceroy) ui_build::setShown(imgFlagViceroy, true);
    if (member.isLeader) {
        ui_build::setShown(imgFlagViceroy, false);
        ui_build::setShown(imgFlagLeader, true);
    }
    ui_build::setShown(btnChoose, !member.isMaster);
    if (AvaPrf* face = avatar.get()) {
        face->setData(member.avarId);
        face->SetLevel(member.level);
        face->SetFrameAva(member.frame);
    }
}

void UserChooseOfficer::OnTouchChoose() {
    // Stays 0 when there is no guild screen to look up the present holder.
    std::int64_t holder = 0;
    if (GuildUI::instance)
        holder = guild_offices::currentHolder(GuildUI::instance->m_curtGuild, pos, idx);
    GuildSendUtil::RequestChangeOfficeGuild(std::to_string(pos), currMemb.id, holder);
    if (engine::Button* choose = btnChoose.get()) choose->setInteractable(false);
    // The callback is emptied before it runs, so a second call cannot report the choice again.
    if (Callback chosen = std::exchange(callback, {})) chosen(currMemb);
}
