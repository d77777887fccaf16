#include "shop/Referral.h"

#include <algorithm>
#include <cctype>

#include "data/JSonConvert.h"
#include "data/QuickFunction.h"
#include "modes/events/EventSendUtil.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/net/ParamArray.h"
#include "platform/net/ParamObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"
#include "shell/NotiManager.h"
#include "shell/TermText.h"
#include "shell/UiBuild.h"
#include "shop/PopupCloseButton.h"
#include "shop/ShopTables.h"
#include "shop/referralPrf.h"

Referral* Referral::instance = nullptr;

namespace {

constexpr int kSortingOrder = 10;

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::vector<M_ItemRes> topUpPrizes() {
    std::vector<M_ItemRes> prizes;
    for (const auto& [point, prize] :
         shop_tables::readOrEmpty(&JSonConvert::listRewardReferralUltimateUp))
        prizes.push_back(prize);
    return prizes;
}

/// Takes the old rows out of the list at once (destroying only flags them).
void clearRows(engine::GameObject& holder) {
    engine::Transform* parent = holder.transform();
    while (parent->childCount() > 0) {
        engine::GameObject* old = parent->getChild(0)->gameObject();
        old->transform()->setParent(nullptr, false);
        engine::Destroy(old);
    }
}

}  // namespace

OrderedDict<std::string, referral_rules::Table>* Referral::dict() {
    GameManager* manager = GameManager::instance;
    return manager ? &manager->referralDict : nullptr;
}

void Referral::Awake() {
    instance = this;
}

void Referral::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void Referral::OnEnable() {
    if (auto* canvas = gameObject()->getComponent<engine::Canvas>())
        canvas->setSortingOrder(kSortingOrder);
    requestState();
    // Title shown, no tier open, so that the next tab tap opens its tier.
    closeTier();
}

void Referral::requestState() {
    QuickFunction::checkCall(QuickFunction::CallKey{this, "Referral::requestState"},
                             [] { EventSendUtil::RequestReferralInfo(); });
}

std::int16_t* Referral::pointsOf(const std::string& tier) {
    if (tier == STARTER) return &starterPoint;
    if (tier == CHAMPION) return &championPoint;
    if (tier == ULTIMATE) return &ultimatePoint;
    return nullptr;
}

Referral::Points* Referral::claimedOf(const std::string& tier) {
    if (tier == STARTER) return &starterComplete;
    if (tier == CHAMPION) return &championComplete;
    if (tier == ULTIMATE) return &ultimateComplete;
    return nullptr;
}

void Referral::showBadge(const std::string& tier) {
    const Points* open = dictComplete.find(tier);
    if (NotiManager::instance)
        NotiManager::instance->RecNoti(open && !open->empty(), {"event2#" + lowerCase(tier)});
}

void Referral::handleData(const engine::ParamObject& answer) {
    dictComplete.clear();
    ui_build::setText(code, std::string(answer.tryGetText("code").value_or("")));
    const engine::ParamArray* tiers = answer.tryGetArray("list");
    if (!tiers) return;
    for (std::size_t i = 0; i < tiers->size(); ++i) {
        const engine::ParamObject* entry = tiers->tryGetObject(i);
        if (!entry) {
            engine::log::error("referral state: element ", i, " is not an object");
            continue;
        }
        const std::string tier(entry->tryGetText("id").value_or(""));
        std::int16_t* points = pointsOf(tier);
        Points* claimed = claimedOf(tier);
        if (!points || !claimed) continue;
        *points = entry->tryGetShort("point").value_or(0);
        for (const std::int16_t done : entry->getShortArray("complete")) claimed->push_back(done);
        const auto* tables = dict();
        const referral_rules::Table* table = tables ? tables->find(tier) : nullptr;
        dictComplete.tryAdd(
            tier, table ? referral_rules::claimable(*table, *points, *claimed) : Points{});
        showBadge(tier);
    }
}

void Referral::closeTier() {
    ui_build::setShown(titleNode, true);
    ui_build::setShown(prizeNode, false);
    for (const auto* highlight : {&starterHL, &championHL, &ultimateHL})
        ui_build::setShown(*highlight, false);
    Cid.clear();
}

void Referral::showScroll(const std::string& tier) {
    if (tier == Cid && !check) return closeTier();
    check = false;
    Cid = tier;
    ui_build::setShown(titleNode, false);
    ui_build::setShown(prizeNode, true);
    engine::ScrollRect* list = scroll.get();
    engine::GameObject* rows = list ? ui_build::contentOf(*list) : nullptr;
    if (rows) clearRows(*rows);
    if (list) list->setVerticalNormalizedPosition(1.0f);
    ui_build::setShown(starterHL, tier == STARTER);
    ui_build::setShown(championHL, tier == CHAMPION);
    ui_build::setShown(ultimateHL, tier == ULTIMATE);

    auto* tables = dict();
    referral_rules::Table* table = tables ? tables->find(tier) : nullptr;
    const std::int16_t* points = pointsOf(tier);
    const Points* claimed = claimedOf(tier);
    if (!table || !points || !claimed) {
        engine::log::error("referral: no reward table for the tier \"", tier, "\"");
        return;
    }
    if (tier == ULTIMATE) {
        if (const auto argument = referral_rules::extensionArgument(*table, ultimatePoint))
            *table = referral_rules::extendUltimate(*table, topUpPrizes(), *argument);
    }
    std::vector<std::int32_t> milestones;
    for (const auto& [milestone, reward] : *table) milestones.push_back(milestone);
    if (!rows) return;
    if (!referralPrfTemplate) referralPrfTemplate = engine::Templates::find(referralPrf::kTemplate);
    for (std::size_t i = 0; i < milestones.size(); ++i) {
        if (std::find(claimed->begin(), claimed->end(), milestones[i]) != claimed->end()) continue;
        engine::GameObject* made = engine::Instantiate(referralPrfTemplate, rows->transform());
        if (auto* row = made ? made->getComponent<referralPrf>() : nullptr)
            row->setData(tier, milestones[i], *points,
                         referral_rules::nextUnclaimed(milestones, i, *claimed));
    }
}

