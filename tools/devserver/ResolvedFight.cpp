#include "devserver/ResolvedFight.h"

#include "platform/net/ParamArray.h"
#include "platform/net/ParamObject.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace devserver {
namespace {

constexpr std::int32_t kEnemyEnergyPerTurn = 25;
constexpr std::int32_t kHeroEnergyPerGem = 10;
constexpr int kQuickWinMoves = 10;  // the campaign's "win within 10 turns"

std::int32_t intField(const engine::ParamObject& object, std::string_view key,
                      std::int32_t fallback) {
    if (auto value = object.tryGetInt(key)) return *value;
    if (auto value = object.tryGetShort(key)) return *value;
    if (auto value = object.tryGetByte(key)) return *value;
    if (auto value = object.tryGetLong(key)) return static_cast<std::int32_t>(*value);
    return fallback;
}

std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\u00";
            out += kHex[(c >> 4) & 0xF];
            out += kHex[c & 0xF];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string node(std::string_view actor, int id, std::string_view props,
                 std::string_view children = "") {
    return "{\"actor\": " + quoted(actor) + ", \"id\": " + std::to_string(id) + ", \"props\": [" +
           std::string(props) + "], \"actions\": [" + std::string(children) + "]}";
}

// The gem kinds of a move and the element of the heroes they feed.
std::string_view elementOfGem(std::int32_t gem) {
    static constexpr std::array<std::string_view, 5> kElements = {"E401", "E403", "E402", "E405",
                                                                  "E404"};
    return gem >= 0 && gem < static_cast<std::int32_t>(kElements.size()) ? kElements[gem] : "";
}

std::int32_t attackOf(const engine::ParamObject& fighter) {
    return 30 + 5 * intField(fighter, "level", 1) + 10 * intField(fighter, "star", 1);
}

}  // namespace

// The action nodes of one turn packet, joined as JSON.
class ResolvedFight::Packet {
public:
    void add(std::string action) {
        if (!actions_.empty()) actions_ += ", ";
        actions_ += action;
    }
    const std::string& actions() const { return actions_; }

private:
    std::string actions_;
};

std::optional<ResolvedFight> ResolvedFight::fromJoin(const engine::ParamObject& join,
                                                     std::string endTemplateJson,
                                                     std::string* why) {
    ResolvedFight fight;
    fight.yourId_ = std::clamp(intField(join, "your_id", 0), 0, 1);
    fight.readEndTemplate(endTemplateJson);
    const engine::ParamArray* players = join.tryGetArray("player");
    if (!players || players->size() != 2) {
        if (why) *why = "the join has no two sides";
        return std::nullopt;
    }
    for (int side = 0; side < 2; ++side) {
        const engine::ParamObject* player = players->tryGetObject(side);
        const engine::ParamArray* team = player ? player->tryGetArray("team") : nullptr;
        if (!team) {
            if (why) *why = "side " + std::to_string(side) + " has no team";
            return std::nullopt;
        }
        for (std::size_t slot = 0; slot < team->size(); ++slot) {
            const engine::ParamObject* member = team->tryGetObject(slot);
            if (!member || member->tryGetBool("is_empty").value_or(false)) continue;
            Fighter fighter;
            fighter.actorId = std::string(member->tryGetText("actor_id").value_or(""));
            fighter.element = std::string(member->tryGetText("element").value_or(""));
            fighter.side = side;
            fighter.maxHp = std::max(1, intField(*member, "max_hp", 1));
            fighter.hp =
                std::clamp(intField(*member, "current_hp", fighter.maxHp), 0, fighter.maxHp);
            fighter.maxEp = std::max(1, intField(*member, "max_ep", 100));
            fighter.ep = std::clamp(intField(*member, "current_ep", 0), 0, fighter.maxEp);
            fighter.attack = attackOf(*member);
            // Hero kinds ("H…", the tutorial's "T…") strike with their first skill, monsters
            // and bosses with their plain attack.
            const std::string_view kind = member->tryGetText("id").value_or("");
            fighter.monster = !kind.starts_with("H") && !kind.starts_with("T");
            if (fighter.actorId.empty()) {
                if (why) *why = "a fighter of side " + std::to_string(side) + " has no actor_id";
                return std::nullopt;
            }
            fight.fighters_.push_back(std::move(fighter));
        }
        if (!fight.sideStands(side)) {
            if (why) *why = "side " + std::to_string(side) + " has no living fighter";
            return std::nullopt;
        }
    }
    return fight;
}

