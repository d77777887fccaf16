#include "shop/KingdomBox.h"

#include "heroes/HeroInfoSendUtil.h"
#include "platform/core/Log.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"
#include "shop/ConfirmBox.h"
#include "shop/TavernScene.h"

namespace {

constexpr int kComingSoon = 2;

}  // namespace

void KingdomBox::setData(TavernScene& tavern, std::shared_ptr<M_Kingdom> kingdom,
                         const std::string& currentId, double seconds) {
    tavernScene = &tavern;
    m_Kingdom = std::move(kingdom);
    DATA_FAIL_IF_VOID(!m_Kingdom, "kingdom box without a kingdom");
    ui_build::setText(KingdomName, GameManager::Translate(m_Kingdom->id));
    ui_build::trySpriteWithId(Icon, kIconFolder, "tv_on_" + m_Kingdom->id);
    if (m_Kingdom->status == kComingSoon) {
        // Never counts down and has nothing to change to.
        setGrey(true);
        ui_build::setShown(commingSoon, true);
        ui_build::setShown(btn, false);
        ui_build::setShown(timeSt, false);
        timeLeft = -1.0;
        return;
    }
    ui_build::setShown(commingSoon, false);
    timeLeft = seconds;
    const bool current = m_Kingdom->id == currentId;
    if (current) tavern.kingdomBox = this;
    showAsCurrent(current);
}

const OrderedDict<std::string, std::int32_t>* KingdomBox::cost() const {
    return m_Kingdom ? &m_Kingdom->costChange : nullptr;
}

void KingdomBox::changeKingdomBtn() {
    TavernScene* tavern = tavernScene.get();
    if (!tavern) return;
    tavern->changeKingdomBox = this;
    if (ConfirmBox* box = tavern->confirmBox.get()) {
        box->gameObject()->setActive(true);
        box->setChangeKingdomData(*this);
    }
}

void KingdomBox::changeKingdom() {
    DATA_FAIL_IF_VOID(!m_Kingdom, "kingdom box without a kingdom");
    HeroInfoSendUtil::RequestChangeSummon(m_Kingdom->id);
    if (TavernScene* tavern = tavernScene.get()) ui_build::setShown(tavern->confirmBox, false);
}

void KingdomBox::handleChangeKingdom() {
    TavernScene* tavern = tavernScene.get();
    if (!m_Kingdom || !tavern) return;
    tavern->Ckingdom = m_Kingdom->id;
    showName(true);
    setGrey(false);
    showCountdown();
    tavern->ChangeKingdom(*this);
}

void KingdomBox::grayout() {
    showName(false);
    setGrey(true);
    offerChange();
}
