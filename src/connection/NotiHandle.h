#pragma once
// Replies and pushes of the "notify" extension: the server's badge ids switched on (37002)
// and off (37001) in the badge tree, and the special-offer notice (37003), whose actions wait
// for the next exit from a fight (GameManager's change-scene event).

#include <functional>
#include <string>
#include <vector>

namespace engine {
class ParamObject;
}

class NotiHandle {
public:
    /// Where the special-offer actions reach the home header, the store, the pixie and the
    /// screen manager. Their owners set these when they are created; an unset entry is
    /// skipped (the action's other steps still run).
    struct Screens {
        std::function<void(bool show)> ShowCheck_In;
        std::function<void(bool show)> showBannerSpecialEvent;
        std::function<void(const std::string& text, float seconds)> showText_InDuration;
        std::function<void(const std::string& offerId)> SendGetInfo;  // store 30000
        std::function<void(bool shown, const std::string& boardId)> showBoardSpecial_Noti;
    };
    static Screens screens;

    static constexpr const char* kPixieOfferText =
        "Defeats can be tough...Our Goddess Zivodoze has blessed you with this offer to "
        "strengthen Rizirez";
    static constexpr float kPixieSeconds = 3.0f;

    static void onMessage(const engine::ParamObject& params);
    /// Registers onMessage with the reply dispatcher.
    static void registerHandler();

private:
    static void handleRemoveNotify(const engine::ParamObject& params);
    static void handleAddNotify(const engine::ParamObject& params);
    static void handleNotifYModel(const engine::ParamObject& params);
    static void runOffers(const std::vector<std::string>& ids);
    static void openChristmasBoard(const std::vector<std::string>& ids);
};
