// Sage skills that recolour the board. The server's extra object names the element and the
// count ("ramdom_<n>"); other targets fall back to the fixed table of skill ids. The object
// comes from the server, so it is read strictly: anything malformed leaves the board as it is.

#include <array>
#include <charconv>

#include "board/BoardPuzzleController.h"
#include "platform/core/Log.h"
#include "platform/net/ParamObject.h"

namespace PuzzleGamePlay {

namespace {

struct TableRow {
    std::string_view id;
    PuzzleType element;
    int gems;
};

// "SS0084" turns 6 gems, as the table has always had it.
constexpr std::array<TableRow, 15> kSageTable{{
    {"SS0026", PuzzleType::FIRE, 4},
    {"SS0027", PuzzleType::ICE, 4},
    {"SS0028", PuzzleType::FOREST, 4},
    {"SS0029", PuzzleType::GROUND, 4},
    {"SS0030", PuzzleType::LIGHTING, 4},
    {"SS0055", PuzzleType::FIRE, 6},
    {"SS0056", PuzzleType::ICE, 6},
    {"SS0057", PuzzleType::FOREST, 6},
    {"SS0058", PuzzleType::GROUND, 6},
    {"SS0059", PuzzleType::LIGHTING, 6},
    {"SS0084", PuzzleType::FIRE, 6},
    {"SS0085", PuzzleType::ICE, 8},
    {"SS0086", PuzzleType::FOREST, 8},
    {"SS0087", PuzzleType::GROUND, 8},
    {"SS0088", PuzzleType::LIGHTING, 8},
}};

constexpr std::string_view kRandomTarget = "ramdom";

/// A whole decimal count, or nothing.
std::optional<int> decimalCount(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc{} || stop != end || text.front() == '-')
        return std::nullopt;
    return value;
}

std::optional<PuzzleType> newElement(const engine::ParamObject& extra) {
    std::vector<std::int32_t> kinds;
    try {
        kinds = extra.getIntArray("nonElement");
    } catch (const engine::ParamReadError& error) {
        engine::log::error("sage skill without a readable nonElement: ", error.what());
        return std::nullopt;
    }
    DATA_FAIL_IF(kinds.empty(), std::nullopt, "sage skill with an empty nonElement");
    return static_cast<PuzzleType>(kinds.front());
}

}  // namespace

std::optional<BoardPuzzleController::SageSkillEntry> BoardPuzzleController::sageSkillEntry(
    std::string_view id) {
    for (const TableRow& row : kSageTable) {
        if (row.id == id) return SageSkillEntry{row.element, row.gems};
    }
    return std::nullopt;
}

void BoardPuzzleController::SageSkill(const std::string& id, const engine::ParamObject& extra) {
    ENGINE_LOG_DEV("sage skill ", id, " extra: ", extra.toJson());
    const std::optional<PuzzleType> element = newElement(extra);
    const std::optional<std::string_view> target = extra.tryGetText("target");
    DATA_FAIL_IF_VOID(!element || !target, "sage skill ", id, " without nonElement or target");
    const std::size_t separator = target->find('_');
    if (target->substr(0, separator) != kRandomTarget) {
        ENGINE_LOG_DEV("Switch Default");
        SageSkill(id);
        return;
    }
    const std::optional<int> count = separator == std::string_view::npos
                                         ? std::nullopt
                                         : decimalCount(target->substr(separator + 1));
    DATA_FAIL_IF_VOID(!count, "sage skill ", id, " with an unreadable target ", *target);
    StartCoroutine(ChangePuzzlePieces(*element, *count));
}

void BoardPuzzleController::SageSkill(const std::string& id) {
    const std::optional<SageSkillEntry> entry = sageSkillEntry(id);
    if (!entry) {
        ENGINE_LOG_DEV("sage skill ", id, " does not change the board");
        return;
    }
    StartCoroutine(ChangePuzzlePieces(entry->element, entry->gems));
}

}  // namespace PuzzleGamePlay