void ResolvedFight::readEndTemplate(std::string_view annotatedJson) {
    auto end = engine::ParamObject::fromAnnotatedJson(annotatedJson);
    if (!end) return;
    if (const engine::ParamArray* conditions = end->tryGetArray("condition")) {
        for (std::size_t i = 0; i < conditions->size(); ++i)
            if (const engine::ParamObject* condition = conditions->tryGetObject(i))
                conditionIds_.emplace_back(condition->tryGetText("condition").value_or(""));
        end->remove("condition");
    }
    // The rewards are the winner's: a lost fight shows and credits none.
    if (const engine::ParamArray* rewards = end->tryGetArray("reward")) {
        for (std::size_t i = 0; i < rewards->size(); ++i) {
            const engine::ParamObject* reward = rewards->tryGetObject(i);
            const auto id = reward ? reward->tryGetText("id") : std::nullopt;
            if (id)
                rewards_.push_back({std::string(*id), reward->tryGetLong("amount").value_or(0)});
        }
        end->remove("reward");
    }
    endTemplateJson_ = end->toJson();
}

bool ResolvedFight::conditionMet(std::string_view id) const {
    if (!sideStands(yourId_)) return false;
    if (id == "CD002") return playerMoves_ <= kQuickWinMoves;
    if (id == "CD003")
        return std::all_of(fighters_.begin(), fighters_.end(),
                           [&](const Fighter& f) { return f.side != yourId_ || f.alive(); });
    return true;
}

ResolvedFight::Fighter* ResolvedFight::find(std::string_view actorId) {
    const auto it = std::find_if(fighters_.begin(), fighters_.end(),
                                 [&](const Fighter& f) { return f.actorId == actorId; });
    return it == fighters_.end() ? nullptr : &*it;
}

ResolvedFight::Fighter* ResolvedFight::firstLiving(int side) {
    for (Fighter& fighter : fighters_)
        if (fighter.side == side && fighter.alive()) return &fighter;
    return nullptr;
}

ResolvedFight::Fighter* ResolvedFight::target() {
    Fighter* marked = find(target_);
    if (marked && marked->side != yourId_ && marked->alive()) return marked;
    return firstLiving(1 - yourId_);
}

bool ResolvedFight::sideStands(int side) const {
    return std::any_of(fighters_.begin(), fighters_.end(),
                       [&](const Fighter& f) { return f.side == side && f.alive(); });
}

void ResolvedFight::strike(Packet& packet, Fighter& attacker, std::vector<Fighter*> targets,
                           int skill, std::int32_t damage, std::int32_t energyGain) {
    std::string targetIds;
    std::string hits;
    for (Fighter* victim : targets) {
        if (!targetIds.empty()) targetIds += ", ";
        targetIds += quoted(victim->actorId);
        const std::int32_t dealt = std::min(victim->hp, std::max(1, damage));
        victim->hp -= dealt;
        victim->damageTaken += dealt;
        attacker.damageDealt += dealt;
        if (!hits.empty()) hits += ", ";
        hits += node(victim->actorId, 1, "") + ", " +
                node(victim->actorId, 7, "-" + std::to_string(dealt) + ", false");
        if (!victim->alive()) hits += ", " + node(victim->actorId, 6, "");
    }
    const std::int32_t gained = std::clamp(energyGain, -attacker.ep, attacker.maxEp - attacker.ep);
    attacker.ep += gained;
    if (gained != 0)
        hits += (hits.empty() ? "" : ", ") + node(attacker.actorId, 8, std::to_string(gained));
    packet.add(node(attacker.actorId, 0,
                    std::to_string(skill) + ", [" + targetIds + "], false, [], {}", hits));
}

void ResolvedFight::playerMove(Packet& packet, const engine::ParamObject& request) {
    std::vector<std::pair<std::string_view, std::int32_t>> gems;  // element, matched count
    if (const engine::ParamArray* combos = request.tryGetArray("combos")) {
        for (std::size_t i = 0; i < combos->size(); ++i) {
            const engine::ParamObject* combo = combos->tryGetObject(i);
            if (!combo) continue;
            const std::string_view element = elementOfGem(intField(*combo, "diamond", -1));
            const std::int32_t count = std::max(0, intField(*combo, "count", 0));
            if (!element.empty() && count > 0) gems.emplace_back(element, count);
        }
    }
    const double comboFactor = 1.0 + 0.1 * std::max(0, intField(request, "ccount", 1) - 1);
    bool anyStruck = false;
    for (Fighter& hero : fighters_) {
        if (hero.side != yourId_ || !hero.alive()) continue;
        std::int32_t matched = 0;
        for (const auto& [element, count] : gems)
            if (element == hero.element) matched += count;
        Fighter* victim = target();
        if (matched == 0 || !victim) continue;
        const auto damage =
            static_cast<std::int32_t>(std::lround(hero.attack * matched * comboFactor));
        strike(packet, hero, {victim}, 1, damage, kHeroEnergyPerGem * matched);
        anyStruck = true;
    }
    Fighter* first = firstLiving(yourId_);
    Fighter* victim = target();
    if (!anyStruck && first && victim) strike(packet, *first, {victim}, 1, first->attack / 2, 0);
}

