#include "battle/PlayGameTemplate.h"

#include <string>

#include "battle/FighterPanelTemplate.h"
#include "battle/PlayGame.h"
#include "platform/core/GameObject.h"

namespace {

// Formation slots in world units, written for the left side; the right side mirrors them.
// The fronts stand 10 units apart, so a melee dash ends before its target (2 to 2.3 units
// before one, 6 before a group's centre).
constexpr std::array<engine::Vec3, 5> kSlots{{
    {-5.0f, 1.2f, 0.0f},
    {-6.2f, 0.4f, 0.0f},
    {-5.0f, -0.4f, 0.0f},
    {-6.2f, -1.2f, 0.0f},
    {-7.4f, 0.0f, 0.0f},
}};
// The field stands below the turn counter and timer, above the board.
constexpr engine::Vec3 kField{0.0f, -1.0f, 0.0f};

engine::GameObject* childAt(engine::GameObject& parent, const std::string& name,
                            engine::Vec3 position) {
    engine::GameObject* object = engine::GameObject::create(name);
    object->transform()->setParent(parent.transform(), false);
    object->transform()->setLocalPosition(position);
    return object;
}

void makeAnchors(engine::GameObject& field, const std::string& name, float side,
                 PlayGame::Anchors& anchors) {
    for (std::size_t i = 0; i < anchors.size(); ++i) {
        const engine::Vec3 slot = kSlots[i];
        anchors[i] = childAt(field, name + std::to_string(i), {slot.x * side, slot.y, slot.z});
    }
}

}  // namespace

engine::GameObject* buildPlayGame(engine::GameObject& battleRoot) {
    engine::GameObject* root = childAt(battleRoot, "PlayGame", {});
    auto* playback = root->addComponent<PlayGame>();
    engine::GameObject* field = childAt(*root, "positionHero", kField);
    playback->positionHero = field;
    makeAnchors(*field, "posL", 1.0f, playback->posL);
    makeAnchors(*field, "posR", -1.0f, playback->posR);
    makeAnchors(*field, "posRDR", -1.0f, playback->posRDR);
    makeAnchors(*field, "posREN", -1.0f, playback->posREN);
    makeAnchors(*field, "posRMT", -1.0f, playback->posRMT);
    playback->pointML = childAt(*field, "pointML", {-6.0f, 0.0f, 0.0f});
    playback->pointMR = childAt(*field, "pointMR", {6.0f, 0.0f, 0.0f});
    playback->targetEnemyPrb = FighterPanelTemplate::kTargetEnemy;
    playback->targetTeamPrb = FighterPanelTemplate::kTargetTeam;
    return root;
}
