#include "battle/BattleStartup.h"

#include <utility>

#include "battle/BattleExtrasTemplate.h"
#include "battle/BattleSetupSendUtil.h"
#include "battle/BattleSetupUI.h"
#include "battle/BattleViewTemplate.h"
#include "battle/C_CandyEF.h"
#include "battle/C_Hero.h"
#include "battle/CanvasFx.h"
#include "battle/FightAnswerWatch.h"
#include "battle/FighterTemplate.h"
#include "battle/FightingHandle.h"
#include "battle/FightingHooks.h"
#include "battle/FightingUI.h"
#include "battle/PlayGame.h"
#include "battle/ResultViewTemplates.h"
#include "battle/RewardEndGame.h"
#include "battle/UIPlayManager.h"
#include "battle/animations/ShieldEffect.h"
#include "connection/ConnectionHooks.h"
#include "connection/GameHandleExtension.h"
#include "data/DataHooks.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "shell/UiManager.h"

namespace {

engine::Routine noScreenEffect() {
    co_return;
}

// The ultimate's cut-in on the battle screen's canvas; nothing to wait for without one.
engine::Routine ultimateCutIn(const M_Character& character) {
    if (CanvasFx* canvas = CanvasFx::instance) return canvas->_Ultimate(character);
    return noScreenEffect();
}

/// A lost connection gave the setup back; the re-login leaves it as the player left it.
bool setupGivenBack = false;

bool setupShown() {
    const BattleSetupUI* setup = BattleSetupUI::instance.get();
    return setup && setup->gameObject()->activeInHierarchy();
}

bool giveSetupBack() {
    UIPlayManager* versus = UIPlayManager::instance;
    if (!versus || !versus->waitingForJoin()) return false;
    versus->CancelVS();
    if (BattleSetupUI* setup = BattleSetupUI::instance.get()) setup->AllowStart();
    setupGivenBack = true;
    return true;
}

bool resumeFight() {
    if (std::exchange(setupGivenBack, false) && setupShown()) return true;
    if (ConnectionHooks::missionPuzzleOpen && ConnectionHooks::missionPuzzleOpen()) {
        // The mission's clock ran on; its report lost with the connection goes out again.
        if (FightAnswerWatch::waiting()) FightAnswerWatch::sendAgain();
        return true;
    }
    if (!ConnectionHooks::battleOnScreen || !ConnectionHooks::battleOnScreen() ||
        FightingHandle::isEndGame)
        return false;
    if (!FightingHooks::ask(FightingHooks::isReq, true)) return false;  // a replay asks nothing
    if (FightAnswerWatch::waiting()) FightAnswerWatch::sendAgain();
    return true;
}

}  // namespace

void registerBattleFeatures() {
    GameHandleExtension::registerHandler(ResponseHandler::FightingHandle,
                                         &FightingHandle::onMessage);
    ConnectionHooks::battleOnScreen = [] {
        const PlayGame* playback = PlayGame::instance;
        return playback && playback->gameObject()->activeInHierarchy();
    };
    PlayGame::initCandy = [](engine::GameObject& candy, engine::Vec3 from, engine::Vec3 to) {
        if (C_CandyEF* flight = candy.getComponent<C_CandyEF>())
            flight->Launch(from, to);
        else
            engine::log::error("candy template ", candy.name(), " has no C_CandyEF");
    };
    C_Hero::ultimateScreenEffect = &ultimateCutIn;
    C_Hero::createFx = &ShieldEffect::spawnCopy;
    // The tables are read when the first screen looks up a hero model, not at start-up.
    DataHooks::table().prepareHeroModels = &FighterTemplate::registerAll;
    BattleViewTemplate::registerAll();
    BattleExtrasTemplate::registerAll();
    ConnectionHooks::cancelFightRequest = &giveSetupBack;
    ConnectionHooks::resumeFight = &resumeFight;
    ConnectionHooks::quitFightOffline = [] {
        if (FightingUI* screen = FightingUI::instance) screen->QuitOffline();
    };
    // After a re-login on the setup or battle screen (the caller skips PVP_OFFLINE and ARENA).
    ConnectionHooks::requestLoadBattleSetupScene = [](const std::string& mode) {
        BattleSetupSendUtil::RequestLoadBattleSetupScene(mode);
    };
    FightingHooks::openBattleView = [] {
        UiManager* screens = UiManager::instance;
        const engine::GameObject* battle = screens ? screens->FightingP2.get() : nullptr;
        if (!battle || battle->activeInHierarchy()) return;
        // A fight asked for outside the setup view: its versus intro covers the join.
        screens->showBattleSetUp(true);
        if (UIPlayManager* versus = UIPlayManager::instance) versus->StartVS();
    };
    ResultViewTemplates::registerAll();
    FightingHooks::resultDispatchExists = [] { return RewardEndGame::instance != nullptr; };
    FightingHooks::setDataReward = [](const engine::ParamObject& end) {
        if (RewardEndGame* dispatch = RewardEndGame::instance) dispatch->SetDataReward(end);
    };
}
