/*
 * Fills a beast cell from a shared record and routes its taps. The cell keeps the record itself,
 * so onClick sees the availability as it is at the time of the tap, not as it was when drawn.
 */
#include "heroes/BeastPrf.h"

std::function<void(const std::shared_ptr<M_CelestialBeast>&)> BeastPrf::guildUnlock;

#include "heroes/CelestialBeastInfo.h"
#include "heroes/CelestialSendUtil.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "shell/C_Node.h"
#include "shell/UiBuild.h"
#include "shell/UiManager.h"

void BeastPrf::setData(std::shared_ptr<M_CelestialBeast> beastRecord) {
    m_CelestialBeast = std::move(beastRecord);
    // A null record leaves the widgets untouched, and onClick then ignores taps.
    if (!m_CelestialBeast) return;
    const M_CelestialBeast& shown = *m_CelestialBeast;
    ui_build::setText(BeastName, shown.name);
    ui_build::trySpriteWithId(BeastImage, kImageFolder, "AV_" + shown.id);
    if (shown.is_available)
        ui_build::setShown(select, shown.is_selected);
    else if (engine::Image* image = BeastImage.get())
        image->setMaterialName(grey);
    if (C_Node* badge = noti.get()) {
        // isChange picks the badge's group, so it must be set before setData is called.
        if (isChange)
            badge->Init("change_celestial#" + shown.id, "change_celestial", false);
        else
            badge->Init("celestial_room#" + shown.id, "celestial_room", false);
    }
}

void BeastPrf::onClick() {
    if (!m_CelestialBeast) return;
    if (m_CelestialBeast->is_available) {
        CelestialBeastInfo* screen = CelestialBeastInfo::instance;
        // The open celestial screen takes precedence over the cell's own callback, which then
        // isn't run.
        if (screen && screen->gameObject()->activeInHierarchy()) {
            CelestialSendUtil::RequestGetCelestialBeastInfo(m_CelestialBeast->id);
            if (UiManager::instance) UiManager::instance->showCelestialChoose(false);
            return;
        }
        if (m_callback) m_callback(m_CelestialBeast);
        return;
    }
    // Empty unless the guild screen has set it, hence the test.
    if (guildUnlock) guildUnlock(m_CelestialBeast);
}

void BeastPrf::SetLock(bool available) {
    ui_build::setShown(bgLock, !available);
}
