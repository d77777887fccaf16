/*
 * Draws one rank of the honour table at a time and turns server replies into changes of the shared
 * rank records. handleHonorStatus writes statuses and badges, then moves an existing screen to the
 * player's vip rank; onClaim stores the rewards that handleGetHonor later shows when it marks the
 * rank claimed. Both replies and both page buttons end in setData, which redraws the page from the
 * record, so a record must be changed before setData runs.
 */
#include "connection/Honor.h"

#include <algorithm>
#include <cctype>

#include "connection/ProfileWidgets.h"
#include "connection/UserSendUtil.h"
#include "data/C_Util.h"
#include "data/QuickFunction.h"
#include "platform/core/Log.h"
#include "platform/core/Regex.h"
#include "platform/core/Templates.h"
#include "platform/net/ParamObject.h"
#include "platform/ui/RichText.h"
#include "platform/ui/ScrollRect.h"
#include "shell/C_Node.h"
#include "shell/GameManager.h"
#include "shell/NotiManager.h"
#include "shell/rewardPrf.h"

Honor* Honor::instance = nullptr;

namespace {

constexpr const char* kParentBadge = "honor";
constexpr const char* kChangeBadge = "honor#change";
constexpr const char* kUnusedBadge = "honor#id";

std::string rankBadge(std::int32_t rankId) {
    return std::string(kParentBadge) + "#" + std::to_string(rankId);
}

void setBadge(const std::string& id, bool lit) {
    if (NotiManager::instance) NotiManager::instance->RecNoti(lit, {id});
}

// Gives a borrowed pointer into honorConfig, null without a GameManager or for an id the table
// lacks, so callers must test it. Writes through it change the shared table.
M_Honor* rank(std::int32_t rankId) {
    GameManager* manager = GameManager::instance;
    if (!manager) return nullptr;
    const auto* found = manager->honorConfig.find(rankId);
    return found ? found->get() : nullptr;
}

std::int32_t rankCount() {
    const GameManager* manager = GameManager::instance;
    return manager ? static_cast<std::int32_t>(manager->honorConfig.size()) : 0;
}

struct RankStatus {
    std::int32_t id = 0;
    std::int32_t status = 0;
};

// No value means the reply did not read; an empty list is a valid reply that changes no rank but
// still redraws an open screen.
std::optional<std::vector<RankStatus>> readStatuses(const engine::ParamObject& params) {
    try {
        std::vector<RankStatus> statuses;
        const engine::ParamArray& list = params.getArray("list");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const engine::ParamObject& row = list.getObject(i);
            statuses.push_back({row.getInt("id"), row.getInt("status")});
        }
        return statuses;
    } catch (const engine::ParamReadError& error) {
        engine::log::error("honour status reply not applied: ", error.what());
        return std::nullopt;
    }
}

/// Benefit lines that show a term; 5, 6, 8 and 9 are hidden, any other keeps the line's text.
enum class BenefitLine { Hidden, Term, Template };

// Ids are compared as text: "3" is a term, but "03" matches neither list and keeps the template's
// line, as does "13".
BenefitLine benefitLine(const std::string& number) {
    static const std::vector<std::string> hidden{"5", "6", "8", "9"};
    static const std::vector<std::string> terms{"0", "1", "2", "3", "4", "7", "10", "11", "12"};
    if (std::find(hidden.begin(), hidden.end(), number) != hidden.end()) return BenefitLine::Hidden;
    if (std::find(terms.begin(), terms.end(), number) != terms.end()) return BenefitLine::Term;
    return BenefitLine::Template;
}

