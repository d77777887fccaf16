#include "devserver/PlayerState.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/net/ParamArray.h"

namespace devserver {
namespace {

constexpr std::int16_t kRefused = 1313;  // the client's "not enough" and "already taken" code

engine::ParamObject result(std::int32_t cmdid, std::int16_t ec) {
    engine::ParamObject reply;
    reply.putInt("cmdid", cmdid);
    reply.putShort("ec", ec);
    return reply;
}

bool isMoney(std::string_view id) {
    return id.starts_with("MON");
}

std::vector<Amount> amountsOf(const engine::ParamArray& list, std::string_view idKey) {
    std::vector<Amount> amounts;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const engine::ParamObject* item = list.tryGetObject(i);
        const auto id = item ? item->tryGetText(idKey) : std::nullopt;
        if (id) amounts.push_back({std::string(*id), item->tryGetLong("amount").value_or(0)});
    }
    return amounts;
}

std::vector<Amount> attachmentsOf(const engine::ParamObject& mail) {
    const engine::ParamArray* list = mail.tryGetArray("listI");
    return list ? amountsOf(*list, "idI") : std::vector<Amount>{};
}

std::optional<std::string> fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::optional<engine::ParamObject> tableAt(const std::filesystem::path& file, std::string* why) {
    const auto text = fileText(file);
    if (!text) {
        *why = "cannot read the table " + file.string();
        return std::nullopt;
    }
    return engine::ParamObject::fromJson(*text, why);
}

/// The campaign table's completion rewards, per area and station position and per star count.
std::map<std::pair<std::int64_t, std::int64_t>, std::map<std::int64_t, std::vector<Amount>>>
campaignTiersOf(const engine::ParamObject& table) {
    std::map<std::pair<std::int64_t, std::int64_t>, std::map<std::int64_t, std::vector<Amount>>>
        tiers;
    const engine::ParamArray* areas = table.tryGetArray("area");
    for (std::size_t area = 0; areas && area < areas->size(); ++area) {
        const engine::ParamObject* areaRow = areas->tryGetObject(area);
        const engine::ParamArray* stations = areaRow ? areaRow->tryGetArray("station") : nullptr;
        for (std::size_t station = 0; stations && station < stations->size(); ++station) {
            const engine::ParamObject* row = stations->tryGetObject(station);
            const engine::ParamArray* complete = row ? row->tryGetArray("complete") : nullptr;
            for (std::size_t i = 0; complete && i < complete->size(); ++i) {
                const engine::ParamObject* tier = complete->tryGetObject(i);
                const engine::ParamArray* rewards = tier ? tier->tryGetArray("reward") : nullptr;
                if (!rewards) continue;
                tiers[{static_cast<std::int64_t>(area), static_cast<std::int64_t>(station)}]
                     [tier->tryGetLong("star").value_or(0)] = amountsOf(*rewards, "id");
            }
        }
    }
    return tiers;
}

/// The client's level table: per level "levelup" prices, and "breakLimit" prices added on the
/// levels that break a limit.
std::optional<std::map<std::int32_t, std::vector<Amount>>> readLevelTable(
    const std::filesystem::path& file, std::string* why) {
    const auto table = tableAt(file, why);
    if (!table) return std::nullopt;
    std::map<std::int32_t, std::vector<Amount>> prices;
    for (const char* part : {"levelup", "breakLimit"}) {
        const engine::ParamObject* levels = table->tryGetObject(part);
        if (!levels) continue;
        for (const std::string_view key : levels->keys()) {
            std::int32_t level = 0;
            const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), level);
            const engine::ParamArray* list = levels->tryGetArray(key);
            if (error != std::errc{} || end != key.data() + key.size() || !list) {
                *why = "the level table's " + std::string(part) + " " + std::string(key) +
                       " is not a level's price list";
                return std::nullopt;
            }
            for (Amount& amount : amountsOf(*list, "id")) prices[level].push_back(amount);
        }
    }
    return prices;
}

}  // namespace

