// The battle scene's extras: skill and target requests, will-fight markers, the dark-gate
// totals and their event candy, the tutorial's living-fighter question, the test overlay.
#include "battle/C_IconCandy.h"
#include "battle/FightingHandle.h"
#include "battle/FightingSendUtil.h"
#include "battle/I_HeroControl.h"
#include "battle/I_SageControl.h"
#include "battle/PlayGame.h"
#include "data/QuickFunction.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Templates.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/world/Camera.h"
#include "shell/C_TextLerp.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"

namespace {

// Bounds in seconds of the random pause before each candy, so ten candies leave one by one over at
// least 0.1 s instead of in a single burst.
constexpr float kCandyGapMin = 0.01f;
constexpr float kCandyGapMax = 0.08f;

/// The widget when it is shown.
template <class W>
W* shown(const engine::ObjRef<W>& widget) {
    // A widget under an inactive parent counts as hidden too. Callers get null both for a hidden
    // widget and for one that is gone.
    W* found = widget.get();
    return found && found->gameObject()->activeInHierarchy() ? found : nullptr;
}

// True only when GameManager::instance exists, which is why code behind this check may dereference
// it without testing again.
bool christmas() {
    return GameManager::instance && GameManager::instance->isChristmas;
}

const char* trueFalse(bool value) {
    return value ? "True" : "False";
}

engine::Random& candyRandom() {
    static engine::Random random;  // cosmetic: never the board's generator
    return random;
}

/// Where a candy flies to: the counter icon, seen from the field. An icon on a screen-space
/// canvas stands in screen pixels, which the battle camera turns into the field's units.
engine::Vec3 candyTarget(const C_IconCandy& counter) {
    const engine::Vec3 at = counter.transform()->position();
    // The icon may sit on a nested canvas, so the render mode is taken from the root canvas.
    auto* canvas = counter.gameObject()->getComponentInParent<engine::Canvas>();
    const engine::Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
    const engine::Camera* camera = engine::Camera::main();
    // Without a canvas or a main camera there is nothing to convert, and on a world-space canvas
    // the position is in world units already.
    if (!root || root->renderMode() == engine::RenderMode::WorldSpace || !camera) return at;
    // The depth passed is the camera's distance to the plane z = 0: a camera at z = -10 gives 10.
    engine::Vec3 world =
        camera->screenToWorldPoint({at.x, at.y, -camera->transform()->position().z});
    world.z = 0.0f;
    return world;
}

}  // namespace

void PlayGame::ResetExtras() {
    totalDamage = totalDeath = currCandy = totalCandy = 0;
    for (const auto* counter : {&txtTotalDamage, &txtTotalDeath})
        if (C_TextLerp* lerp = counter->get()) lerp->Reset();
    // This counter is a plain text, so its zero is written directly, while the two lerped ones
    // have their own Reset.
    if (engine::Text* text = txtTotalCandy.get()) text->setText("0");
    // Only the references are dropped here. placeMarker parents the marker objects to the
    // fighters' anchors.
    targetEnemyObj.reset();
    targetTeamObj.reset();
    // The word "null" stands for no target. It differs from a real actor id, so the first
    // RequestTarget on either side passes its duplicate check.
    targetEnemyId = targetTeamId = "null";
    isShowGUI = false;
    // Outside the event Candy keeps its value, since the routines that read it are started only
    // behind the same check.
    if (christmas())
        Candy =
            GameManager::instance->id_DG == C_Enum::ID_DarkGate::DarkRealm ? CandyPrb2 : CandyPrb;
}

// ----- requests --------------------------------------------------------------------------

void PlayGame::RequestSageSkill(const std::string& SSid) {
    // The status text is what the overlay prints on its "Status" line.
    status = "Request sage skill " + SSid;
    FightingSendUtil::RequestSageSkillFighting(SSid);
}

void PlayGame::RequestCelSkill() {
    status = "Request celestial skill";
    FightingSendUtil::RequestCelSkillFighting();
}

void PlayGame::RequestHeroSkill(const std::string& actor_id) {
    status = "Request hero skill " + actor_id;
    FightingSendUtil::RequestHeroSkillFighting(actor_id);
}

