/*
 * Carries one element through a change in two steps. The change button opens the tavern's confirm
 * box, whose action calls changeElement to send the request and hide that box. The current element
 * moves only in handleChangeElement, so until then the tavern keeps the old one.
 */
#include "shop/ElementBox.h"

#include "heroes/HeroInfoSendUtil.h"
#include "platform/core/Log.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"
#include "shop/ConfirmBox.h"
#include "shop/TavernScene.h"

void ElementBox::setData(TavernScene& tavern, std::shared_ptr<M_Element> element,
                         const std::string& currentId, double seconds) {
    tavernScene = &tavern;
    m_Element = std::move(element);
    DATA_FAIL_IF_VOID(!m_Element, "element box without an element");
    ui_build::setText(ElementName, GameManager::Translate(m_Element->id));
    ui_build::trySpriteWithId(Icon, kIconOnFolder, "tv_" + m_Element->id);
    timeLeft = seconds;
    const bool current = m_Element->id == currentId;
    // The tavern keeps a reference to the box that matches the current id; other boxes leave it
    // untouched.
    if (current) tavern.elementBox = this;
    showAsCurrent(current);
}

const OrderedDict<std::string, std::int32_t>* ElementBox::cost() const {
    return m_Element ? &m_Element->costChange : nullptr;
}

void ElementBox::changeElementBtn() {
    TavernScene* tavern = tavernScene.get();
    if (!tavern) return;
    // Recorded before the confirm box is looked up, so it is set even when there is none to open.
    tavern->changeElementBox = this;
    if (ConfirmBox* box = tavern->confirmBox.get()) {
        box->gameObject()->setActive(true);
        box->setChangeElementData(*this);
    }
}

void ElementBox::changeElement() {
    DATA_FAIL_IF_VOID(!m_Element, "element box without an element");
    HeroInfoSendUtil::RequestChangeSummon(m_Element->id);
    if (TavernScene* tavern = tavernScene.get()) ui_build::setShown(tavern->confirmBox, false);
}

void ElementBox::handleChangeElement() {
    TavernScene* tavern = tavernScene.get();
    if (!m_Element || !tavern) return;
    // Set before the tavern is called, so ChangeElement already sees the new id.
    tavern->Celement = m_Element->id;
    showName(true);
    ui_build::trySpriteWithId(Icon, kIconOnFolder, "tv_" + m_Element->id);
    showCountdown();
    tavern->ChangeElement(*this);
}

void ElementBox::grayout() {
    showName(false);
    ui_build::trySpriteWithId(Icon, kIconOffFolder, m_Element ? m_Element->id : std::string());
    offerChange();
}
