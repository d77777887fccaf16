#include "shop/BannerInfo.h"

#include <sstream>
#include <string>

#include "shell/GameManager.h"
#include "shell/UiBuild.h"
#include "shop/M_Banner.h"

namespace {

/// The rate of a star as its default text and "%" ("" when the banner has none).
std::string rateText(const M_Banner& banner, std::int32_t star) {
    const double* rate = banner.rate.find(star);
    if (!rate) return {};
    std::ostringstream text;
    text << *rate << "%";
    return text.str();
}

}  // namespace

void BannerInfo::setData(const M_Banner& banner) {
    ui_build::setText(desc, GameManager::Translate(banner.desc));
    ui_build::setText(rareRate, rateText(banner, 0));
    ui_build::setText(epicRate, rateText(banner, 1));
    ui_build::setText(legendRate, rateText(banner, 3));
}
