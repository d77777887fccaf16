#pragma once
// One banner card of the tavern's carousel: the card art, the held scrolls, the one and ten
// summon buttons with their cost icons and texts, the change button of the kingdom and element
// banners and the two tavern badges. A button is pressable only while its cost is covered.
// Main thread only.

#include <cstdint>
#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "shop/M_Banner.h"
#include "shop/SummonPrices.h"

namespace engine {
class Button;
class Image;
class Template;
class Text;
}  // namespace engine
class C_Node;
class TavernScene;

class BannerPrf : public engine::Behaviour {
public:
    enum SMtype : std::int32_t { SM1 = 1, SM10 = 10 };
    static constexpr const char* kTemplate = "Prefabs/BannerPrf";

    std::shared_ptr<M_Banner> m_Banner;
    engine::ObjRef<TavernScene> tavern;
    engine::ObjRef<engine::Button> SM1Btn, SM10Btn;
    engine::ObjRef<engine::Image> bannerBG, resourceIcon;
    engine::ObjRef<engine::Text> amoutText;
    engine::ObjRef<engine::Image> oneTimeIcon, tenTimeIcon;
    engine::ObjRef<engine::Text> oneTimeSmall, tenTimeSmall;
    engine::ObjRef<engine::GameObject> switchBtn;
    engine::ObjRef<C_Node> noti1, noti10;

    void setData(std::shared_ptr<M_Banner> banner, TavernScene& owner);
    /// The card art, held amount and both cost rows for the held currencies.
    void checkMoney();
    void updateMoney();
    void oneTimeSummon();
    void TenTimeSummon();
    void infoBtn();
    void changeSummon();

protected:
    void OnEnable() override;

private:
    void summon(std::int32_t count);
    void drawCosts(const summon_prices::CardCosts& costs, bool touchButtons);
};
