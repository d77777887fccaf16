/*
 * Draws one summon banner from the held currencies and starts summons from it. setData binds the
 * banner and its tavern, then checkMoney redraws art, amounts, costs and button states; enabling
 * the card or calling updateMoney repeats that redraw. Both summon buttons end in summon, which
 * checks bag space, sends the request and passes the shared banner record to the tavern before its
 * summon scene opens. The cost rows go through drawCosts, which can leave the button states alone.
 */
#include "shop/BannerPrf.h"

#include <string>

#include "connection/LoadingManager.h"
#include "data/C_Util.h"
#include "data/QuickFunction.h"
#include "heroes/HeroInfoSendUtil.h"
#include "platform/core/Log.h"
#include "shell/C_Node.h"
#include "shell/GameManager.h"
#include "shell/TutorialManage.h"
#include "shell/UiBuild.h"
#include "shop/TavernScene.h"

namespace {

using namespace summon_prices;

constexpr const char* kBannerArt = "Sprites/Tavern/banner";

/// The art of a banner: "tv_a0" and "tv_a3" for the normal and friendship banners, "tv_" +
/// the current element or kingdom for the other two.
std::string artName(const M_Banner& banner, const TavernScene* tavern) {
    // Without a tavern the element or kingdom part is empty and the name is just "tv_".
    if (banner.id == "1") return "tv_" + (tavern ? tavern->Celement : std::string());
    if (banner.id == "2") return "tv_" + (tavern ? tavern->Ckingdom : std::string());
    return "tv_a" + banner.id;
}

void showCost(const engine::ObjRef<engine::Image>& icon, const engine::ObjRef<engine::Text>& text,
              const CostLine& cost) {
    ui_build::trySprite(icon, cost.icon);
    ui_build::setText(text, cost.text);
}

void setPressable(const engine::ObjRef<engine::Button>& button, bool pressable) {
    if (engine::Button* target = button.get()) target->setInteractable(pressable);
}

}  // namespace

// The banner and tavern are stored before checkMoney runs, because it reads both. A null banner is
// stored too, and the other methods then return early.
void BannerPrf::setData(std::shared_ptr<M_Banner> banner, TavernScene& owner) {
    m_Banner = std::move(banner);
    tavern = &owner;
    if (!m_Banner) return;
    const std::string scroll = scrollOf(m_Banner->id);
    // The badge keys are built from the scroll id plus "_1" or "_10", so the two buttons have
    // separate badges.
    if (C_Node* one = noti1.get()) one->Init("tavern#" + scroll + "_1", "tavern", false);
    if (C_Node* ten = noti10.get()) ten->Init("tavern#" + scroll + "_10", "tavern", false);
    ui_build::setShown(switchBtn, m_Banner->id != "0" && m_Banner->id != "3");
    checkMoney();
}

// The card can be enabled before setData has given it a banner; there is nothing to draw then.
void BannerPrf::OnEnable() {
    if (m_Banner) checkMoney();
}

void BannerPrf::checkMoney() {
    if (!m_Banner) return;
    const std::string scroll = scrollOf(m_Banner->id);
    // A banner with no scroll, or with the special card as its scroll, keeps its current art,
    // amount and buttons. The empty costs passed below make drawCosts skip the rows and just
    // resize the icons.
    if (!scroll.empty() && scroll != kSpecialCard) {
        ui_build::trySpriteWithId(bannerBG, kBannerArt, artName(*m_Banner, tavern.get()));
        ui_build::trySprite(resourceIcon, moneyIcon(scroll));
        ui_build::setText(amoutText, C_Util::formatMoneyByText(held(scroll)));
        drawCosts(cardCosts(*m_Banner, held(scroll), held(kDiamonds)), true);
    } else {
        drawCosts({}, false);
    }
}

void BannerPrf::drawCosts(const CardCosts& costs, bool touchButtons) {
    // One filled icon is enough to redraw both rows; with both empty, the rows keep what they
    // show.
    if (!costs.one.icon.empty() || !costs.ten.icon.empty()) {
        showCost(oneTimeIcon, oneTimeSmall, costs.one);
        showCost(tenTimeIcon, tenTimeSmall, costs.ten);
        if (touchButtons) {
            setPressable(SM1Btn, costs.one.affordable);
            setPressable(SM10Btn, costs.ten.affordable);
        }
    }
    // Sprites can differ in size, so each icon is resized to the one it now holds; an icon without
    // a sprite is skipped.
    for (const auto* icon : {&oneTimeIcon, &tenTimeIcon})
        if (engine::Image* shown = icon->get(); shown && shown->hasSprite()) shown->setNativeSize();
}

void BannerPrf::updateMoney() {
    checkMoney();
}

void BannerPrf::oneTimeSummon() {
    summon(SM1);
}

void BannerPrf::TenTimeSummon() {
    summon(SM10);
}

// The loading icon goes up before the bag check, so the refusal path has to take it down again. On
// success this method leaves it showing.
void BannerPrf::summon(std::int32_t count) {
    GameManager* manager = GameManager::instance;
    if (!m_Banner || !manager) return;
    manager->showLoading(TypeLoading::LoadingIcon);
    if (!bagTakes(count)) {
        manager->showNoti("1301", false);
        manager->hideLoading();
        return;
    }
    // Affordability is the button state's business; the server decides what is spent.
    const std::int64_t scrollsBefore = held(kNormalScroll);
    // The count is written into the banner record that the tavern also receives below, so it must
    // be set before openSummonScene.
    m_Banner->SMtype = count;
    TavernScene* owner = tavern.get();
    if (owner) owner->bannerType = m_Banner->id;
    HeroInfoSendUtil::RequestSummonHero(m_Banner->id, static_cast<std::int16_t>(count));
    if (owner) {
        owner->m_Banner = m_Banner;
        owner->openSummonScene();
    }
    if (count == SM10 && TutorialManage::instance) TutorialManage::instance->Hand_Hide();
    // The normal banner shows its expected next costs at once, worked out from the scrolls held
    // before the request. The buttons keep their state until the next checkMoney.
    if (m_Banner->id == kNormalBanner)
        drawCosts(expectedCosts(*m_Banner, scrollsBefore, held(kDiamonds), count), false);
}

void BannerPrf::infoBtn() {
    if (TavernScene* owner = tavern.get(); owner && m_Banner) owner->BannerInfoPopUp(*m_Banner);
}

void BannerPrf::changeSummon() {
    TavernScene* owner = tavern.get();
    if (!owner || !m_Banner) return;
    if (m_Banner->type == "1")
        owner->ChangeElementPopup();
    else if (m_Banner->type == "2")
        owner->ChangeKingdomPopup();
}
