/*
 * Shows the attempt history by reusing pooled rows, one per record in the order given. The list
 * routine binds the pool on first use, starts a fill for each row, releases the surplus, then
 * waits a frame before it scrolls and sets the title. Rows take the event kind from the open raid
 * screen, while the title uses the kind passed in.
 */
#include "modes/dark_gate/C_LstHistory.h"

#include "data/C_Util.h"
#include "modes/dark_gate/BossRaid.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scheduler.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"

engine::Routine C_History::_set(M_History record) {
    fill(record);
    co_return;
}

void C_History::fill(const M_History& record) {
    ui_build::setText(txtTime, C_Util::ConvertFromTimestampLocal(record.time, kTimePattern));
    if (const BossRaid* raid = BossRaid::instance) {
        const bool realm = raid->idAc == C_Enum::ID_DarkGate::DarkRealm;
        const bool night = raid->idAc == C_Enum::ID_DarkGate::EndlessNight;
        // For another kind, or without a raid screen, both labels stay as they are.
        if (realm || night) {
            ui_build::setShown(totalDamage, realm);
            ui_build::setShown(totalDeath, night);
        }
    }
    ui_build::setText(txtPoint, C_Util::formatMoneyByText(record.point));
}

engine::Routine C_LstHistory::_set(C_Enum::ID_DarkGate kind, std::vector<M_History> records) {
    if (!PO.IsValid()) {
        engine::GameObject* parent = content.get();
        PO.Set(prb, parent ? parent->transform() : nullptr);
    }
    const int count = static_cast<int>(records.size());
    for (int i = 0; i < count; ++i) {
        if (C_History* row = PO.Get(i, count))
            engine::scheduler().start(row->_set(records[static_cast<std::size_t>(i)]));
    }
    PO.Release(count);
    // The list can be destroyed during the frame's wait, so after it the code goes through this
    // reference and never through this.
    const engine::ObjRef<C_LstHistory> self(this);
    co_await engine::NextFrame();
    C_LstHistory* list = self.get();
    if (!list) co_return;
    list->scrollToStart();
    if (kind == C_Enum::ID_DarkGate::EndlessNight)
        ui_build::setText(list->txtTitle, GameManager::Translate("LB_EndlessNight"));
    if (kind == C_Enum::ID_DarkGate::DarkRealm)
        ui_build::setText(list->txtTitle, GameManager::Translate("LB_DarkRealm"));
}

void C_LstHistory::OnEnable() {
    scrollToStart();
}

void C_LstHistory::scrollToStart() const {
    if (engine::ScrollRect* view = sc.get()) view->setHorizontalNormalizedPosition(0.0f);
}
