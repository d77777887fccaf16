/*
 * Shows a hero's story with name, description, model and an optional reward. Awake takes the mode
 * and index from GameManager, Start uses them to find the hero kind and fills the widgets, and the
 * reward button sends a request for that hero. Start replaces `hero` with what it found, and the
 * later steps rely on it.
 */
#include "heroes/StoryHero.h"

#include "heroes/HeroAcademy.h"
#include "heroes/HeroModel.h"
#include "heroes/M_HeroCache.h"
#include "heroes/StorySendUtil.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "shell/GameManager.h"
#include "shell/TermText.h"
#include "shell/UiBuild.h"

namespace {

constexpr std::int32_t kModelSortingOrder = 5;

}  // namespace

// With a GameManager present, this overwrites any mode and index set earlier; without one they
// stay as they are.
void StoryHero::Awake() {
    if (const GameManager* manager = GameManager::instance) {
        status = manager->status;
        index = manager->indexHero;
    }
}

// Picks the hero kind by mode: library reads the manager's list by index, user looks up the owned
// hero's id, and any other mode keeps the `hero` already set on this component. Null means there
// is nothing to show.
std::shared_ptr<M_Hero> StoryHero::kindToShow() const {
    const GameManager* manager = GameManager::instance;
    if (status == C_Enum::status::library) {
        // The negative check must come before the cast to size_t, which would turn -1 into a huge
        // index.
        if (!manager || index < 0 || index >= static_cast<std::int32_t>(manager->heros.size()))
            return nullptr;
        return manager->heros[static_cast<std::size_t>(index)];
    }
    if (status == C_Enum::status::user) {
        // The owned hero on the detail screen: its kind from the hero table.
        const HeroAcademy* detail = HeroAcademy::instance;
        const auto& owned = detail ? detail->m_HeroCache : nullptr;
        const auto* kind = manager && owned ? manager->herosDic.find(owned->id) : nullptr;
        // The table lookup yields a pointer to the stored shared_ptr, hence the dereference.
        return kind ? *kind : nullptr;
    }
    return hero;
}

void StoryHero::Start() {
    hero = kindToShow();
    if (!hero) {
        engine::log::error("hero story: no hero kind to show (mode ", static_cast<int>(status),
                           ", index ", index, ")");
        ui_build::setShown(BoxReward, false);
        return;
    }
    ui_build::setText(nameHero, hero->name);
    TermText::show(elementHero, hero->description);
    // The reward box appears only for a positive amount; onTouchReward tests the same condition
    // again before sending.
    const bool reward = hero->bnStory > 0;
    ui_build::setShown(BoxReward, reward);
    if (reward) ui_build::setText(numbReward, std::to_string(hero->bnStory));
    const GameManager* manager = GameManager::instance;
    // Stories are keyed by "T" plus the hero id. If there is no entry, the story text is left as
    // built.
    const auto* story = manager ? manager->storiesHero.find("T" + hero->id) : nullptr;
    if (story && *story) ui_build::setText(storyHero, (*story)->des);
    LoadAnim();
}

void StoryHero::LoadAnim() {
    if (!hero) return;
    // If no model could be placed, the holder is emptied so that no earlier model remains.
    if (!hero_model::place(posHeroST.get(), kModelFolder, "H" + hero->id, kModelSortingOrder))
        QuickFunction::removeAllChildren(posHeroST.get());
}

void StoryHero::onTouchReward() {
    if (!hero || hero->bnStory <= 0) return;
    StorySendUtil::sendRequestGetRewardInStory(hero->id);
    // Hidden right after sending, without waiting for an answer, so a second tap cannot repeat the
    // request.
    ui_build::setShown(BoxReward, false);
}

engine::GameObject* StoryHero::build(const engine::Template&) {
    using ui_build::at;
    engine::GameObject* root = ui_build::sizedRoot("StoryHero", {560.0f, 560.0f});
    ui_build::panel(root->transform(), "Back", {}, {0.08f, 0.08f, 0.14f, 0.97f});
    auto* panel = root->addComponent<StoryHero>();
    engine::Transform* area = root->transform();
    panel->nameHero = ui_build::label(area, "NameHero", at({0.5f, 1.0f}, {0, -36}, {500, 44}), 30);
    panel->elementHero =
        ui_build::label(area, "ElementHero", at({0.5f, 1.0f}, {0, -76}, {500, 30}), 20);
    panel->posHeroST = ui_build::child(area, "PosHeroST", at({0.5f, 1.0f}, {0, -190}, {240, 180}));
    panel->storyHero =
        ui_build::label(area, "StoryHero", at({0.5f, 1.0f}, {0, -360}, {500, 140}), 20);
    engine::Button* reward = ui_build::termButton(
        area, "BoxReward", at({0.5f, 0.0f}, {0, 60}, {260, 70}), "LB_StoryReward");
    panel->numbReward = ui_build::label(reward->transform(), "NumbReward",
                                        at({1.0f, 0.5f}, {-30, 0}, {60, 40}), 24);
    // The box is the reward button itself, so hiding it also removes the amount label and the tap
    // target.
    panel->BoxReward = reward->gameObject();
    const engine::ObjRef<StoryHero> self = panel;
    reward->onClick().add([self] {
        if (StoryHero* shown = self.get()) shown->onTouchReward();
    });
    ui_build::termButton(area, "BtnClose", at({1.0f, 1.0f}, {-40, -36}, {56, 50}), "X")
        ->onClick()
        .add([self] {
            // Closing destroys the whole panel instead of hiding it. Both handlers hold an ObjRef
            // and do nothing if it yields null.
            if (StoryHero* shown = self.get()) engine::Destroy(shown->gameObject());
        });
    return root;
}
