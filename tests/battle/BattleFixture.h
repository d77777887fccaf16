#pragma once
// A fresh engine with the game manager, the play view's PlayGame (built by its template) and a
// stand-in battle screen filling the battle hooks: a live fight whose board's move has been
// shown, with a recording, a result dispatch and a board that records what it is given.
// Fighters come from templates of scripted fighters that write what they do into one trace.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/C_HeroStandIn.h"
#include "battle/FightAnswerWatch.h"
#include "battle/FightingHandle.h"
#include "battle/FightingHooks.h"
#include "battle/I_SageControl.h"
#include "battle/PlayGame.h"
#include "battle/PlayGameTemplate.h"
#include "battle/ReplayFighting.h"
#include "heroes/M_Sage.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/net/ParamObject.h"
#include "shell/GameManager.h"
#include "support/EngineHarness.h"

namespace battle_test {

/// Everything the scripted views and the stand-in screen did, in order, with the game time.
struct TraceLine {
    std::string what;
    double time = 0.0;
};
inline std::vector<TraceLine>& traceLines() {
    static std::vector<TraceLine> lines;
    return lines;
}
inline void note(std::string what) {
    traceLines().push_back({std::move(what), engine::Time::time()});
}
/// The trace without its times.
inline std::vector<std::string> trace() {
    std::vector<std::string> lines;
    for (const TraceLine& line : traceLines()) lines.push_back(line.what);
    return lines;
}

/// A hero view that writes its skills, reactions and shields into the trace. It builds on the
/// bare fighter view, not a fighter template: the trace must show the playback's own calls in
/// their order, and a templated fighter answers each call with animations and routines of its
/// own whose timing would mix into it.
class ScriptedFighter : public C_HeroStandIn {
public:
    bool landsHits = true;  // false: its animations reach no target, as an empty body does

    void Play(const engine::ParamValue& par, bool isMiss, bool isSkill,
              const engine::ParamObject* extra) override {
        const std::int32_t* animation = par.getIf<std::int32_t>();
        note(record.actor_id + " plays " + std::to_string(animation ? *animation : -1) +
             (isMiss ? " missing" : ""));
        if (landsHits) C_HeroStandIn::Play(par, isMiss, isSkill, extra);
    }
    void _Beaten(bool isBuff, bool isTank) override {
        note(record.actor_id + (isBuff ? " buffed" : isHit ? " hit" : " dodges"));
        C_HeroStandIn::_Beaten(isBuff, isTank);
    }
    void Tanked() override {
        note(record.actor_id + " shields");
        C_HeroStandIn::Tanked();
    }
};

/// A sage panel that counts the energy its active skills get.
class ScriptedSage : public engine::Behaviour, public I_SageControl {
public:
    std::string actorId;
    C_Enum::CharacterType kind = C_Enum::CharacterType::Sage;
    std::int32_t activeEnergy = 0;
    std::vector<std::string> played;

    void Play(const engine::ParamValue& par, bool, bool, const engine::ParamObject*) override {
        const std::string* skill = par.getIf<std::string>();
        played.push_back(skill ? *skill : "?");
    }
    void ChangeEp() override {}
    void PushChangeEp(const M_Prop&) override {}
    bool IsPlay() override { return true; }
    engine::GameObject* GetPosSkill() override { return gameObject(); }
    engine::GameObject* GetGameObject() override { return gameObject(); }
    engine::GameObject* GetAnimObj() override { return gameObject(); }
    void ChangeEp(std::int32_t) override {}
    C_Enum::CharacterType type() const override { return kind; }
    void set(const M_Sage& sage) override {
        actorId = sage.actor_id;
        kind = sage.type;
    }
    void Clear() override { activeEnergy = 0; }
    bool CheckSkill(const engine::ParamValue&) override { return true; }
    void ChangeEpAs(std::int32_t value, std::int32_t) override { activeEnergy += value; }
    engine::GameObject* GetASObj(std::int32_t) override { return gameObject(); }
};

/// The battle screen, board and result dispatch, as far as the hooks reach them.
struct ScreenStandIn {
    bool isReq = true;
    bool isReplay = false;
    bool isRunActions = true;
    bool isChangeTurn = false;
    bool boardShown = false;
    ReplayFighting recording;
    std::vector<std::vector<std::int32_t>> laidOut;
    std::vector<std::int32_t> turns;
    int changeTurns = 0;
    std::vector<engine::ParamObject> results;
    std::vector<double> resultTimes;
    PuzzleGamePlay::BoardPuzzle::ModePlay mode = PuzzleGamePlay::BoardPuzzle::ModePlay::NORMAL;

