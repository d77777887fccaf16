#include "heroes/AscendProcess.h"

#include "data/C_Params.h"
#include "data/C_Util.h"
#include "data/Extensions.h"
#include "data/M_ItemCache.h"
#include "data/Stat.h"
#include "heroes/Ascension.h"
#include "heroes/HeroModel.h"
#include "heroes/NumberText.h"
#include "heroes/medalPrf.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "shell/Bezier.h"
#include "shell/C_HeroLH.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"

AscendProcess* AscendProcess::instance = nullptr;

namespace {

std::string starLabel(std::int32_t star) {
    const auto label = C_Params::HeroStarDes.find(star);
    return label == C_Params::HeroStarDes.end() ? std::string() : label->second;
}

void showMedal(const engine::ObjRef<medalPrf>& medal, std::int32_t star) {
    if (medalPrf* shown = medal.get()) {
        shown->gameObject()->setActive(true);
        shown->setData(star, true);
    }
}

engine::GameObject* pointAt(engine::Transform* parent, const engine::Vec3& position) {
    engine::GameObject* point = engine::GameObject::create<engine::RectTransform>("point");
    point->transform()->setParent(parent, false);
    point->transform()->setPosition(position);
    return point;
}

engine::Vec3 positionOf(const std::vector<engine::ObjRef<engine::GameObject>>& points,
                        std::int32_t index, engine::Vec3 fallback) {
    if (index < 0 || index >= static_cast<std::int32_t>(points.size())) return fallback;
    const engine::GameObject* point = points[static_cast<std::size_t>(index)].get();
    return point ? point->transform()->position() : fallback;
}

}  // namespace

void AscendProcess::Awake() {
    if (!instance) instance = this;
}

void AscendProcess::OnDestroy() {
    if (instance == this) instance = nullptr;
}

std::int32_t AscendProcess::levelCap(std::int32_t star) {
    const GameManager* manager = GameManager::instance;
    const int* cap = manager ? manager->HeroMaxLevelConfig.find(star) : nullptr;
    return cap ? *cap : 0;
}

std::string AscendProcess::numberText(float value) {
    return hero_text::numberText(value);
}

std::int32_t AscendProcess::caclHeroPower(M_HeroCache& hr) {
    std::int32_t power = Stat::getPowerHero(hr);
    for (const auto& [slot, item] : hr.listItem)
        if (item) power += item->power;
    hr.power = power;
    return power;
}

void AscendProcess::OnEnable() {
    ascendEffectPlayed = false;
    ui_build::setShown(heroesRequire, true);
    if (engine::Button* button = confirmBtn.get()) button->setInteractable(true);
    const Ascension* screen = Ascension::instance;
    target = screen && !screen->listPending.empty() ? Ascension::heroOf(screen->listPending[0])
                                                    : nullptr;
    if (!target) {
        engine::log::error("ascension result: no target on the ascension screen");
        return;
    }
    if (C_HeroLH* card = heroBefore.get()) card->Set(target, false);
    m_Hero = std::make_shared<M_HeroCache>();
    m_Hero->id = target->id;
    m_Hero->level = target->level;
    m_Hero->star = target->star + 1;
    m_Hero->hash = target->hash;
    m_Hero->listItem = target->listItem;  // the same item records
    for (const auto* card : {&heroAfter, &heroTarget})
        if (C_HeroLH* shown = card->get()) shown->Set(m_Hero, false);
    QuickFunction::removeAllChildren(heroesRequire.get());
    Extensions::StartDelayAction(this, kCardsDelay, [self = engine::ObjRef<AscendProcess>(this)] {
        if (AscendProcess* panel = self.get()) panel->placeFlyingCards();
    });
    setData();
}

void AscendProcess::OnDisable() {
    // Closed before the sequence ended: the ascension is still applied, once.
    if (Ascension* screen = Ascension::instance) screen->onAscended();
}

void AscendProcess::setData() {
    if (!target || !m_Hero) return;
    Stat::calcStatChangeLevel(*target);
    Stat::calcStatChangeLevel(*m_Hero);
    ui_build::setText(starNameBefore, starLabel(target->star));
    ui_build::setText(starNameAfter, starLabel(m_Hero->star));
    showMedal(medalBF, target->star);
    showMedal(medalAF, m_Hero->star);
    ui_build::setText(Bpower, std::to_string(caclHeroPower(*target)));
    ui_build::setText(BmaxLv, std::to_string(levelCap(target->star)));
    ui_build::setText(Apower, std::to_string(caclHeroPower(*m_Hero)));
    ui_build::setText(AmaxLv, std::to_string(levelCap(target->star + 1)));
    const std::pair<const engine::ObjRef<engine::Text>*, float M_Character::*> stats[] = {
        {&Bhp, &M_Character::health},          {&Bstr, &M_Character::strength},
        {&Bint, &M_Character::intelligence},   {&Barm, &M_Character::armor},
        {&Bmr, &M_Character::magicResistance}, {&Bagi, &M_Character::agility}};
    const engine::ObjRef<engine::Text>* after[] = {&Ahp, &Astr, &Aint, &Aarm, &Amr, &Aagi};
    for (std::size_t i = 0; i < std::size(stats); ++i) {
        ui_build::setText(*stats[i].first, numberText((*target).*stats[i].second));
        ui_build::setText(*after[i], numberText((*m_Hero).*stats[i].second));
    }
}