void PlayGame::RequestEatPuzzle() {
    FightingSendUtil::RequestEatPuzzle();
}

engine::GameObject* PlayGame::placeMarker(const engine::ObjRef<engine::GameObject>& marker,
                                          const std::string& markerTemplate,
                                          const std::string& actorId) {
    // The old marker goes before the new one is looked up, so when the fighter or template is
    // missing the side ends up with no marker rather than a stale one.
    if (engine::GameObject* old = marker.get()) engine::Destroy(old);
    I_Control* fighter = view(actorId);
    engine::GameObject* anchor = fighter ? fighter->GetPosSkill() : nullptr;
    const engine::Template* source =
        markerTemplate.empty() ? nullptr : QuickFunction::getAssetPref(markerTemplate);
    if (!anchor || !source) return nullptr;
    // Being a child of the skill anchor, the marker moves with the fighter.
    engine::GameObject* made = engine::Instantiate(source, anchor->transform());
    if (!made) return nullptr;
    made->transform()->setLocalPosition({0.0f, 0.0f, 0.0f});
    made->transform()->setLocalScale(engine::Vec3::one());
    return made;
}

void PlayGame::RequestTarget(const std::string& actor_id, bool isTeam) {
    // A reference, so the assignment below updates the member of the chosen side. The two sides
    // remember their targets independently.
    std::string& marked = isTeam ? targetTeamId : targetEnemyId;
    // Choosing the marked fighter again neither rebuilds the marker nor sends a second request.
    if (actor_id == marked) return;
    if (isTeam)
        targetTeamObj = placeMarker(targetTeamObj, targetTeamPrb, actor_id);
    else
        targetEnemyObj = placeMarker(targetEnemyObj, targetEnemyPrb, actor_id);
    marked = actor_id;
    FightingSendUtil::RequestTargetFighting(actor_id);
}

engine::GameObject* PlayGame::GetASObj(std::int32_t idx) {
    I_SageControl* panel = sage(sageLObj);
    return panel ? panel->GetASObj(idx) : nullptr;
}

// ----- will-fight markers ----------------------------------------------------------------

void PlayGame::ShowWF() {
    for (const std::string& id : wFarr)
        if (I_HeroControl* fighter = heroView(id)) fighter->ShowWF(true);
}

void PlayGame::ResetWF() {
    // Goes through every view rather than wFarr, so a marker is also cleared when its id has since
    // left that list.
    for (const auto& [actorId, ref] : Objs)
        if (I_HeroControl* fighter = hero(ref)) fighter->ShowWF(false);
}

// ----- totals and candy ------------------------------------------------------------------

std::int32_t PlayGame::candiesFor(std::int32_t damage) {
    // Thresholds fall from high to low, so the first one reached is the highest. For 300000 that
    // is row 4: 50 + (300000 - 250000) / 7500 = 56, the division dropping the remainder. Keep the
    // rows sorted and the bases in step with the rates: 499999 gives 50 + 33 = 83, exactly where
    // the next row starts.
    for (std::size_t i = 0; i < arrD.size(); ++i)
        if (damage >= arrD[i]) return numD[i] + (damage - arrD[i]) / coiD[i];
    // Reached only by a negative total, because the last threshold is 0.
    return 0;
}

void PlayGame::IncreaseTotalDamage(std::int32_t damage, engine::Vec3 position) {
    // The total grows only while its counter is shown.
    if (C_TextLerp* counter = shown(txtTotalDamage)) {
        totalDamage += damage;
        counter->Value(totalDamage);
    }
    if (christmas()) {
        // The table is applied to the running total, not to the single hit, and only the
        // difference from currCandy flies. With 48 already counted at 240000, a hit that lifts the
        // total to 300000 gives 56 and sends 8.
        const std::int32_t candies = candiesFor(totalDamage);
        startRoutine(_CreateCandy(position, candies - currCandy));
        currCandy = candies;
    }
}

void PlayGame::IncreaseTotalDeath(std::int32_t death, engine::Vec3 position,
                                  std::int32_t numberCandy) {
    if (C_TextLerp* counter = shown(txtTotalDeath)) {
        totalDeath += death;
        counter->Value(totalDeath);
    }
    if (christmas()) startRoutine(_CreateCandy(position, numberCandy));
    currCandy += numberCandy;
}

