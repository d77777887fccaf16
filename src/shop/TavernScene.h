#pragma once
// The summoning tavern screen: a carousel of banner cards (BannerPrf), the chest progress, the
// diamond counter, the special kingdom card on the desk, the rates popup, the chest contents,
// the kingdom and element popups with their confirm box, and the notice strip for the server's
// error codes. Made from "Scenes/Tavern" at every opening and destroyed at every close (the
// router clears `instance`), so all its state lives while it is open. The hero extension's
// summoning replies call into it; the reveal (SummonScene) is a part of it. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/M_ItemRes.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "shop/M_Banner.h"

namespace engine {
class Image;
class Template;
class Text;
class Transform;
}  // namespace engine
class BannerInfo;
class BannerPrf;
class ChangeElementPopup;
class ChangeKingdomPopup;
class ConfirmBox;
class ElementBox;
class KingdomBox;
class SummonScene;
class specialSummon;
struct M_Chest;

class TavernScene : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "Scenes/Tavern";
    static constexpr const char* kChestFolder = "Sprites/Tavern/chest";
    static constexpr float kNotiSeconds = 2.0f;

    static TavernScene* instance;

    std::shared_ptr<M_Banner> m_Banner;  // banner of the summon in progress
    std::string bannerType;              // its id
    std::int32_t type = 0;               // heroes in the last summon answer
    std::string Ckingdom, Nkingdom, Celement, Nelement;
    std::int32_t time = 0;   // seconds left of the kingdom and element period at the info answer
    double timeSetAt = 0.0;  // game time at which `time` was set
    std::string currentChestRewardID;
    std::int32_t chestPoint = 0;  // points toward the current chest
    std::int32_t specialCardamount = 0;
    std::vector<M_ItemRes> listReward;                  // shown when the player leaves the reveal
    std::map<std::string, M_ItemRes> m_ditcItemRetire;  // nothing fills it
    engine::ObjRef<KingdomBox> kingdomBox, changeKingdomBox;
    engine::ObjRef<ElementBox> elementBox, changeElementBox;
    /// The notice on show ("" when none) and its seconds left.
    std::string notiText;
    float notiSecondsLeft = 0.0f;

    // Views.
    engine::ObjRef<engine::Image> progressBar;
    engine::ObjRef<engine::Text> progressTxt;
    engine::ObjRef<engine::Text> diamondTxt;
    engine::ObjRef<engine::Image> chestIcon;
    engine::ObjRef<engine::GameObject> carousel;  // the banner cards' parent
    engine::ObjRef<engine::GameObject> cardOnDesk;
    engine::ObjRef<engine::Text> specialCardTxt;
    engine::ObjRef<engine::GameObject> noti;
    engine::ObjRef<engine::Text> notiTxt;
    engine::ObjRef<::ChangeKingdomPopup> changeKingdom;
    engine::ObjRef<::ChangeElementPopup> changeElement;
    engine::ObjRef<ConfirmBox> confirmBox;
    engine::ObjRef<BannerInfo> bannerInfo;
    engine::ObjRef<engine::GameObject> chestBonusPanel;
    engine::ObjRef<engine::GameObject> chestBonusList;
    engine::ObjRef<specialSummon> specialPanel;
    engine::ObjRef<engine::GameObject> SummonCV, summonBG;
    engine::ObjRef<SummonScene> summonScene;

    /// The summon-info answer: kingdoms, elements, chest, period; fills the carousel.
    void setData(std::int32_t point, const std::string& chest, const std::string& currentKingdom,
                 const std::string& nextKingdom, const std::string& currentElement,
                 const std::string& nextElement, std::int32_t seconds);
    /// The summon answer: the ids go to the reveal, the chest bar takes the points.
    void Summon(const std::vector<std::string>& ids, std::int32_t point);
    /// The chest push: queues the filled chest's rewards and makes `chest` current.
    void getBonus(const std::string& chest, std::int32_t point);
    /// Shows a notice for 2 s: the term "ERR_" + code for a known code, else the code itself.
    /// A later notice restarts the 2 s.
    void setNoti(const std::string& code);
    /// The change answer: goes to the box of the popup that is showing; dropped otherwise.
    void handleChangeKingdomNelemant();
    /// The diamond counter and every card's costs.
    void updateMoney();
    void handleSpecialSummon();
    void checkSpecialCard();
    void onSpecialCardClick();

    /// Shows the reveal's canvases.
    void openSummonScene();
    /// The pending rewards, shown when the player leaves the reveal.
    void openChestReward();
    void viewChestBonus();
    void ShareFB();
    void onBack();
    void BannerInfoPopUp(const M_Banner& banner);
    void ChangeKingdomPopup();
    void ChangeElementPopup();
    void ChangeKingdom(KingdomBox& box);
    void ChangeElement(ElementBox& box);
    void ShowRewardRetire();

    /// The banner cards of the carousel, in order.
    std::vector<BannerPrf*> cards() const;
    /// Seconds left of the period now (the info answer's less the time since).
    double secondsLeft() const;
    /// The chest with the current id; null (logged) when the table lacks it.
    const M_Chest* currentChest() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void showChestProgress(std::int32_t point);
    void showChestIcon();
    void rebindCards();
    void fillCarousel();
    bool created_ = false;
};
