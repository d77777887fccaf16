#pragma once
// The one player a world scenario plays, as far as its answers make it visible: the balances,
// the heroes' levels and the mail's attachments. The answers that read or change it are built
// here instead of taken from a script, so what the client shows stays true through a session:
//   - the balances (bag 20020) list what the player holds now;
//   - a level-up (hero 16003) pays, for each level it climbs, that level's price in the shipped
//     level table (the price the client deducts on its side), climbing as far as the balances
//     last ("ec" 1313 when not one level is paid for);
//   - the mail list (mail 40008) shows the mails as they are; reading one (40001) marks it,
//     collecting one (40002) credits its attachments once ("ec" 1313 when nothing is left);
//   - the hero list (hero 16000) shows the levels the state holds, and the heroes it or a
//     summon (16014, 16017) names join the state;
//   - a won resolved fight credits the rewards its result shows: a campaign fight the
//     completion rewards of its station for the stars it gained (the shipped campaign table, as
//     the client's result lists them), any other fight its result's rewards.
// A change of balances goes to the client as the money push 1011 with the new totals, and a
// scripted money push the server sends is taken in, so later answers start from what the
// client shows. Not thread-safe: ServerState guards it.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "devserver/Amount.h"
#include "platform/net/ParamObject.h"

namespace devserver {

/// A reply built from the state, and the money push that follows it when balances changed.
struct StateAnswer {
    engine::ParamObject reply;
    std::optional<engine::ParamObject> moneyPush;
};

class PlayerState {
public:
    /// The scenario's "state" object (annotated JSON):
    ///   {"balances": {"MON1001": 100000, ...}, "heroes": {"dev-hero-1": 5, ...},
    ///    "levelTable": "path", "campaignTable": "path", "mail": [mail records as listed]}
    /// The tables are the client's: the level table (levels to prices, "levelup" and
    /// "breakLimit") and the campaign table (areas, stations, completion rewards by star), their
    /// paths relative to baseDir. nullopt (with *why) when the state does not have that form.
    static std::optional<PlayerState> fromJson(std::string_view annotatedJson,
                                               const std::filesystem::path& baseDir,
                                               std::string* why);

    /// The answer to a request the state owns; nullopt for every other command.
    std::optional<StateAnswer> answer(std::string_view extension, std::int32_t cmdid,
                                      const engine::ParamObject& request);
    /// Credits amounts; the money push when any balance changed.
    std::optional<engine::ParamObject> credit(const std::vector<Amount>& rewards);
    /// Credits what a won fight's result ("end_game") shows: for a campaign fight the station's
    /// completion rewards of the stars above "old_star", otherwise its "reward" list.
    std::optional<engine::ParamObject> creditFight(const engine::ParamObject& result,
                                                   bool campaign);
    /// Takes in the totals of a money push 1011 the server sends from a script.
    void adoptMoneyPush(const engine::ParamObject& push);
    /// A scripted reply on its way out: hero lists show the state's levels, and heroes it names
    /// that the state does not know join it.
    void observeReply(std::string_view extension, std::int32_t cmdid, engine::ParamObject& reply);

    std::int64_t balance(std::string_view id) const;
    /// The level of the hero with that hash; 0 for a hero the state does not know.
    std::int32_t heroLevel(std::string_view hash) const;

private:
    engine::ParamObject balancesReply() const;
    StateAnswer levelUp(const engine::ParamObject& request);
    bool affords(const std::vector<Amount>& price) const;
    engine::ParamObject mailList() const;
    StateAnswer collectMail(std::string_view id);
    /// Adds the amounts and returns the ids of the balances that changed.
    std::vector<std::string> add(const std::vector<Amount>& amounts);
    std::optional<engine::ParamObject> moneyPush(const std::vector<std::string>& changed) const;

    std::map<std::string, std::int64_t, std::less<>> balances_;
    std::map<std::string, std::int32_t, std::less<>> heroLevels_;  // by hero hash
    std::map<std::int32_t, std::vector<Amount>> levelPrices_;      // the price of reaching a level
    /// Per area and station (by position), per star count, the completion rewards.
    std::map<std::pair<std::int64_t, std::int64_t>, std::map<std::int64_t, std::vector<Amount>>>
        campaignTiers_;
    std::vector<engine::ParamObject> mail_;  // in list order
};

}  // namespace devserver
