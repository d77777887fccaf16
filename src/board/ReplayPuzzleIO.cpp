#include "board/ReplayPuzzleIO.h"

#include <cctype>
#include <string_view>

#include "platform/core/Log.h"

namespace PuzzleGamePlay {

using engine::ParamArray;
using engine::ParamObject;

namespace {

constexpr const char* kQueueKey = "queuePuzzle";

ParamObject writePoint(Point p) {
    ParamObject point;
    point.putInt("x", p.x);
    point.putInt("y", p.y);
    return point;
}

ParamObject writeMap(const CellMap& map) {
    ParamObject out;
    for (const CellMap::Entry& entry : map) {
        ParamObject gem;
        gem.putInt("type", static_cast<int>(entry.value.type));
        gem.putObject("location", writePoint(entry.value.location));
        gem.putInt("TargetTypePuzzle", static_cast<int>(entry.value.TargetTypePuzzle));
        out.putObject(entry.key.ToString(), std::move(gem));
    }
    return out;
}

ParamArray writePairs(const std::vector<CellMapPair>& pairs) {
    ParamArray out;
    for (const CellMapPair& pair : pairs) {
        ParamObject item;
        item.putObject("Item1", writeMap(pair.Item1));
        item.putObject("Item2", writeMap(pair.Item2));
        out.addObject(std::move(item));
    }
    return out;
}

/// Any stored integer kind (JSON gives int, the binary form may give byte or short).
std::optional<int> readInt(const ParamObject& object, std::string_view key) {
    if (auto v = object.tryGetInt(key)) return *v;
    if (auto v = object.tryGetShort(key)) return *v;
    if (auto v = object.tryGetByte(key)) return *v;
    return std::nullopt;
}

std::optional<Point> readPoint(const ParamObject* object) {
    if (object == nullptr) return std::nullopt;
    const auto x = readInt(*object, "x");
    const auto y = readInt(*object, "y");
    if (!x || !y || *x < -128 || *x > 127 || *y < -128 || *y > 127) return std::nullopt;
    return Point(*x, *y);
}

/// The first two runs of decimal digits of a cell text: "(12,4)" -> (12, 4). A signed run is
/// refused rather than read without its sign, which would file the gem under another cell.
std::optional<Point> readKey(std::string_view text) {
    int values[2];
    int found = 0;
    for (std::size_t i = 0; i < text.size() && found < 2;) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
            ++i;
            continue;
        }
        if (i > 0 && text[i - 1] == '-') return std::nullopt;
        int value = 0;
        for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
            value = value * 10 + (text[i] - '0');
            if (value > 1000) return std::nullopt;
        }
        values[found++] = value;
    }
    if (found < 2) return std::nullopt;
    const Point key(values[0], values[1]);
    if (!CellMap::isValidKey(key)) return std::nullopt;
    return key;
}

std::optional<PuzzleType> readKind(const ParamObject& gem, std::string_view key) {
    const auto value = readInt(gem, key);
    if (!value || !isKnownPuzzleType(*value)) return std::nullopt;
    return static_cast<PuzzleType>(*value);
}

bool readMap(const ParamObject* object, CellMap& out) {
    DATA_FAIL_IF(object == nullptr, false, "replay map is not an object");
    for (const engine::ParamEntry& entry : object->entries()) {
        const auto key = readKey(entry.key);
        DATA_FAIL_IF(!key, false, "replay map key '", entry.key, "' is not a cell");
        const ParamObject* gem = object->tryGetObject(entry.key);
        DATA_FAIL_IF(gem == nullptr, false, "replay cell ", entry.key, " is not an object");
        const auto type = readKind(*gem, "type");
        DATA_FAIL_IF(!type, false, "replay cell ", entry.key, " has no known type");
        const auto location = readPoint(gem->tryGetObject("location"));
        DATA_FAIL_IF(!location, false, "replay cell ", entry.key, " has no location");
        PuzzleType target = PuzzleType::NONE;
        for (const char* name : {"TargetTypePuzzle", "Set_Target"}) {
            if (!gem->containsKey(name)) continue;
            const auto kind = readKind(*gem, name);
            DATA_FAIL_IF(!kind, false, "replay cell ", entry.key, " has a bad ", name);
            target = *kind;
            break;
        }
        DATA_FAIL_IF(!out.set(*key, Puzzle(*location, *type, target)), false,
                     "replay map holds more than ", CellMap::Capacity, " cells");
    }
    return true;
}

