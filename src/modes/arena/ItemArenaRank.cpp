/*
 * Fills a rank row or the player's own card from a record and gives that record back on a touch.
 * The avatar helper is static, so the other arena rows use it without owning an ItemArenaRank.
 */
#include "modes/arena/ItemArenaRank.h"

#include "connection/AvaPrf.h"
#include "data/C_Util.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/UiBuild.h"

void ItemArenaRank::setAvatar(const engine::ObjRef<AvaPrf>& avatar, const M_RankL& record) {
    AvaPrf* widget = avatar.get();
    if (!widget) return;
    widget->setData(record.aId);
    widget->SetLevel(record.level);
    widget->SetFrameAva(record.frameId);
}

bool ItemArenaRank::showMedal(const engine::ObjRef<engine::Image>& image,
                              const std::array<std::string, 3>& medals, std::int32_t rank) {
    if (rank < 1 || rank > 3) return false;
    // Ranks count from 1 and the array from 0, so rank 3 takes medals[2]; the check above keeps
    // the index in range.
    if (engine::Image* target = image.get()) target->setSprite(medals[rank - 1]);
    return true;
}

void ItemArenaRank::SetData(const M_RankL& record) {
    m_rank = record;
    setAvatar(avatar, record);
    ui_build::setText(txtName, record.name);
    ui_build::setText(txtPoint, C_Util::formatNumberDot(static_cast<double>(record.point)));
    ui_build::setText(txtPower, C_Util::formatMoneyByText(record.power));
    const bool medal = showMedal(imgRank, medalSprites, record.rank);
    // Medal and text exclude each other: rank 2 shows the medal, 17 shows "17" and -1 shows
    // "Unranked".
    ui_build::setShown(imgRank, medal);
    ui_build::setShown(txtRank, !medal);
    if (!medal)
        ui_build::setText(txtRank, record.rank == -1 ? "Unranked" : std::to_string(record.rank));
}

void ItemArenaRank::UpdatePower(double power) {
    ui_build::setText(txtPower, C_Util::formatMoneyByText(static_cast<std::int64_t>(power)));
}

void ItemArenaRank::OnClick() {
    if (m_callback) m_callback(m_rank);
}