    void install() {
        FightingHooks::screenExists = [] { return true; };
        FightingHooks::isReq = [this] { return isReq; };
        FightingHooks::isReplay = [this] { return isReplay; };
        FightingHooks::isRunActions = [this] { return isRunActions; };
        FightingHooks::isChangeTurn = [this] { return isChangeTurn; };
        FightingHooks::setChangeTurn = [this](bool value) { isChangeTurn = value; };
        FightingHooks::boardShown = [this] { return boardShown; };
        FightingHooks::showBoard = [this](bool show) { boardShown = show; };
        FightingHooks::updateTurn = [this](std::int32_t turn) { turns.push_back(turn); };
        FightingHooks::changeTurnPuzzle = [this] {
            ++changeTurns;
            note("next turn");
        };
        FightingHooks::recording = [this] { return &recording; };
        FightingHooks::boardMode = [this] { return mode; };
        FightingHooks::layOutBoard = [this](std::span<const std::int32_t> board,
                                            PuzzleGamePlay::BoardPuzzle::ModePlay) {
            laidOut.emplace_back(board.begin(), board.end());
            note("board laid out");
        };
        FightingHooks::resultDispatchExists = [] { return true; };
        FightingHooks::setDataReward = [this](const engine::ParamObject& end) {
            results.push_back(end);
            resultTimes.push_back(engine::Time::time());
            note("result");
        };
    }
};

/// Registers "Prefabs/Hero/<id>" as a scripted fighter.
inline void registerScriptedFighter(const std::string& id) {
    engine::Templates::add("Prefabs/Hero/" + id, [id](const engine::Template&) {
        engine::GameObject* object = engine::GameObject::create(id);
        object->addComponent<ScriptedFighter>();
        return object;
    });
}

class BattleFixture : public ::testing::Test {
protected:
    void SetUp() override {
        traceLines().clear();
        manager = engine::GameObject::create("GameManager")->addComponent<GameManager>();
        screen.install();
        engine::GameObject* root = engine::GameObject::create("FightingP2");
        playGameObject = buildPlayGame(*root);
        playback = playGameObject->getComponent<PlayGame>();
        FightingHandle::isEndGame = false;
        FightingHandle::initPz = false;
    }

    void TearDown() override {
        FightAnswerWatch::forget();
        FightingHooks::clear();
        traceLines().clear();
    }

    static void registerFighter(const std::string& id) { registerScriptedFighter(id); }

    /// A sage panel set as the player's sage view.
    ScriptedSage* addPlayerSage() {
        auto* sage = engine::GameObject::create("SageL")->addComponent<ScriptedSage>();
        playback->sageLObj = sage;
        return sage;
    }

    /// Frames until done() holds or `seconds` of game time have passed.
    template <class Done>
    bool runUntil(Done done, double seconds = 30.0) {
        const double giveUp = engine::Time::time() + seconds;
        while (!done()) {
            if (engine::Time::time() > giveUp) return false;
            engine.step();
        }
        return true;
    }

    static engine::ParamObject json(std::string_view text) {
        std::string error;
        auto parsed = engine::ParamObject::fromAnnotatedJson(text, &error);
        EXPECT_TRUE(parsed) << error;
        return parsed ? std::move(*parsed) : engine::ParamObject{};
    }

    testing_support::EngineHarness engine;
    GameManager* manager = nullptr;
    ScreenStandIn screen;
    engine::GameObject* playGameObject = nullptr;
    PlayGame* playback = nullptr;
};

}  // namespace battle_test
