// The sage skill tree's study and lock rules, and the node's description texts.

#include <algorithm>
#include <cctype>

#include "data/Extensions.h"
#include "heroes/M_SageSkill.h"
#include "heroes/NumberText.h"
#include "heroes/SageAcademy.h"
#include "platform/core/Log.h"
#include "shell/GameManager.h"

namespace {

using Refusal = M_SageSkill::Refusal;

const char* const kNoPoints = "Không đủ điểm";
const char* const kNotEnoughSpent = "Chưa học đủ các kĩ năng còn thiếu: ";
const char* const kSharedTag = "Skill trùng tag đã được học";
const char* const kDependentMissing = "Skill phụ thuộc chưa được học";

std::int32_t pointsSpent(const SageTree& tree) {
    std::int32_t spent = 0;
    for (const auto& node : tree.nodes)
        if (node && node->skilllevel > 0) spent += node->skilllevel;
    return spent;
}

std::int32_t previousColumnLevels(const SageTree& tree, std::int32_t column) {
    std::int32_t levels = 0;
    for (const auto& node : tree.nodes)
        if (node && node->column == column - 1) levels += node->skilllevel;
    return levels;
}

bool learnedOther(const M_SageSkill& node, const M_SageSkill& self) {
    return node.id != self.id && node.skilllevel > 0;
}

bool sharesLearnedTag(const M_SageSkill& self, const SageTree& tree) {
    return std::any_of(tree.nodes.begin(), tree.nodes.end(), [&](const auto& node) {
        return node && learnedOther(*node, self) &&
               std::any_of(node->tag.begin(), node->tag.end(), [&](const std::string& tag) {
                   return std::find(self.tag.begin(), self.tag.end(), tag) != self.tag.end();
               });
    });
}

bool dependentsMet(const M_SageSkill& self, const SageTree& tree) {
    return std::all_of(self.dependent.begin(), self.dependent.end(), [&](const auto& need) {
        return std::any_of(tree.nodes.begin(), tree.nodes.end(), [&](const auto& node) {
            return node && learnedOther(*node, self) && node->id == need.skill &&
                   node->skilllevel == need.level;
        });
    });
}

/// The tests after the points and the maximum, shared by both rules.
std::optional<Refusal> treeRefusal(const M_SageSkill& self, const SageTree& tree) {
    const std::int32_t spent = pointsSpent(tree);
    if (spent < self.msps) return Refusal{kNotEnoughSpent + std::to_string(self.msps - spent)};
    if (previousColumnLevels(tree, self.column) == 0) return Refusal{};
    if (sharesLearnedTag(self, tree)) return Refusal{kSharedTag};
    if (!dependentsMet(self, tree)) return Refusal{kDependentMissing};
    return std::nullopt;
}

void logRefusal(const std::optional<Refusal>& refusal, bool isLog) {
    if (isLog && refusal && !refusal->logText.empty()) ENGINE_LOG_DEV(refusal->logText);
}

std::optional<SageTree> openTree() {
    if (!SageAcademy::instance) return std::nullopt;
    return SageAcademy::instance->tree();
}

/// Replaces every "[n]" of `content` by `fill(n)`; other text is kept as it stands.
template <class Fill>
std::string fillPlaceholders(const std::string& content, const Fill& fill) {
    std::string out;
    std::size_t i = 0;
    while (i < content.size()) {
        std::size_t end = i + 1;
        while (content[i] == '[' && end < content.size() &&
               std::isdigit(static_cast<unsigned char>(content[end])))
            ++end;
        if (content[i] == '[' && end > i + 1 && end < content.size() && content[end] == ']') {
            out += fill(std::stoi(content.substr(i + 1, end - i - 1)));
            i = end + 1;
            continue;
        }
        out += content[i++];
    }
    return out;
}

std::string paramAt(const std::vector<std::string>& texts, int n, int level) {
    if (n >= 0 && static_cast<std::size_t>(n) < texts.size()) return texts[n];
    engine::log::error("sage skill level ", level, " has no parameter ", n);
    return {};
}

const char* stateTag(std::int32_t level, std::int32_t current) {
    if (level > current) return "<color=#4C4C4C>";
    if (level == current) return "<color=#80F0D3>";
    return "<color=#FFFFFF>";
}

}  // namespace

std::optional<Refusal> M_SageSkill::studyRefusal(const SageTree& tree) const {
    if (tree.points < 1) return Refusal{kNoPoints};
    if (skilllevel + 1 > maxLevel()) return Refusal{};
    return treeRefusal(*this, tree);
}

bool M_SageSkill::canLock(const SageTree& tree, bool isLog) const {
    std::optional<Refusal> refusal;
    if (tree.points < 1)
        refusal = Refusal{kNoPoints};
    else if (status == 0)
        refusal = Refusal{};
    else if (skilllevel + 1 > maxLevel())
        return false;
    else
        refusal = treeRefusal(*this, tree);
    logRefusal(refusal, isLog);
    return refusal.has_value();
}

void M_SageSkill::StudySkill(const std::function<void(bool)>& callback, bool isLog) const {
    const std::optional<SageTree> tree = openTree();
    const std::optional<Refusal> refusal = tree ? studyRefusal(*tree) : Refusal{};
    logRefusal(refusal, isLog);
    if (callback) callback(!refusal);
}

bool M_SageSkill::canLock(bool isLog) const {
    const std::optional<SageTree> tree = openTree();
    return tree ? canLock(*tree, isLog) : true;
}

void M_SageSkill::addDecs(const std::string& content) {
    const std::string overview = fillPlaceholders(content, [&](int n) {
        std::string joined;
        bool first = true;
        for (const auto& [level, texts] : levelParam) {
            if (!first) joined += "/";
            first = false;
            joined += paramAt(texts, n, level);
        }
        return "[" + joined + "]";
    });
    if (!desc.emplace(0, overview).second)
        engine::log::error("sage skill ", id, ": description 0 already set");
    for (const auto& [level, texts] : levelParam) {
        const int key = level;
        const auto& values = texts;
        const std::string text =
            fillPlaceholders(content, [&](int n) { return paramAt(values, n, key); });
        if (!desc.emplace(key, text).second)
            engine::log::error("sage skill ", id, ": description ", key, " already set");
    }
}

std::string M_SageSkill::getDescription() const {
    const auto found = desc.find(skilllevel);
    DATA_FAIL_IF(found == desc.end(), {}, "sage skill ", id, " has no description for level ",
                 skilllevel);
    return found->second;
}

std::string M_SageSkill::levelDescription() const {
    std::string text;
    for (std::int32_t level = 1; level <= maxLevel(); ++level) {
        text += "<color=#80F0D3>Lv." + std::to_string(level) + ":</color> ";
        text += stateTag(level, skilllevel);
        if (level == 1) {
            text += GameManager::Translate(id + "_desc_0") + "</color>\n";
            continue;
        }
        const std::size_t index = static_cast<std::size_t>(level - 2);
        const std::string line = GameManager::Translate(paramsName);
        if (index >= paramsLevel.size() ||
            Extensions::getRegexPattern(line, R"(\[\d+\])").empty()) {
            ENGINE_LOG_DEV("sage skill ", id, ": no value or placeholder for level ", level);
            continue;
        }
        text += Extensions::ReplaceRegexPattern(line, {hero_text::numberText(paramsLevel[index])}) +
                "</color>\n";
    }
    return text;
}
