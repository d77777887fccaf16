/*
 * Turns the guild screen's member records into rows and carries the chosen member back to one
 * office slot. SetPos has to run before SetData, because each row receives the office and slot
 * index while it is built. The administration dialog must be known by then too, since rows made
 * without it get no callback.
 */
#include "social/DialogChooseOfficer.h"

#include "data/QuickFunction.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "social/DialogGuildAdmin.h"
#include "social/GuildOffices.h"
#include "social/GuildUI.h"
#include "social/ManagementInGuild.h"
#include "social/UserChooseOfficer.h"

void DialogChooseOfficer::SetPos(std::int32_t office, std::int32_t slot) {
    pos = office;
    idx = slot;
}

void DialogChooseOfficer::SetDelegate(DialogGuildAdmin* admin) {
    parent = admin;
}

void DialogChooseOfficer::SetData() {
    QuickFunction::removeAllChildren(nodeContent.get());
    GuildUI* screen = GuildUI::instance;
    engine::GameObject* content = nodeContent.get();
    if (!screen || !content) return;
    // The row callbacks capture this reference instead of a bare this, and test it before calling
    // OnChosen.
    const engine::ObjRef<DialogChooseOfficer> self(this);
    for (const M_MemberInGuild& member : screen->m_curtGuild.members) {
        engine::GameObject* made = engine::Instantiate(userChooseOfficer, content->transform());
        auto* row = made ? made->getComponent<UserChooseOfficer>() : nullptr;
        if (!row) continue;
        row->SetPos(pos, idx);
        row->SetData(member);
        if (parent.get())
            row->SetCallback([self](const M_MemberInGuild& chosen) {
                if (DialogChooseOfficer* chooser = self.get()) chooser->OnChosen(chosen);
            });
    }
}

void DialogChooseOfficer::OnChosen(const M_MemberInGuild& member) {
    engine::log::debug("officer chosen: ", member.id, " for office ", pos, " slot ", idx);
    DialogGuildAdmin* admin = parent.get();
    if (admin) {
        ManagementInGuild* slot = nullptr;
        // The viceroy has a single slot, so idx is ignored. Leaders are found by idx; the default
        // -1 or an index past the list leaves slot null, and the choice then just closes both
        // dialogs.
        if (pos == guild_offices::kViceroy)
            slot = admin->itemViceroy.get();
        else if (idx >= 0 && static_cast<std::size_t>(idx) < admin->listLeader.size())
            slot = admin->listLeader[static_cast<std::size_t>(idx)].get();
        if (slot) slot->SetData(member);
    }
    gameObject()->setActive(false);
    if (admin) admin->HideDialogAdmin();
}