const engine::Template* AscendProcess::cardTemplate(const std::shared_ptr<M_HeroCache>& shown) {
    const std::string card = heroPrf;
    flyingCards_.push_back(std::make_unique<engine::Template>(
        "ascension flight",
        [card, shown](const engine::Template&) -> engine::GameObject* {
            engine::GameObject* made = engine::Instantiate(card);
            if (C_HeroLH* cell = made ? made->getComponent<C_HeroLH>() : nullptr)
                cell->Set(shown, false);
            return made;
        },
        std::string()));
    return flyingCards_.back().get();
}

void AscendProcess::setBezierObj(engine::GameObject* prf, std::int32_t posType) {
    Bezier* curves = bezier.get();
    if (!curves || !prf) return;
    ++curves->prfTypeNum;
    engine::Transform* holder = curves->transform();
    const engine::Vec3 origin = holder->position();
    const bool pointed = posType >= 0 && posType < kPointedCards;
    engine::GameObject* start = pointAt(holder, prf->transform()->position());
    engine::GameObject* mid =
        pointAt(holder, pointed ? positionOf(midPoints, posType, origin) : origin);
    engine::GameObject* end =
        pointAt(holder, pointed ? positionOf(endPoints, posType, origin) : origin);
    curves->pointStart.push_back(start);
    curves->pointMid.push_back(mid);
    curves->pointEnd.push_back(end);
    const C_HeroLH* card = prf->getComponent<C_HeroLH>();
    curves->prf.push_back(cardTemplate(card ? card->hero : nullptr));
}

void AscendProcess::placeFlyingCards() {
    const Ascension* screen = Ascension::instance;
    engine::GameObject* holder = heroesRequire.get();
    if (!screen || !holder) return;
    std::vector<engine::GameObject*> cards;
    for (const auto& pending : screen->listPending) {
        engine::GameObject* made = engine::Instantiate(heroPrf, holder->transform());
        C_HeroLH* card = made ? made->getComponent<C_HeroLH>() : nullptr;
        if (!card) continue;
        card->Set(Ascension::heroOf(pending), false);
        cards.push_back(made);
    }
    // The flights start where the row's layout puts the cards, not where they were made.
    engine::LayoutRebuilder::forceRebuildLayoutImmediate(
        *static_cast<engine::RectTransform*>(holder->transform()));
    for (std::size_t position = 0; position < cards.size(); ++position)
        setBezierObj(cards[position], static_cast<std::int32_t>(position));
    Extensions::StartDelayAction(this, kFlightDelay, [self = engine::ObjRef<AscendProcess>(this)] {
        if (AscendProcess* panel = self.get()) panel->playBezier();
    });
}

void AscendProcess::playBezier() {
    Bezier* curves = bezier.get();
    if (!curves) {
        onFlightsLanded();
        return;
    }
    curves->onEndAnimation.removeAll();
    curves->onEndAnimation.add([self = engine::ObjRef<AscendProcess>(this)] {
        if (AscendProcess* panel = self.get()) panel->onFlightsLanded();
    });
    ui_build::setShown(heroesRequire, false);
    curves->bezierAnim();
}

void AscendProcess::onFlightsLanded() {
    splashEffect();
    playAscenAnim();
    playAscendEffect();
    Extensions::StartDelayAction(this, kCountSeconds, [self = engine::ObjRef<AscendProcess>(this)] {
        if (AscendProcess* panel = self.get()) panel->finishSequence();
    });
}

void AscendProcess::finishSequence() {
    if (Ascension* screen = Ascension::instance) screen->onAscended();
}

void AscendProcess::splashEffect() {
    if (engine::Animator* state = splash.get()) state->SetTrigger("splash");
}

void AscendProcess::playAscenAnim() {
    if (auto* clips = gameObject()->getComponent<engine::ClipPlayer>()) clips->play("Ascension");
}

void AscendProcess::setHeroSpine() {
    if (target)
        hero_model::place(heroSpine.get(), Ascension::kHeroModelFolder, target->id,
                          kModelSortingOrder);
}

void AscendProcess::playAscendEffect() {
    if (!target || !m_Hero) return;
    ascendEffectPlayed = true;
    setHeroSpine();
    if (C_HeroLH* card = heroBefore.get()) card->Set(m_Hero, false);
    showMedal(AscendMedal, m_Hero->star);
    ui_build::setText(starNameBefore, starLabel(m_Hero->star));
    const auto count = [](const engine::ObjRef<engine::Text>& text, float from, float to) {
        C_Util::numTextEffect(text, from, to, kCountSeconds);
    };
    count(Bpower, static_cast<float>(target->power), static_cast<float>(m_Hero->power));
    count(BmaxLv, static_cast<float>(levelCap(target->star)),
          static_cast<float>(levelCap(m_Hero->star)));
    count(Bhp, target->health, m_Hero->health);
    count(Bstr, target->strength, m_Hero->strength);
    count(Bint, target->intelligence, m_Hero->intelligence);
    count(Barm, target->armor, m_Hero->armor);
    count(Bmr, target->magicResistance, m_Hero->magicResistance);
    count(Bagi, target->agility, m_Hero->agility);
}

void AscendProcess::onConfirm() {
    gameObject()->setActive(false);  // applies the result if the sequence had not ended
    if (Ascension* screen = Ascension::instance) screen->showReturnItem();
}
