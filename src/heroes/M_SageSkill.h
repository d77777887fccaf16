#pragma once
// One node of the sage skill tree (from configuration) and one sage skill in battle; its
// prerequisites, per-level texts and the rules that decide whether it can go up one level.
// The rules read the tree (every node with the player's level, and the free points) from the
// open academy screen; the `SageTree` overloads take it explicitly. Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "shell/C_Enum.h"

struct M_SageSkill;

/// The tree the rules read: the nodes with the player's levels, and the free points.
struct SageTree {
    std::span<const std::shared_ptr<M_SageSkill>> nodes;
    std::int32_t points = 0;
};

struct M_SageSkill {
    struct M_Dependent {
        std::string skill;  // a node id
        int level = 0;      // the exact level that node must have
        bool isLock = false;
    };

    /// Why a rule refused: the developer log text, empty for the silent refusals.
    struct Refusal {
        std::string logText;
    };

    std::int32_t skilllevel = 0;  // the player's learned level; 0 = not learned
    std::string id;
    std::int32_t column = 0;
    C_Enum::SageType type = C_Enum::SageType::Passive;
    std::vector<std::string> tag;  // nodes sharing a tag exclude each other
    std::int32_t msps = 0;         // points that must already be spent in the tree
    std::vector<M_Dependent> dependent;
    std::string name;
    std::map<int, std::vector<std::string>> levelParam;  // level → parameter texts (addDecs)
    std::map<int, std::string> desc;  // one entry per level 1..n; only the count is read
    std::int32_t status = 0;          // 0 = not open to players
    std::int32_t FLevel = 0;          // the level as the battle reports it
    std::string paramsName;           // term of the per-level description line
    std::vector<float> paramsLevel;   // element k belongs to level k + 2

    M_SageSkill() = default;
    /// Stores the id and takes the configured fields (UpdateById).
    explicit M_SageSkill(const std::string& skillId);

    /// A given id replaces `id`; then column, type, msps, name and desc come from the
    /// configured node under it. An unknown id is logged and leaves the record as it was.
    /// Returns whether the node was found.
    bool UpdateById(const std::optional<std::string>& skillId = std::nullopt);
    /// A copy with the same numbers, texts and collections.
    std::shared_ptr<M_SageSkill> Clone() const;

    std::int32_t maxLevel() const { return static_cast<std::int32_t>(desc.size()); }
    bool isNotStudy() const { return skilllevel <= 0; }
    bool shouldBeLock() const { return canLock(false); }

    // The tree rules, against the open academy's tree (no academy: refused, locked).
    /// Answers, once and at once, whether this node may go up one level.
    void StudySkill(const std::function<void(bool)>& callback, bool isLog) const;
    /// True when a node that is not learned must be drawn locked.
    bool canLock(bool isLog) const;

    // The same rules against a given tree.
    std::optional<Refusal> studyRefusal(const SageTree& tree) const;
    bool canLock(const SageTree& tree, bool isLog) const;

    /// Fills `desc` from a template with [n] placeholders and `levelParam`: key 0 the
    /// overview ("[a/b/c]"), key k the text of level k. A key already held is logged and kept.
    void addDecs(const std::string& content);
    /// `desc` under `skilllevel`; empty (logged) when it has none.
    std::string getDescription() const;

    /// The academy's text of every level, each line tinted by its state against `skilllevel`.
    std::string levelDescription() const;
};
