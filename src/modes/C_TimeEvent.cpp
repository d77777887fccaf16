#include "modes/C_TimeEvent.h"

#include <cstdlib>
#include <string>

#include "data/C_Params.h"
#include "data/CacheManager.h"
#include "modes/dark_gate/BossRaid.h"
#include "modes/dark_gate/Expedition.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/C_TextTime.h"
#include "shell/GameManager.h"
#include "shell/ScenesManager.h"
#include "shell/UiBuild.h"
#include "shell/UiManager.h"
#include "shell/playerGUIPrf.h"

namespace {

using Kind = C_Enum::ID_DarkGate;
using Status = C_Enum::Status_DarkGate;
using Scene = C_Enum::ScenceName;

/// "#rrggbb" or "#rrggbbaa"; none for anything else.
std::optional<engine::Color> parseHtmlColor(std::string_view text) {
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text.front() != '#') return std::nullopt;
    const std::string digits(text.substr(1));
    char* end = nullptr;
    const unsigned long value = std::strtoul(digits.c_str(), &end, 16);
    if (end != digits.c_str() + digits.size()) return std::nullopt;
    const bool withAlpha = digits.size() == 8;
    const unsigned long rgb = withAlpha ? value >> 8 : value;
    const auto channel = [](unsigned long bits) {
        return static_cast<float>(bits & 0xff) / 255.0f;
    };
    return engine::Color{channel(rgb >> 16), channel(rgb >> 8), channel(rgb),
                         withAlpha ? channel(value) : 1.0f};
}

/// Reloads the home scene and opens the expedition screen on it again; the battle type is
/// reset at once.
void leaveRaid() {
    GameManager* manager = GameManager::instance;
    if (manager) {
        manager->showLoading(TypeLoading::LoadingIcon);
        manager->typeBattle = -1;
    }
    ScenesManager* scenes = ScenesManager::instance;
    DATA_FAIL_IF_VOID(!scenes, "no scene changer: the raid is left as it is");
    scenes->LoadSceneAsync("HomeGame", false, [] {
        if (playerGUIPrf::instance) playerGUIPrf::instance->showAdventure(true);
        if (UiManager::instance) UiManager::instance->showExpedition(true);
        if (GameManager::instance) GameManager::instance->hideLoading();
    });
}

void refreshRaidLabel() {
    if (BossRaid* raid = BossRaid::instance) {
        if (C_TextTime* label = raid->txtTimeE.get()) label->UpdateText();
    }
}

}  // namespace

bool C_TimeEvent::isCDT() const {
    return timeE.status == Status::Active ||
           (timeE.status == Status::Waitting && timeE.time.days() <= 0);
}

bool C_TimeEvent::isInRaidScene() {
    const BossRaid* raid = BossRaid::instance;
    if (!raid) return false;
    const Scene top = CacheManager::getCurrentScene();
    return (top == Scene::DarkRealm && raid->idAc == Kind::DarkRealm) ||
           (top == Scene::EndlessNight && raid->idAc == Kind::EndlessNight);
}

void C_TimeEvent::refreshLabels() {
    if (C_TextTime* label = txtTimeE.get()) label->UpdateText();
    refreshRaidLabel();
}

void C_TimeEvent::update(bool isUI) {
    if (C_TextTime* label = txtTimeE.get()) label->set(this);
    refreshLabels();
    KillTiming();
    const bool inRaid = isInRaidScene();
    if (isCDT()) {
        handle = engine::scheduler().start(
            _CountDown(), engine::Segment::Update,
            [self = engine::ObjRef<C_TimeEvent>(this)] { return self.alive(); });
        if (inRaid) BossRaid::instance->GetInfoTimeEvent();
    } else if (inRaid) {
        leaveRaid();
    }
    if (isUI) applyArtAndTitle();
    const auto known = C_Params::Color.find(timeE.mBoss->id);
    if (known != C_Params::Color.end()) {
        if (const auto parsed = parseHtmlColor(known->second)) {
            color = *parsed;
            if (engine::Text* title = txtTitle.get()) title->setColor(color);
        }
    }
    ui_build::setShown(pnlLock, timeE.status != Status::Active);
}

void C_TimeEvent::applyArtAndTitle() {
    ui_build::trySpriteWithId(image, "Sprites/Expeditions", "Ex_TE" + timeE.mBoss->id);
    if (timeE.id == Kind::DarkRealm)
        ui_build::setText(txtTitle, GameManager::Translate("LB_DarkRealm"));
    if (timeE.id == Kind::EndlessNight)
        ui_build::setText(txtTitle, GameManager::Translate("LB_EndlessNight"));
}

engine::Routine C_TimeEvent::_CountDown() {
    const engine::ObjRef<C_TimeEvent> self(this);
    if (C_TextTime* label = txtTimeE.get()) label->gameObject()->setActive(isCDT());
    while (C_TimeEvent* card = self.get()) {
        const TimeSpan left = card->timeE.time;
        if (left.totalSeconds() <= 0) co_return;
        const double step = left.days() >= 1 ? 3600.0 : left.hours() >= 1 ? 60.0 : 1.0;
        co_await engine::WaitForSeconds(static_cast<float>(step));
        card = self.get();
        if (!card) co_return;
        card->timeE.time = TimeSpan::fromSeconds(card->timeE.time.totalSeconds() - step);
        card->refreshLabels();
    }
}

void C_TimeEvent::OnCLick() {
    if (timeE.status == Status::Active && Expedition::instance)
        Expedition::instance->OpenBossRaid(timeE.id);
    refreshRaidLabel();
}

void C_TimeEvent::KillTiming() {
    handle.kill();
    handle = {};
}

void C_TimeEvent::OnDestroy() {
    KillTiming();
}