std::optional<PlayerState> PlayerState::fromJson(std::string_view annotatedJson,
                                                 const std::filesystem::path& baseDir,
                                                 std::string* why) {
    const auto fail = [&](std::string message) -> std::optional<PlayerState> {
        if (why) *why = "state: " + std::move(message);
        return std::nullopt;
    };
    std::string parseError;
    const auto root = engine::ParamObject::fromAnnotatedJson(annotatedJson, &parseError);
    if (!root) return fail(parseError);
    PlayerState state;
    for (const std::string_view key : root->keys()) {
        if (key == "balances" || key == "heroes") {
            const engine::ParamObject* table = root->tryGetObject(key);
            if (!table) return fail(std::string(key) + " is not an object");
            for (const std::string_view id : table->keys()) {
                const auto amount = table->tryGetLong(id);
                if (!amount || *amount < 0) return fail(std::string(id) + " is not a count");
                if (key == "balances") {
                    state.balances_.emplace(id, *amount);
                } else if (*amount <= std::numeric_limits<std::int16_t>::max()) {
                    state.heroLevels_.emplace(id, static_cast<std::int32_t>(*amount));
                } else {
                    return fail("the level of " + std::string(id) + " is too high");
                }
            }
        } else if (key == "levelTable") {
            const auto path = root->tryGetText(key);
            if (!path) return fail("levelTable is not a path");
            std::string tableError;
            auto prices = readLevelTable(baseDir / std::string(*path), &tableError);
            if (!prices) return fail(tableError);
            state.levelPrices_ = std::move(*prices);
        } else if (key == "campaignTable") {
            const auto path = root->tryGetText(key);
            if (!path) return fail("campaignTable is not a path");
            std::string tableError;
            const auto table = tableAt(baseDir / std::string(*path), &tableError);
            if (!table) return fail(tableError);
            state.campaignTiers_ = campaignTiersOf(*table);
        } else if (key == "mail") {
            const engine::ParamArray* list = root->tryGetArray(key);
            if (!list) return fail("mail is not a list");
            for (std::size_t i = 0; i < list->size(); ++i) {
                const engine::ParamObject* mail = list->tryGetObject(i);
                if (!mail || !mail->tryGetText("id"))
                    return fail("mail " + std::to_string(i) + " has no id");
                state.mail_.push_back(*mail);
            }
        } else {
            return fail("unknown key " + std::string(key));
        }
    }
    return state;
}

std::optional<StateAnswer> PlayerState::answer(std::string_view extension, std::int32_t cmdid,
                                               const engine::ParamObject& request) {
    if (extension == "bag" && cmdid == 20020) return StateAnswer{balancesReply(), std::nullopt};
    if (extension == "hero" && cmdid == 16003) return levelUp(request);
    if (extension != "mail") return std::nullopt;
    const std::string id(request.tryGetText("id").value_or(""));
    switch (cmdid) {
        case 40008:
            return StateAnswer{mailList(), std::nullopt};
        case 40001: {
            const auto mail = std::find_if(mail_.begin(), mail_.end(), [&](const auto& m) {
                return m.tryGetText("id") == std::optional<std::string_view>(id);
            });
            if (mail == mail_.end()) return StateAnswer{result(cmdid, kRefused), std::nullopt};
            mail->putBool("sread", false);
            return StateAnswer{result(cmdid, 0), std::nullopt};
        }
        case 40002:
            return collectMail(id);
        default:
            return std::nullopt;
    }
}

engine::ParamObject PlayerState::balancesReply() const {
    engine::ParamObject reply = result(20020, 0);
    engine::ParamArray list;
    for (const auto& [id, amount] : balances_) {
        engine::ParamObject entry;
        entry.putText("id", id);
        entry.putLong("amount", amount);
        list.addObject(std::move(entry));
    }
    reply.putArray("list", std::move(list));
    return reply;
}

StateAnswer PlayerState::levelUp(const engine::ParamObject& request) {
    constexpr std::int32_t kCmd = 16003;
    const auto hash = request.tryGetText("hashHero");
    const auto hero = hash ? heroLevels_.find(*hash) : heroLevels_.end();
    const std::int32_t wanted = request.tryGetShort("level").value_or(0);
    if (hero == heroLevels_.end() || wanted <= hero->second) return {result(kCmd, 1), std::nullopt};
    std::vector<Amount> spent;
    std::int32_t level = hero->second;
    for (; level < wanted; ++level) {
        const auto price = levelPrices_.find(level + 1);
        if (price == levelPrices_.end() || !affords(price->second)) break;
        for (const Amount& part : price->second) {
            balances_[part.id] -= part.amount;
            spent.push_back(part);
        }
    }
    if (level == hero->second) return {result(kCmd, kRefused), std::nullopt};
    hero->second = level;
    std::vector<std::string> changed;
    for (const Amount& part : spent)
        if (std::find(changed.begin(), changed.end(), part.id) == changed.end())
            changed.push_back(part.id);
    engine::ParamObject reply = result(kCmd, 0);
    reply.putShort("level", static_cast<std::int16_t>(level));
    return {std::move(reply), moneyPush(changed)};
}

bool PlayerState::affords(const std::vector<Amount>& price) const {
    return std::all_of(price.begin(), price.end(),
                       [&](const Amount& part) { return balance(part.id) >= part.amount; });
}