engine::Routine PlayGame::_CreateCandy(engine::Vec3 position, std::int32_t length) {
    // A zero or negative length makes no candy.
    for (std::int32_t i = 0; i < length; ++i) {
        co_await engine::WaitForSeconds(candyRandom().range(kCandyGapMin, kCandyGapMax));
        iCreateCandy(position, Candy);
    }
    co_await engine::NextFrame();
}

void PlayGame::iCreateCandy(engine::Vec3 position, const std::string& candyTemplate) {
    engine::GameObject* field = positionHero.get();
    const engine::Template* source =
        candyTemplate.empty() ? nullptr : QuickFunction::getAssetPref(candyTemplate);
    if (!field || !source) return;
    engine::GameObject* candy = engine::Instantiate(source, field->transform());
    // The icon's place is worked out anew for each candy as it is created, so a candy made later
    // aims at where the icon is then.
    const C_IconCandy* counter = IconCandy.get();
    if (candy && counter && initCandy) initCandy(*candy, position, candyTarget(*counter));
}

void PlayGame::IncreaseCandy(std::int32_t candy) {
    if (engine::Text* text = shown(txtTotalCandy)) {
        totalCandy += candy;
        text->setText(std::to_string(totalCandy));
    }
    // The icon reacts even while the text is hidden and the total stands still.
    if (C_IconCandy* icon = IconCandy.get()) icon->InCre();
}

std::optional<std::string> PlayGame::CheckDie(const std::vector<std::string>& actorIds) const {
    // The order of the given ids decides, not that of Objs. Ids without a hero view are passed
    // over like dead fighters.
    for (const std::string& id : actorIds)
        if (const I_HeroControl* fighter = heroView(id); fighter && !fighter->isDie) return id;
    return std::nullopt;
}

// ----- the test overlay ------------------------------------------------------------------

std::array<std::string, 7> PlayGame::diagnosticLines() const {
    // drawOverlay pairs these strings with its text lines by index, so their number must match
    // kLineY.
    return {
        "Action: " + std::to_string(countPlay) + " / " + std::to_string(sumPlay),
        std::string("Play: ") + trueFalse(isPlay) +
            " / Queue: " + std::to_string(queueActions.size()),
        std::string("Get Action: ") + trueFalse(getAction) + " / Turn: " + trueFalse(turn),
        "Beaten: " + std::to_string(Beaten) + " / Buffed: " + std::to_string(Buffed),
        "Actions: " + std::to_string(countActions) + " / " + std::to_string(countEndGame),
        "Status: " + status,
        std::string("Is Turn Team: ") + trueFalse(FightingHandle::isTeam),
    };
}

void PlayGame::drawOverlay() {
    // Without a GameManager the isShowGUI switch alone decides.
    const bool shown = isShowGUI && (!GameManager::instance || GameManager::instance->isTestPlay);
    if (!shown) {
        // The lines are hidden, not destroyed, and are used again at the next showing.
        for (const auto& line : overlayLines_)
            if (engine::Text* text = line.get()) text->gameObject()->setActive(false);
        return;
    }
    static constexpr std::array<float, 7> kLineY{20, 70, 110, 150, 190, 230, 270};
    // Built once, on the first showing. The heights in kLineY count downwards and are negated for
    // the layout.
    if (overlayLines_.empty()) {
        for (const float y : kLineY) {
            engine::Text* text = ui_build::label(
                transform(), "DiagnosticLine", ui_build::at({0.0f, 1.0f}, {20, -y}, {100, 20}), 40);
            text->setColor({1.0f, 1.0f, 1.0f, 1.0f});
            overlayLines_.push_back(text);
        }
    }
    const std::array<std::string, 7> lines = diagnosticLines();
    for (std::size_t i = 0; i < overlayLines_.size(); ++i) {
        if (engine::Text* text = overlayLines_[i].get()) {
            text->gameObject()->setActive(true);
            text->setText(lines[i]);
        }
    }
}