bool readMovePair(const ParamObject* object, std::vector<MovePair>& out) {
    if (object == nullptr) return false;
    const auto from = readPoint(object->tryGetObject("Item1"));
    const auto to = readPoint(object->tryGetObject("Item2"));
    if (!from || !to) return false;
    out.push_back({*from, *to});
    return true;
}

bool readPairs(const ParamObject& data, const char* key, bool readBefore,
               std::vector<CellMapPair>& out) {
    const ParamArray* array = data.tryGetArray(key);
    DATA_FAIL_IF(array == nullptr, false, "replay record has no array ", key);
    for (std::size_t i = 0; i < array->size(); ++i) {
        const ParamObject* item = array->tryGetObject(i);
        DATA_FAIL_IF(item == nullptr, false, "replay ", key, " entry ", i, " is not an object");
        CellMapPair pair;
        // A refill's first map is always empty and is not read.
        if (readBefore && !readMap(item->tryGetObject("Item1"), pair.Item1)) return false;
        if (!readMap(item->tryGetObject("Item2"), pair.Item2)) return false;
        out.push_back(std::move(pair));
    }
    return true;
}

}  // namespace

ParamObject ReplayPuzzleIO::writeRecord(const ReplayPuzzle_State& record) {
    ParamObject out;
    ParamArray moves;
    for (const MovePair& move : record.movePoint) {
        ParamObject pair;
        pair.putObject("Item1", writePoint(move.Item1));
        pair.putObject("Item2", writePoint(move.Item2));
        moves.addObject(std::move(pair));
    }
    out.putArray("movePoint", std::move(moves));
    out.putArray("FillBoard", writePairs(record.FillBoard));
    out.putArray("EatAll", writePairs(record.EatAll));
    return out;
}

void ReplayPuzzleIO::writeQueue(const ReplayQueue& queue, ParamObject& recording) {
    ParamArray records;
    for (const ReplayPuzzle_State& record : queue) records.addObject(writeRecord(record));
    recording.putArray(kQueueKey, std::move(records));
}

std::optional<ReplayPuzzle_State> ReplayPuzzleIO::loadReplay_Single(const ParamObject& data) {
    ReplayPuzzle_State record;
    // "movePoint" is one pair object or an array of them.
    if (!readMovePair(data.tryGetObject("movePoint"), record.movePoint)) {
        const ParamArray* moves = data.tryGetArray("movePoint");
        DATA_FAIL_IF(moves == nullptr, std::nullopt,
                     "replay movePoint is neither a pair nor an array");
        for (std::size_t i = 0; i < moves->size(); ++i) {
            DATA_FAIL_IF(!readMovePair(moves->tryGetObject(i), record.movePoint), std::nullopt,
                         "replay movePoint entry ", i, " is not a pair of points");
        }
    }
    if (!readPairs(data, "FillBoard", false, record.FillBoard)) return std::nullopt;
    if (!readPairs(data, "EatAll", true, record.EatAll)) return std::nullopt;
    return record;
}

std::optional<std::vector<ReplayPuzzle_State>> ReplayPuzzleIO::loadReplay_SFSOBject(
    const ParamObject& recording) {
    const ParamArray* array = recording.tryGetArray(kQueueKey);
    DATA_FAIL_IF(array == nullptr, std::nullopt, "recording has no ", kQueueKey, " array");
    std::vector<ReplayPuzzle_State> records;
    records.reserve(array->size());
    for (std::size_t i = 0; i < array->size(); ++i) {
        const ParamObject* item = array->tryGetObject(i);
        DATA_FAIL_IF(item == nullptr, std::nullopt, kQueueKey, " entry ", i, " is not an object");
        auto record = loadReplay_Single(*item);
        DATA_FAIL_IF(!record, std::nullopt, kQueueKey, " entry ", i, " refused");
        records.push_back(std::move(*record));
    }
    return records;
}

}  // namespace PuzzleGamePlay