/// Every occurrence of the term's first bracketed number ("[5]") becomes the amount; a term
/// without one shows as it is.
std::string benefitText(const std::string& term, std::int32_t amount) {
    static const engine::Regex bracketed(R"(\[\d+\])");
    std::string text = GameManager::Translate(term);
    // With amount 20, "Gain [5] now, [5] later" becomes "Gain 20 now, 20 later". A different
    // number such as [7] in the same term stays, since only the first match serves as the
    // placeholder.
    const std::vector<std::string> matches = bracketed.findAll(text);
    if (matches.empty()) return text;
    const std::string& placeholder = matches.front();
    const std::string value = std::to_string(amount);
    for (auto at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
    return text;
}

std::string upperCase(std::string text) {
    // The unsigned char matters: std::toupper has undefined behaviour for most negative values. It
    // works byte by byte, so a letter of several bytes is not converted as a whole.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

}  // namespace

void Honor::Awake() {
    instance = this;
}

void Honor::OnDestroy() {
    // The test keeps a newer screen registered when an older one is destroyed after the newer has
    // woken.
    if (instance == this) instance = nullptr;
}

void Honor::OnEnable() {
    // Enabling draws nothing by itself; the page changes when the status reply arrives.
    QuickFunction::checkCall(this, &Honor::requestStatuses);
}

void Honor::requestStatuses() {
    UserSendUtil::RequestGetHonorInfo();
}

void Honor::handleHonorStatus(const engine::ParamObject& params) {
    const auto statuses = readStatuses(params);
    if (!statuses) return;
    for (const RankStatus& entry : *statuses) {
        M_Honor* record = rank(entry.id);
        if (!record) {
            engine::log::error("honour status reply names rank ", entry.id, ", not in the table");
            continue;
        }
        record->status = entry.status;
        setBadge(rankBadge(entry.id), entry.status == kClaimable);
    }
    Honor* screen = instance;
    if (!screen || !GameManager::instance) return;
    // Replaces the page in view, so a status reply also brings back a player who has paged to
    // another rank.
    screen->C_honor = GameManager::instance->m_User.vip;
    screen->setData(screen->C_honor);
}

void Honor::handleGetHonor() {
    Honor* screen = instance;
    if (!screen) return;
    if (GameManager* manager = GameManager::instance)
        manager->showRewardPrf(screen->listReward, nullptr, {}, true);  // the popup credits them
    // The record changes before the redraw, so setData greys the rewards and hides the button. The
    // badge can follow afterwards, because setData leaves the shown rank's badge out of its
    // search.
    if (M_Honor* record = rank(screen->C_honor)) record->status = kClaimed;
    screen->setData(screen->C_honor);
    setBadge(rankBadge(screen->C_honor), false);
}

void Honor::setData(std::int32_t rankId) {
    const M_Honor* shown = rank(rankId);
    DATA_FAIL_IF_VOID(!shown, "honour rank ", rankId, " is not in the table");
    const std::string shownBadge = rankBadge(shown->id);
    if (NotiManager* badges = NotiManager::instance) {
        // Becomes true when a rank other than the shown one is lit. If ranks 2 and 5 are lit,
        // showing 2 lights the change badge because of 5; if only 2 is lit, showing 2 puts it out.
        // The change badge is skipped, or it would keep itself lit.
        bool otherLit = false;
        if (const M_Node* parent = badges->tree.find(kParentBadge)) {
            for (const std::string& id : parent->childs) {
                if (id == kUnusedBadge || id == kChangeBadge || id == shownBadge) continue;
                otherLit = otherLit || badges->isLit(id);
            }
        }
        badges->RecNoti(otherLit, {kChangeBadge});
    }
    if (C_Node* badge = noti.get()) badge->Init(shownBadge, kParentBadge, false);
    // Upper case comes first, since afterwards it could alter what the escaping adds. The escaping
    // keeps markup characters in a name from being read as markup.
    if (engine::Text* name = HonorName.get())
        name->setText(engine::escapeRichText(upperCase(shown->name)));
    showRewards(shown->reward, shown->status == kClaimed || shown->status == kLocked);
    showBenefits(shown->benefit);
    showClaimState(shown->status);
}

void Honor::showRewards(const std::vector<M_ItemRes>& rewards, bool grey) {
    engine::GameObject* parent = nodeRewards.get();
    if (!parent) return;
    QuickFunction::removeAllChildren(parent);
    const engine::Template* iconTemplate = engine::Templates::find(rewardPrf);
    for (const M_ItemRes& reward : rewards) {
        engine::GameObject* object = engine::Instantiate(iconTemplate, parent->transform());
        // The leading :: picks the component class; inside Honor the plain name means the template
        // path string.
        auto* icon = object ? object->getComponent<::rewardPrf>() : nullptr;
        if (!icon) return;  // logged by Instantiate, or a template of another kind
        const auto path = QuickFunction::pathWithId("Sprites/ResourceBig", reward.id);
        const auto sprite = path ? QuickFunction::getAssetImages(*path) : std::nullopt;
        // Without a path or a sprite the icon keeps the template's picture, and the amount is
        // still filled in.
        if (engine::Image* image = icon->Icon.get(); image && sprite) image->setSprite(*sprite);
        if (engine::Text* amount = icon->Value.get())
            amount->setText(C_Util::formatMoneyByText(reward.amount));
        if (grey) icon->SetGreyMaterial();
    }
}

void Honor::showBenefits(const std::vector<M_ItemRes>& benefits) {
    engine::ScrollRect* scroll = benefitsScroll.get();
    engine::RectTransform* content = scroll ? scroll->content().get() : nullptr;
    if (!content) return;
    QuickFunction::removeAllChildren(content->gameObject());
    const engine::Template* lineTemplate = engine::Templates::find(benefitPrf);
    for (const M_ItemRes& benefit : benefits) {
        engine::GameObject* line = engine::Instantiate(lineTemplate, content);
        if (!line) return;  // logged by Instantiate
        switch (benefitLine(benefit.id)) {
            case BenefitLine::Hidden:
                line->setActive(false);
                break;
            case BenefitLine::Term:
                // Benefit id 3 looks up the term "benefit_id3" and puts the amount in place of its
                // bracketed number.
                if (auto* text = line->getComponentInChildren<engine::Text>(true))
                    text->setText(benefitText("benefit_id" + benefit.id, benefit.amount));
                break;
            case BenefitLine::Template:
                break;
        }
    }
}

void Honor::showClaimState(std::int32_t status) {
    engine::Button* claim = claimBtn.get();
    if (!claim) return;
    // Status 2 hides the button, 1 shows it greyed and unpressable, 3 leaves it pressable. Both
    // properties are set on each redraw, because the same button serves one rank after another.
    claim->gameObject()->setActive(status != kClaimed);
    claim->setInteractable(status != kLocked);
    if (engine::Graphic* look = claim->targetGraphic().get())
        look->setMaterialName(status == kLocked ? Grey : "");
}

void Honor::onClaim() {
    // The success handler gets no data from the reply, so the shown rank's rewards are copied here
    // for its popup. Clearing first keeps an earlier claim's rewards out when the rank is not
    // found.
    listReward.clear();
    UserSendUtil::RequestGetHonorBenefits(C_honor);
    if (const M_Honor* shown = rank(C_honor)) listReward = shown->reward;
}

void Honor::nextBtn() {
    const std::int32_t count = rankCount();
    if (count == 0) return;
    // Ranks are taken to be numbered from 0 to count - 1 without gaps. With 11 ranks, 10 goes on
    // to 0.
    C_honor = C_honor + 1 > count - 1 ? 0 : C_honor + 1;
    setData(C_honor);
}

void Honor::prevBtn() {
    const std::int32_t count = rankCount();
    if (count == 0) return;
    // The same ring backwards: with 11 ranks, 0 goes to 10. An empty table has to be refused
    // first, as it would give rank -1.
    C_honor = C_honor - 1 < 0 ? count - 1 : C_honor - 1;
    setData(C_honor);
}

engine::GameObject* Honor::build(const engine::Template&) {
    using namespace profile_widgets;
    engine::GameObject* root = popup("Honor", {1000.0f, 640.0f});
    auto* screen = root->addComponent<Honor>();
    screen->HonorName = label(*root, "HonorName", {{0.0f, 270.0f}, {500.0f, 50.0f}});
    screen->nodeRewards = child(*root, "nodeRewards", {{0.0f, 150.0f}, {800.0f, 130.0f}});
    engine::GameObject* scrollObject =
        child(*root, "benefitsScroll", {{0.0f, -80.0f}, {800.0f, 260.0f}});
    auto* scroll = scrollObject->addComponent<engine::ScrollRect>();
    engine::GameObject* content = child(*scrollObject, "Content", {{}, {800.0f, 260.0f}});
    // The cast is unchecked and relies on child giving the object a RectTransform.
    scroll->setContent(static_cast<engine::RectTransform*>(content->transform()));
    screen->benefitsScroll = scroll;
    engine::Button* claim =
        button(*root, "claimBtn", "LB_Claim", {{0.0f, -260.0f}, {220.0f, 64.0f}});
    claim->onClick().add(bind(screen, &Honor::onClaim));
    screen->claimBtn = claim;
    engine::GameObject* dot =
        child(*claim->gameObject(), "noti", {{100.0f, 25.0f}, {24.0f, 24.0f}});
    auto* badge = dot->addComponent<C_Node>();
    engine::GameObject* dotImage =
        widget<engine::Image>(*dot, "dot", {{}, {24.0f, 24.0f}})->gameObject();
    // The image is a child, so hiding it leaves the object that carries the C_Node active.
    dotImage->setActive(false);
    badge->noti = dotImage;
    screen->noti = badge;
    button(*root, "nextBtn", "LB_NextMark", {{440.0f, 0.0f}, {64.0f, 64.0f}})
        ->onClick()
        .add(bind(screen, &Honor::nextBtn));
    button(*root, "prevBtn", "LB_PrevMark", {{-440.0f, 0.0f}, {64.0f, 64.0f}})
        ->onClick()
        .add(bind(screen, &Honor::prevBtn));
    return root;
}
