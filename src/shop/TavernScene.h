#pragma once
// The summoning tavern screen. Built as far as the hero extension's summoning replies need:
// the tavern's state from 16013, the summoned kinds handed to the reveal screen, the rewards
// list, the chest push and the tavern's notice. The router clears the instance when the
// tavern closes, and the summon timer is gated on it. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "data/M_ItemRes.h"
#include "platform/core/Behaviour.h"

class TavernScene : public engine::Behaviour {
public:
    static TavernScene* instance;
    static constexpr float kNotiSeconds = 2.0f;

    std::int32_t point = 0;  // chest points gathered
    std::string chest;       // the chest being filled
    std::string currentKingdom, nextKingdom, currentElement, nextElement;
    std::int32_t time = 0;  // seconds left of the tavern's timer
    /// Rewards to show after a summon (the summon reply appends to it).
    std::vector<M_ItemRes> listReward;
    /// Chests finished by the chest push, oldest first, whose rewards wait to be shown.
    std::vector<std::string> finishedChests;
    std::int32_t changesConfirmed = 0;  // kingdom or element changes the server took
    /// The notice on show ("" when none) and its seconds left.
    std::string notiText;
    float notiSecondsLeft = 0.0f;

    /// Fills the tavern from the tavern-info reply.
    void setData(std::int32_t pointValue, const std::string& Cchest, const std::string& Ckingdom,
                 const std::string& Nkingdom, const std::string& Celement,
                 const std::string& Nelement, std::int32_t timeLeft);
    /// Hands the summoned kinds to the reveal screen and shows the chest progress.
    void Summon(const std::vector<std::string>& kindIds, std::int32_t pointValue);
    /// Queues the finished chest's rewards and moves on to the next chest.
    void getBonus(const std::string& nextChest, std::int32_t pointValue);
    /// A kingdom or element change the server took.
    void handleChangeKingdomNelemant();
    /// Shows a notice for 2 s: the term "ERR_" + key for a known code, else the key itself.
    void setNoti(const std::string& key);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};
