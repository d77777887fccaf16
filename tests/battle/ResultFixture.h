#pragma once
// A fresh engine with the game manager, the playback engine (its fighters built by their kinds'
// fighter templates on the playback's anchors), hero kinds with portraits, and the result canvas
// built from its template: the result screen, the banners, the dark-gate panel and the statistics
// panel.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/BoxStatistical.h"
#include "battle/C_CompleteBR.h"
#include "battle/C_Sage.h"
#include "battle/FighterTemplate.h"
#include "battle/I_HeroControl.h"
#include "battle/PlayGame.h"
#include "battle/PlayGameTemplate.h"
#include "battle/ResultHooks.h"
#include "battle/ResultViewTemplates.h"
#include "battle/RewardEndGame.h"
#include "battle/SR_Scene.h"
#include "battle/animations/FighterScriptSettings.h"
#include "data/CacheManager.h"
#include "heroes/M_Hero.h"
#include "heroes/M_Sage.h"
#include "items/M_ItemSpecial.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/media/MediaContent.h"
#include "platform/net/ParamObject.h"
#include "platform/ui/SpriteCatalog.h"
#include "shell/CellTemplates.h"
#include "shell/GameManager.h"
#include "support/EngineHarness.h"

namespace result_test {

class ResultFixture : public ::testing::Test {
protected:
    /// Hero kinds of the configuration; each has a portrait sprite and so an anchor.
    static constexpr const char* kKinds[] = {"T1001", "T1002", "T1003", "T1004"};

    void SetUp() override {
        manager = engine::GameObject::create("GameManager")->addComponent<GameManager>();
        for (const char* kind : kKinds) {
            auto hero = std::make_shared<M_Hero>();
            hero->id = kind;
            manager->herosDic.add(kind, hero);
            defineSprite(std::string("Sprites/Hero/") + kind);
        }
        auto special = std::make_shared<M_ItemSpecial>();
        special->id = "SPI1001";
        special->isUsing = true;
        manager->ConfigItemSpecialDic.add("SPI1001", special);
        CacheManager::SPItems.Init();
        CacheManager::Fragments.Init();
        CacheManager::Equips.Init();
        registerCellTemplates();
        ResultViewTemplates::registerAll();
        engine::media::setContentFolder(QUORLITH_SOURCE_DIR "/content");
        FighterScriptSettings::reset();
        FighterTemplate::registerAll();  // the kinds of the tables above, and the fallback
        battleRoot = engine::GameObject::create("FightingP2");
        playback = buildPlayGame(*battleRoot)->getComponent<PlayGame>();
        engine::GameObject* canvas =
            engine::Instantiate(RewardEndGame::kTemplate, battleRoot->transform());
        dispatch = canvas->getComponent<RewardEndGame>();
        screen = dispatch->SR.get();
        panel = dispatch->CompleteBR.get();
        statistics = dispatch->NodeStatistical->getComponent<BoxStatistical>();
    }

    void TearDown() override {
        ResultHooks::clear();
        CacheManager::Clear();
        FighterScriptSettings::reset();
        engine::media::setContentFolder("content");
    }

    static void defineSprite(const std::string& path) {
        engine::SpriteInfo info;
        info.width = 4;
        info.height = 4;
        engine::SpriteCatalog::define(path, info);
    }

    void setMode(C_Enum::ETeamType mode) { manager->typeBattle = static_cast<std::int32_t>(mode); }

    /// A hero fighter of kind `kind` under `actor`, on side `team`, built as the playback
    /// builds it: its kind's template, or the fallback kind's when the kind has none.
    I_HeroControl* addHero(const std::string& actor, const std::string& kind, int team,
                           bool dead = false) {
        const PlayGame::Anchors& side = team == 0 ? playback->posL : playback->posR;
        engine::GameObject* anchor = side[slot_++ % side.size()].get();
        EXPECT_NE(anchor, nullptr);
        const std::string path = std::string(FighterTemplate::kFolder) + "/" + kind;
        engine::GameObject* object =
            engine::Instantiate(engine::Templates::has(path) ? path : PlayGame::kFallbackHero,
                                anchor ? anchor->transform() : nullptr);
        I_HeroControl* hero = object ? object->getComponent<I_HeroControl>() : nullptr;
        EXPECT_NE(hero, nullptr) << kind << " has no fighter view";
        if (!hero) return nullptr;
        M_Character record;
        record.isEx = true;
        record.actor_id = actor;
        record.id = kind;
        record.team = team;
        record.max_hp = record.current_hp = 1000;
        hero->SetCharater(record, true, true);
        hero->isDie = dead;
        playback->Objs[actor] = PlayGame::ViewRef(dynamic_cast<engine::Behaviour*>(hero));
        return hero;
    }

    /// A sage or celestial fighter under `actor`.
    C_Sage* addSage(const std::string& actor, C_Enum::CharacterType type, int team) {
        auto* sage = engine::GameObject::create(actor)->addComponent<C_Sage>();
        sage->sage.actor_id = actor;
        sage->sage.type = type;
        sage->sage.team = team;
        playback->Objs[actor] = sage;
        return sage;
    }

    static engine::ParamObject json(std::string_view text) {
        std::string error;
        auto parsed = engine::ParamObject::fromAnnotatedJson(text, &error);
        EXPECT_TRUE(parsed) << error;
        return parsed ? std::move(*parsed) : engine::ParamObject{};
    }

    /// The "statistical" array of an end-of-fight text.
    static engine::ParamArray statisticsOf(std::string_view text) {
        const engine::ParamObject end = json(text);
        const engine::ParamArray* entries = end.tryGetArray("statistical");
        EXPECT_NE(entries, nullptr);
        return entries ? *entries : engine::ParamArray{};
    }

    static bool shown(const engine::ObjRef<engine::GameObject>& object) {
        return object.get() && object.get()->activeSelf();
    }

    /// The children of a container not flagged for destruction.
    static std::vector<engine::GameObject*> liveChildren(
        const engine::ObjRef<engine::GameObject>& box) {
        std::vector<engine::GameObject*> live;
        if (!box.get()) return live;
        for (engine::Transform* child : box->transform()->children())
            if (!child->gameObject()->isDestroyFlagged()) live.push_back(child->gameObject());
        return live;
    }

    /// The portrait anchor shown, "" when none is.
    std::string shownPortrait() const {
        for (const ID2Pos& anchor : screen->dicPosHero)
            if (anchor.pos.get() && anchor.pos->gameObject()->activeSelf()) return anchor.id;
        return {};
    }

    testing_support::EngineHarness engine;
    GameManager* manager = nullptr;
    engine::GameObject* battleRoot = nullptr;
    PlayGame* playback = nullptr;
    RewardEndGame* dispatch = nullptr;
    SR_Scene* screen = nullptr;
    C_CompleteBR* panel = nullptr;
    BoxStatistical* statistics = nullptr;

private:
    std::size_t slot_ = 0;
};

}  // namespace result_test