void Referral::openPopUp(std::int16_t point) {
    prizePoint = point;
    ui_build::setShown(popUp, true);
}

void Referral::onConfirm() {
    ui_build::setShown(popUp, false);
    const std::pair<std::string, std::int16_t> claim{Cid, prizePoint};
    if (std::find(claiming_.begin(), claiming_.end(), claim) != claiming_.end()) return;
    claiming_.push_back(claim);
    EventSendUtil::RequestGetReferralReward(claim.first, claim.second);
}

void Referral::onClaimAnswer(bool ok) {
    if (claiming_.empty()) return;
    const auto [tier, point] = claiming_.front();
    claiming_.pop_front();
    if (!ok) return;
    if (Points* claimed = claimedOf(tier)) claimed->push_back(point);
    if (Points* open = dictComplete.find(tier))
        open->erase(std::remove(open->begin(), open->end(), point), open->end());
    showBadge(tier);
    if (tier != Cid) return;
    check = true;
    showScroll(tier);
}

Referral* Referral::build(engine::GameObject& panel) {
    using ui_build::at;
    auto* screen = panel.addComponent<Referral>();
    shop_popup::addCloseButton(panel);
    screen->code =
        ui_build::label(panel.transform(), "Code", at({0.5f, 1}, {0, -84}, {700, 30}), 22);
    const engine::ObjRef<Referral> self = screen;
    const struct {
        const char* tier;
        const char* caption;
        engine::ObjRef<engine::GameObject> Referral::*highlight;
        float x;
    } tabs[] = {{STARTER, "LB_Starter", &Referral::starterHL, -240},
                {CHAMPION, "LB_Champion", &Referral::championHL, 0},
                {ULTIMATE, "LB_Ultimate", &Referral::ultimateHL, 240}};
    for (const auto& tab : tabs) {
        engine::Button* pressed = ui_build::termButton(
            panel.transform(), tab.caption, at({0.5f, 1}, {tab.x, -130}, {200, 44}), tab.caption);
        engine::GameObject* highlight =
            ui_build::panel(pressed->transform(), "HL", {}, {1, 0.85f, 0.3f, 0.4f})->gameObject();
        highlight->setActive(false);
        screen->*tab.highlight = highlight;
        ui_build::badge(pressed->transform(), "Noti", at({1, 1}, {-8, -8}, {16, 16}),
                        {0.9f, 0.15f, 0.15f, 1.0f}, "event2#" + lowerCase(tab.tier));
        pressed->onClick().add([self, tier = std::string(tab.tier)] {
            if (Referral* shown = self.get()) shown->showScroll(tier);
        });
    }
    engine::GameObject* title =
        ui_build::child(panel.transform(), "TitleNode", at({0.5f, 0.5f}, {0, -60}, {700, 260}));
    TermText::show(ui_build::label(title->transform(), "Text", {}, 22), "LB_ReferralInfo");
    screen->titleNode = title;
    engine::GameObject* prizes =
        ui_build::child(panel.transform(), "PrizeNode", at({0.5f, 0.5f}, {0, -60}, {720, 270}));
    prizes->setActive(false);
    screen->prizeNode = prizes;
    screen->scroll = ui_build::scrollList(prizes->transform(), "Scroll", {}, 6.0f);

    engine::GameObject* confirm =
        ui_build::panel(panel.transform(), "PopUp", ui_build::centred({420, 200}),
                        {0.05f, 0.05f, 0.1f, 0.95f})
            ->gameObject();
    TermText::show(
        ui_build::label(confirm->transform(), "Text", at({0.5f, 1}, {0, -50}, {400, 60}), 22),
        "LB_ClaimPrize");
    ui_build::termButton(confirm->transform(), "BtnConfirm", at({0.5f, 0}, {-90, 40}, {160, 44}),
                         "Confirm")
        ->onClick()
        .add([self] {
            if (Referral* shown = self.get()) shown->onConfirm();
        });
    const engine::ObjRef<engine::GameObject> dialog = confirm;
    ui_build::termButton(confirm->transform(), "BtnCancel", at({0.5f, 0}, {90, 40}, {160, 44}),
                         "Quit")
        ->onClick()
        .add([dialog] { ui_build::setShown(dialog, false); });
    confirm->setActive(false);
    screen->popUp = confirm;
    return screen;
}
