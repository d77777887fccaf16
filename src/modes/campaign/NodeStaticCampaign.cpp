/*
 * Runs the idle-loot corner of the campaign map. Awake publishes the node through
 * HandleAdventure::campaign, a set of callbacks that open the idle-loot box, pass a claim on to
 * it, read or set the pending flag and start the fly-out. Independently of that, Update advances
 * the idle time kept in GameManager and switches the chest's trigger when the time reaches another
 * stage.
 */
#include "modes/campaign/NodeStaticCampaign.h"

#include "modes/AFKBox.h"
#include "modes/AdventureSendUtil.h"
#include "modes/CampaignUI.h"
#include "modes/HandleAdventure.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "shell/Bezier.h"
#include "shell/GameManager.h"
#include "shell/playerGUIPrf.h"

NodeStaticCampaign* NodeStaticCampaign::instance = nullptr;

void NodeStaticCampaign::Awake() {
    instance = this;
    // The idle-loot replies reach the map through the adventure handler's host hooks.
    const engine::ObjRef<NodeStaticCampaign> self = this;
    HandleAdventure::CampaignHost& host = HandleAdventure::campaign;
    // Each hook resolves the handle again when called, because the static host can outlive this
    // node. A node that is gone reads as inactive and without pending loot.
    host.isActive = [self] {
        const NodeStaticCampaign* node = self.get();
        return node && node->gameObject()->activeInHierarchy();
    };
    host.openAkfbox = [self](std::int32_t time, std::int32_t area, std::int32_t station,
                             const std::vector<M_ItemRes>& loot, std::int32_t timeMax) {
        if (NodeStaticCampaign* node = self.get())
            node->openAkfbox(time, area, station, loot, timeMax);
    };
    host.HandleAfk = [self] {
        if (NodeStaticCampaign* node = self.get()) node->HandleAfk();
    };
    host.isAnim = [self] {
        const NodeStaticCampaign* node = self.get();
        return node && node->is_anim;
    };
    host.setAnim = [self](bool pending) {
        if (NodeStaticCampaign* node = self.get()) node->is_anim = pending;
    };
    host.playBezier = [self] {
        if (NodeStaticCampaign* node = self.get()) node->playBezier();
    };
    host.SetDataFastReward = [](const engine::ParamObject& answer) {
        if (CampaignUI::instance) CampaignUI::instance->SetDataFastReward(answer);
    };
}

void NodeStaticCampaign::OnDestroy() {
    // A newer node has already put its own hooks in the host, so an older one being destroyed must
    // leave both `instance` and the host alone.
    if (instance != this) return;
    instance = nullptr;
    HandleAdventure::campaign = {};
}

void NodeStaticCampaign::Update() {
    GameManager* manager = GameManager::instance;
    if (!manager) return;
    float& afkTime = manager->m_User.afkTime;
    // At -1 or below the count stands still and the chest keeps its trigger. Above that, the
    // reference makes the addition land in the shared user record, and the cast drops the
    // fraction: 7199.9 is passed on as 7199.
    if (afkTime <= -1.0f) return;
    afkTime += engine::Time::deltaTime();
    checkAfkTime(static_cast<std::int32_t>(afkTime));
}

void NodeStaticCampaign::checkAfkTime(std::int32_t seconds) {
    const std::string_view trigger = playerGUIPrf::chestTrigger(seconds);
    // This runs every frame, so the animator is touched only when the stage changes.
    if (trigger == shownTrigger_) return;
    if (engine::Animator* animator = afkBox.get()) {
        // The old trigger is cleared first, so that one still pending cannot fire after the new
        // one. An empty name means that none was set yet.
        if (!shownTrigger_.empty()) animator->ResetTrigger(shownTrigger_);
        animator->SetTrigger(trigger);
    }
    // Only a view is kept, so the text returned by chestTrigger has to outlive this call.
    shownTrigger_ = trigger;
}

void NodeStaticCampaign::OnDisable() {
    // A flight object may already be gone; its handle then gives null and is just dropped.
    for (const auto& kept : lstBezierPrf) {
        if (engine::GameObject* object = kept.get()) engine::Destroy(object);
    }
    lstBezierPrf.clear();
}

void NodeStaticCampaign::openAkfbox(std::int32_t time, std::int32_t area, std::int32_t station,
                                    const std::vector<M_ItemRes>& listReward,
                                    std::int32_t time_max) {
    engine::GameObject* popup = AFKPopUp.get();
    if (!popup) return;
    popup->setActive(true);
    if (AFKBox* box = popup->getComponentInChildren<AFKBox>(true))
        box->setData(time, area, station, listReward, time_max);
}

void NodeStaticCampaign::HandleAfk() {
    // Unlike openAkfbox, this does not activate the popup.
    AFKBox* box = AFKPopUp.get() ? AFKPopUp->getComponentInChildren<AFKBox>(true) : nullptr;
    if (box) box->handleAfk();
}

void NodeStaticCampaign::FastRewardBtn() {
    if (engine::GameObject* popup = fastRewardPopUp.get()) popup->setActive(true);
}

void NodeStaticCampaign::GetAfk() {
    AdventureSendUtil::RequestGetAfkTime();
}

void NodeStaticCampaign::sendrequestAFKInfo() {
    AdventureSendUtil::RequestAfkTimeInfo();
}

void NodeStaticCampaign::playBezier() {
    if (Bezier* effect = bezierNode.get()) effect->bezierAnim();
}

void NodeStaticCampaign::setBezierObj(engine::GameObject* prf, std::int32_t posType) {
    if (!prf) {
        engine::log::error("campaign fly-out: no icon for slot ", posType);
        return;
    }
    lstBezierPrf.emplace_back(prf);
}