void PlayerState::observeReply(std::string_view extension, std::int32_t cmdid,
                               engine::ParamObject& reply) {
    if (extension != "hero") return;
    if (cmdid == 16014 || cmdid == 16017) {  // a summon: each hero starts at level 1
        const engine::ParamArray* heroes = reply.tryGetArray("hero");
        for (std::size_t i = 0; heroes && i < heroes->size(); ++i) {
            const engine::ParamObject* hero = heroes->tryGetObject(i);
            if (const auto hash = hero ? hero->tryGetText("hash") : std::nullopt)
                heroLevels_.try_emplace(std::string(*hash), 1);
        }
        return;
    }
    const engine::ParamArray* heroes = cmdid == 16000 ? reply.tryGetArray("listHero") : nullptr;
    if (!heroes) return;
    engine::ParamArray shown;
    for (std::size_t i = 0; i < heroes->size(); ++i) {
        const engine::ParamObject* hero = heroes->tryGetObject(i);
        if (!hero) {
            shown.add(heroes->at(i));
            continue;
        }
        engine::ParamObject entry = *hero;
        if (const auto hash = hero->tryGetText("hashHero")) {
            const auto [known, added] =
                heroLevels_.try_emplace(std::string(*hash), hero->tryGetShort("level").value_or(1));
            entry.putShort("level", static_cast<std::int16_t>(known->second));
        }
        shown.addObject(std::move(entry));
    }
    reply.putArray("listHero", std::move(shown));
}

engine::ParamObject PlayerState::mailList() const {
    engine::ParamObject reply = result(40008, 0);
    engine::ParamArray list;
    for (const engine::ParamObject& mail : mail_) list.addObject(mail);
    reply.putArray("list", std::move(list));
    return reply;
}

StateAnswer PlayerState::collectMail(std::string_view id) {
    constexpr std::int32_t kCmd = 40002;
    const auto mail = std::find_if(mail_.begin(), mail_.end(), [&](const auto& m) {
        return m.tryGetText("id") == std::optional<std::string_view>(id);
    });
    if (mail == mail_.end() || !mail->tryGetBool("srec").value_or(false))
        return {result(kCmd, kRefused), std::nullopt};
    const std::vector<Amount> attachments = attachmentsOf(*mail);
    mail->putBool("srec", false);
    mail->putBool("sread", false);
    return {result(kCmd, 0), moneyPush(add(attachments))};
}

std::optional<engine::ParamObject> PlayerState::credit(const std::vector<Amount>& rewards) {
    return moneyPush(add(rewards));
}

std::optional<engine::ParamObject> PlayerState::creditFight(const engine::ParamObject& result,
                                                            bool campaign) {
    if (result.tryGetLong("re").value_or(1) != 0) return std::nullopt;  // lost
    if (!campaign) {
        const engine::ParamArray* rewards = result.tryGetArray("reward");
        return rewards ? credit(amountsOf(*rewards, "id")) : std::nullopt;
    }
    const auto station = campaignTiers_.find(
        {result.tryGetLong("area").value_or(0), result.tryGetLong("station").value_or(0)});
    if (station == campaignTiers_.end()) return std::nullopt;
    std::vector<Amount> gained;
    const std::int64_t stars = result.tryGetLong("star").value_or(0);
    for (std::int64_t tier = result.tryGetLong("old_star").value_or(0) + 1; tier <= stars; ++tier)
        if (const auto rewards = station->second.find(tier); rewards != station->second.end())
            gained.insert(gained.end(), rewards->second.begin(), rewards->second.end());
    return credit(gained);
}

void PlayerState::adoptMoneyPush(const engine::ParamObject& push) {
    const engine::ParamArray* list = push.tryGetArray("cmoney");
    for (std::size_t i = 0; list && i < list->size(); ++i) {
        const engine::ParamObject* entry = list->tryGetObject(i);
        const auto id = entry ? entry->tryGetText("mType") : std::nullopt;
        const auto money = entry ? entry->tryGetLong("money") : std::nullopt;
        if (id && money) balances_.insert_or_assign(std::string(*id), *money);
    }
}

std::vector<std::string> PlayerState::add(const std::vector<Amount>& amounts) {
    std::vector<std::string> changed;
    for (const Amount& amount : amounts) {
        if (amount.amount == 0) continue;
        std::int64_t& held = balances_[amount.id];
        held = std::max<std::int64_t>(0, held + amount.amount);
        if (std::find(changed.begin(), changed.end(), amount.id) == changed.end())
            changed.push_back(amount.id);
    }
    return changed;
}

std::optional<engine::ParamObject> PlayerState::moneyPush(
    const std::vector<std::string>& changed) const {
    engine::ParamArray list;
    for (const std::string& id : changed) {
        if (!isMoney(id)) continue;
        engine::ParamObject entry;
        entry.putText("mType", id);
        entry.putLong("money", balance(id));
        list.addObject(std::move(entry));
    }
    if (list.empty()) return std::nullopt;
    engine::ParamObject push = result(1011, 0);
    push.putArray("cmoney", std::move(list));
    return push;
}

std::int64_t PlayerState::balance(std::string_view id) const {
    const auto found = balances_.find(id);
    return found == balances_.end() ? 0 : found->second;
}

std::int32_t PlayerState::heroLevel(std::string_view hash) const {
    const auto found = heroLevels_.find(hash);
    return found == heroLevels_.end() ? 0 : found->second;
}

}  // namespace devserver
