#pragma once
// Requests of the extensions "user", "vip", "social" and "push_notify", one static method a
// command. Each builds {"cmdid", keys...} and sends it through SmartFoxConnection, whose
// sending rule applies (connected and logged in, else dropped).

#include <cstdint>
#include <string>
#include <vector>

class UserSendUtil {
public:
    static void RequestProfileInfo();                                                   // user 1003
    static void RequestsUpdateDname(const std::string& name);                           // user 1004
    static void RequestsUpdateGender(std::int16_t gender);                              // user 1005
    static void RequestsUpdateLanguage(const std::string& code);                        // user 1006
    static void RequestsUpdateStatus(const std::string& text);                          // user 1007
    static void RequestsUpdateAvatar(const std::string& avatarId, std::int32_t frame);  // 1009
    /// `kind` is "globalChat", "privateMessage", "allianceChat" or "chanelChat".
    static void RequestsPushNotification(const std::string& kind, bool state);  // user 1010
    static void RequestsGetListServer();                                        // user 1012
    static void RequestsGetSetting();                                           // user 1013
    static void RequestsGetServerInfo(std::int32_t serverId);                   // user 1014
    static void RequestsGiftCode(const std::string& code);                      // user 1015
    static void RequestsGetListChannel();                                       // user 1016
    static void RequestsChannel(const std::string& channelId);                  // user 1017
    static void RequestSupport(const std::string& email, const std::string& subject,
                               const std::string& content);                            // user 1020
    static void RequestLinkAccount(std::int32_t network, const std::string& token);    // 1019
    static void RequestSwitchAccount(std::int32_t network, const std::string& token);  // 1018
    static void UpdateStageTutorial(const std::string& stage,
                                    std::vector<std::int32_t> finished);  // user 1021
    static void GetStageTutorial();                                       // user 1022
    static void RequestGetHonorBenefits(std::int32_t level);              // vip 62000
    static void RequestGetHonorInfo();                                    // vip 62001
    static void sendRequestGetInfoVip();                                  // vip 62002
    static void GetOtherPlayerInfo(std::int64_t playerId);                // social 3200
    /// push_notify 1023: "id" and "pf" first, "cmdid" last.
    static void PushExternalId(const std::string& externalId, std::int32_t platform);
};
