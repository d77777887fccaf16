/*
 * Requests the guild's applications when the dialog is enabled and shows a list of them as rows.
 * Rows are created on demand, kept in lstMembersRequire and matched to applicants by index, so a
 * shorter list hides rows instead of destroying them. Each row keeps a copy of its applicant and
 * sends the answer itself.
 */
#include "social/DialogApplications.h"

#include "connection/AvaPrf.h"
#include "data/C_Util.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "shell/UiBuild.h"
#include "social/GuildSendUtil.h"

void UserRequireGuild::SetData(const M_MemberInGuild& applicant) {
    member = applicant;
    ui_build::setText(nameMemb, applicant.name);
    ui_build::setText(power, C_Util::formatNumberDot(static_cast<double>(applicant.power)));
    if (AvaPrf* face = avatar.get()) {
        face->setData(applicant.avarId);
        face->SetLevelGuild(applicant.level);
    }
}

void UserRequireGuild::answer(bool choice) {
    GuildSendUtil::RequestAccpetUsers(member.id, choice, false);
    // The row disappears at once, without waiting for a reply. It is only deactivated, so SetData
    // can fill it again.
    gameObject()->setActive(false);
}

void UserRequireGuild::OnTouchAccept() {
    answer(true);
}

void UserRequireGuild::OnTouchCancel() {
    answer(false);
}

void DialogApplications::OnEnable() {
    GuildSendUtil::RequestListAppli();
}

void DialogApplications::SetData(const std::vector<M_MemberInGuild>& applicants) {
    engine::GameObject* content = nodeContent.get();
    for (std::size_t i = 0; i < applicants.size(); ++i) {
        // A slot can exist and still yield no row; the new row then goes into the same slot, which
        // keeps the index in step with the applicant.
        UserRequireGuild* row = i < lstMembersRequire.size() ? lstMembersRequire[i].get() : nullptr;
        if (!row && content) {
            engine::GameObject* made = engine::Instantiate(userRequestPrf, content->transform());
            row = made ? made->getComponent<UserRequireGuild>() : nullptr;
            if (!row) continue;
            if (i < lstMembersRequire.size())
                lstMembersRequire[i] = row;
            else
                lstMembersRequire.emplace_back(row);
        }
        if (!row) continue;
        row->SetDelegate(this);
        row->SetData(applicants[i]);
        // A reused row may have been hidden by answer or by an earlier, shorter list.
        row->gameObject()->setActive(true);
    }
    for (std::size_t i = applicants.size(); i < lstMembersRequire.size(); ++i)
        ui_build::setShown(lstMembersRequire[i], false);
    if (engine::ScrollRect* list = sc.get()) list->setVerticalNormalizedPosition(1.0f);
    ui_build::setShown(nodeNoResult, applicants.empty());
}