void ResolvedFight::enemyTurn(Packet& packet) {
    for (Fighter& enemy : fighters_) {
        if (enemy.side == yourId_ || !enemy.alive() || !sideStands(yourId_)) continue;
        if (enemy.ep >= enemy.maxEp) {
            std::vector<Fighter*> everyone;
            for (Fighter& f : fighters_)
                if (f.side == yourId_ && f.alive()) everyone.push_back(&f);
            strike(packet, enemy, everyone, enemy.monster ? 0 : 3, 2 * enemy.attack, -enemy.maxEp);
        } else {
            strike(packet, enemy, {firstLiving(yourId_)}, enemy.monster ? 0 : 1, enemy.attack,
                   kEnemyEnergyPerTurn);
        }
    }
}

std::string ResolvedFight::endGame() const {
    const bool won = sideStands(yourId_);
    std::int32_t standing = 0, total = 0;
    for (const Fighter& f : fighters_) {
        if (f.side != yourId_) continue;
        ++total;
        standing += f.alive() ? 1 : 0;
    }
    int stars = !won ? 0 : standing == total ? 3 : 2 * standing >= total ? 2 : 1;
    std::string conditions;
    if (!conditionIds_.empty()) {
        stars = 0;
        for (const std::string& id : conditionIds_) {
            const bool met = conditionMet(id);
            stars += met ? 1 : 0;
            if (!conditions.empty()) conditions += ", ";
            conditions +=
                "{\"condition\": " + quoted(id) + ", \"re\": " + (met ? "true" : "false") + "}";
        }
        conditions = ", \"condition\": [" + conditions + "]";
    }
    std::string statistics;
    for (const Fighter& f : fighters_) {
        if (!statistics.empty()) statistics += ", ";
        statistics += "{\"actor\": " + quoted(f.actorId) +
                      ", \"damage\": " + std::to_string(f.damageDealt) +
                      ", \"healing\": 0, \"damageTaken\": " + std::to_string(f.damageTaken) + "}";
    }
    // The scenario's template gives the mode's own keys (station, rewards, conditions).
    std::string templateKeys;
    const std::string_view tmpl = endTemplateJson_;
    const auto open = tmpl.find('{');
    const auto close = tmpl.rfind('}');
    if (open != std::string_view::npos && close != std::string_view::npos && close > open + 1) {
        const std::string_view inner = tmpl.substr(open + 1, close - open - 1);
        if (inner.find_first_not_of(" \t\r\n") != std::string_view::npos)
            templateKeys = std::string(inner) + ", ";
    }
    std::string rewards;
    for (const Amount& reward : won ? rewards_ : std::vector<Amount>{}) {
        if (!rewards.empty()) rewards += ", ";
        rewards += "{\"id\": " + quoted(reward.id) +
                   ", \"amount\": " + std::to_string(reward.amount) + "}";
    }
    return "{" + templateKeys + "\"reward\": [" + rewards +
           "], \"re\": " + std::string(won ? "0" : "1") + ", \"stars\": " + std::to_string(stars) +
           ", \"star\": " + std::to_string(stars) + conditions + ", \"statistical\": [" +
           statistics + "]}";
}

std::string ResolvedFight::turnPacket(Packet& packet, int nextTurn, bool countsTurn) {
    std::string text = "{\"current_turn\": " + std::to_string(nextTurn);
    if (countsTurn) text += ", \"turn_count\": " + std::to_string(++turnCount_);
    text += ", \"action\": [" + packet.actions() + "]";
    if (!sideStands(0) || !sideStands(1)) {
        ended_ = true;
        result_ = endGame();
        text += ", \"end_game\": " + result_;
    }
    return text + "}";
}

std::string ResolvedFight::move(const engine::ParamObject& request) {
    if (ended_) return R"({"ec:short": 1})";
    ++playerMoves_;
    Packet own;
    playerMove(own, request);
    std::string moves = turnPacket(own, 1 - yourId_, true);
    if (!ended_) {
        Packet theirs;
        enemyTurn(theirs);
        moves += ", " + turnPacket(theirs, yourId_, true);
    }
    std::string willFight;
    if (Fighter* next = firstLiving(yourId_); next && !ended_)
        willFight = ", \"will_fight\": [" + quoted(next->actorId) + "]";
    return "{\"ec:short\": 0, \"move_list\": [" + moves + "]" + willFight + "}";
}

std::string ResolvedFight::heroSkill(std::string_view actorId) {
    Fighter* hero = find(actorId);
    if (ended_ || !hero || hero->side != yourId_ || !hero->alive() || hero->ep < hero->maxEp)
        return R"({"ec:short": 1})";
    std::vector<Fighter*> enemies;
    for (Fighter& f : fighters_)
        if (f.side != yourId_ && f.alive()) enemies.push_back(&f);
    Packet packet;
    strike(packet, *hero, enemies, 3, 5 * hero->attack, -hero->maxEp);
    std::string turn = turnPacket(packet, yourId_, false);
    turn.erase(0, 1);  // the packet's keys sit at the top level of a skill answer
    return "{\"ec:short\": 0, " + turn;
}

void ResolvedFight::markTarget(std::string_view actorId) {
    const Fighter* marked = find(actorId);
    if (marked && marked->side != yourId_ && marked->alive()) target_ = std::string(actorId);
}

}  // namespace devserver
