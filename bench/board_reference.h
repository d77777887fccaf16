#pragma once
// The board rules transcribed the plain way, for comparison in bench_board_move only: an
// insertion-ordered dictionary kept as a list of shared gem records and scanned for every
// lookup, visited cells as a list of cell texts, every working set a list scanned before each
// insertion, change maps deep-copied into queues. It follows the same rules in the same order
// with the same draws, so the benchmark can check that both give the same boards.

#include <algorithm>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Random.h"

namespace board_reference {

struct RPoint {
    int x = -1;
    int y = -1;
    bool operator==(const RPoint&) const = default;
    std::string ToString() const { return "(" + std::to_string(x) + "," + std::to_string(y) + ")"; }
};

inline const RPoint kNone{-1, -1};
constexpr int NONE = -1, LOCK = 100, BOMB = 10, SET = 11;

inline bool isNormal(int t) {
    return t >= 0 && t <= 4;
}
inline bool isSpecial(int t) {
    return t == BOMB || t == SET;
}
inline bool isLock(int t) {
    return t == NONE || t == LOCK;
}

struct RPuzzle {
    int type = NONE;
    RPoint location;
    int target = NONE;
};
using RPuzzlePtr = std::shared_ptr<RPuzzle>;

inline bool sameKind(const RPuzzle& a, const RPuzzle& b) {
    if (isLock(a.type) || isLock(b.type)) return false;
    const int ea = isSpecial(a.type) ? a.target : a.type;
    const int eb = isSpecial(b.type) ? b.target : b.type;
    return ea == eb;
}

/// The dictionary: entries in a list, a removed entry's slot reused by the next insertion.
class RDict {
public:
    struct Entry {
        RPoint key;
        RPuzzlePtr value;
        bool used = false;
    };

    RPuzzlePtr find(RPoint key) const {
        for (const Entry& e : entries_) {
            if (e.used && e.key == key) return e.value;
        }
        return nullptr;
    }
    bool contains(RPoint key) const { return find(key) != nullptr; }
    void set(RPoint key, RPuzzlePtr value) {
        for (Entry& e : entries_) {
            if (e.used && e.key == key) {
                e.value = std::move(value);
                return;
            }
        }
        if (!free_.empty()) {
            entries_[free_.back()] = {key, std::move(value), true};
            free_.pop_back();
            return;
        }
        entries_.push_back({key, std::move(value), true});
    }
    void remove(RPoint key) {
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (entries_[i].used && entries_[i].key == key) {
                entries_[i] = {};
                free_.push_back(static_cast<int>(i));
                return;
            }
        }
    }
    std::vector<std::pair<RPoint, RPuzzlePtr>> items() const {
        std::vector<std::pair<RPoint, RPuzzlePtr>> out;
        for (const Entry& e : entries_) {
            if (e.used) out.emplace_back(e.key, e.value);
        }
        return out;
    }
    bool empty() const { return items().empty(); }
    RDict deepCopy() const {
        RDict copy;
        for (const auto& [key, value] : items()) copy.set(key, std::make_shared<RPuzzle>(*value));
        return copy;
    }

private:
    std::vector<Entry> entries_;
    std::vector<int> free_;
};

struct REat {
    std::vector<RPoint> listLocation;
    int type = NONE;
    int numberDot = 0;
};

struct RRecord {
    std::vector<std::pair<RPoint, RPoint>> movePoint;
    std::deque<std::pair<RDict, RDict>> FillBoard;
    std::deque<std::pair<RDict, RDict>> EatAll;
};

struct RCandidate {
    RPoint from, to;
    int a = 0, b = 0;
};

class RBoard {
public:
    explicit RBoard(std::uint64_t seed) : random_(seed) {}

    RDict dicBoard;
    RPoint SelectPoint = kNone, TargetPoint = kNone;
    std::vector<std::pair<RPoint, RPoint>> listMovePoint;
    std::vector<REat> listEatPuzzle;
    std::deque<std::tuple<int, RDict, RDict>> queueFollow;
    std::deque<int> queueComboBonus;
    std::deque<RRecord> QueueReplay;
    int comboBonus = 0;

    void setRandomState(engine::Random::State s) { random_.restore(s); }

    bool checkCanEat(RPoint c, const RDict& map, int direction) const {  // 0 all, 1 row, 2 column
        const RPuzzlePtr centre = map.find(c);
        if (!centre) return false;
        auto same = [&](RPoint a, RPoint b) {
            const RPuzzlePtr pa = map.find(a), pb = map.find(b);
            return pa && pb && sameKind(*centre, *pa) && sameKind(*centre, *pb);
        };
        if (direction != 2 &&
            (same({c.x, c.y - 1}, {c.x, c.y + 1}) || same({c.x, c.y - 1}, {c.x, c.y - 2}) ||
             same({c.x, c.y + 1}, {c.x, c.y + 2})))
            return true;
        if (direction != 1 &&
            (same({c.x + 1, c.y}, {c.x - 1, c.y}) || same({c.x + 1, c.y}, {c.x + 2, c.y}) ||
             same({c.x - 1, c.y}, {c.x - 2, c.y})))
            return true;
        return false;
    }
    bool checkCanEatInDic(const RDict& map) const {
        for (const auto& [key, value] : map.items()) {
            if (checkCanEat(key, map, 0)) return true;
        }
        return false;
    }

    int RandomTypeGem() {
        const int r = random_.range(0, 100);
        return r < 20 ? 0 : r < 40 ? 1 : r < 60 ? 2 : r < 80 ? 3 : 4;
    }

    void FindNeighbourPuzzle(const RPuzzlePtr& gem, RPoint at, std::vector<std::string>& visited,
                             std::vector<RPoint>& group) const {
        visited.push_back(at.ToString());
        const RPoint around[4] = {
            {at.x, at.y - 1}, {at.x + 1, at.y}, {at.x, at.y + 1}, {at.x - 1, at.y}};
        for (const RPoint n : around) {
            const RPuzzlePtr other = dicBoard.find(n);
            if (!other ||
                std::find(visited.begin(), visited.end(), n.ToString()) != visited.end() ||
                !sameKind(*gem, *other))
                continue;
            group.push_back(n);
            FindNeighbourPuzzle(other, n, visited, group);
        }
    }

    // ----- the move ---------------------------------------------------------------------
    bool swipe(RPoint from, RPoint to) {
        comboBonus = 0;
        queueComboBonus.clear();
        if (!dicBoard.contains(to)) return false;
        TargetPoint = to;
        SelectPoint = from;
        const RPuzzlePtr a = dicBoard.find(from), b = dicBoard.find(to);
        if (!a || isLock(a->type) || isLock(b->type)) return false;
        listMovePoint.emplace_back(from, to);
        std::swap(a->type, b->type);
        std::swap(a->target, b->target);
        if (!checkCanEatInDic(dicBoard)) {
            std::swap(a->type, b->type);
            std::swap(a->target, b->target);
            return false;
        }
        EatPuzzle();
        return true;
    }
    void tap(RPoint cell) {
        SelectPoint = cell;
        TargetPoint = kNone;
        listMovePoint.clear();
        listMovePoint.emplace_back(cell, kNone);
        EatPuzzle();
    }
    void EatPuzzle() {
        RRecord record;
        record.movePoint = listMovePoint;
        while (Board_EatAll(record)) {
            Board_MoveAfterEat();
            Board_FillBoard(record);
        }
        QueueReplay.push_back(std::move(record));
    }

    // ----- one pass ---------------------------------------------------------------------
    struct Pass {
        bool isEat = false;
        std::vector<std::pair<RPoint, int>> lstSpecial;
        std::vector<RPoint> hashSpecial;
        std::vector<std::pair<RPoint, int>> hashTarget;
        std::vector<RPuzzlePtr> listBombTargetSpecial;
        RDict oldDic, newDic;
        std::vector<std::string> listFindNeighbour;
    };

    static bool inSpecials(const std::vector<std::pair<RPoint, int>>& list, RPoint c) {
        return std::any_of(list.begin(), list.end(), [&](const auto& p) { return p.first == c; });
    }
    static void addTarget(std::vector<std::pair<RPoint, int>>& set, RPoint c, int element) {
        if (std::find(set.begin(), set.end(), std::make_pair(c, element)) == set.end())
            set.emplace_back(c, element);
    }
    static void addCell(std::vector<RPoint>& set, RPoint c) {
        if (std::find(set.begin(), set.end(), c) == set.end()) set.push_back(c);
    }

    void activeSpecial(Pass& pass, RPoint cell) {
        const RPuzzlePtr gem = dicBoard.find(cell);
        if (!gem) return;
        if (gem->type == BOMB) {
            addCell(pass.hashSpecial, cell);
            for (const RPoint n : blast(cell)) {
                const RPuzzlePtr hit = dicBoard.find(n);
                if (!hit || inSpecials(pass.lstSpecial, n)) continue;
                if (isNormal(hit->type)) {
                    addTarget(pass.hashTarget, n, hit->type);
                } else if (isSpecial(hit->type)) {
                    pass.listBombTargetSpecial.push_back(hit);
                }
            }
        } else if (gem->type == SET) {
            int element = gem->target;
            if (!isNormal(element)) element = RandomTypeGem();
            addCell(pass.hashSpecial, cell);
            for (const auto& [key, value] : dicBoard.items()) {
                if (value->type == element) addTarget(pass.hashTarget, key, element);
            }
            for (const auto& [key, value] : dicBoard.items()) {
                if (isSpecial(value->type) && value->target == element &&
                    std::find(pass.hashSpecial.begin(), pass.hashSpecial.end(), key) ==
                        pass.hashSpecial.end())
                    activeSpecial(pass, key);
            }
        }
    }

    static std::vector<RPoint> blast(RPoint c) {
        return {{c.x, c.y + 1},     {c.x, c.y - 1},     {c.x + 1, c.y},     {c.x - 1, c.y},
                {c.x + 1, c.y + 1}, {c.x + 1, c.y - 1}, {c.x - 1, c.y + 1}, {c.x - 1, c.y - 1}};
    }

    void countCombo(bool& counted) {
        if (!counted) {
            counted = true;
            ++comboBonus;
        }
    }

    void consume(Pass& pass, std::vector<RPoint> cells, bool& counted) {
        if (cells.size() < 3) return;
        countCombo(counted);
        std::stable_sort(cells.begin(), cells.end(), [](RPoint a, RPoint b) { return a.y < b.y; });
        if (cells.size() == 4) {
            pass.lstSpecial.emplace_back(cells[random_.range(1, 2)], BOMB);
        } else if (cells.size() >= 5) {
            pass.lstSpecial.emplace_back(cells[cells.size() / 2], SET);
        }
        for (const RPoint c : cells) {
            const RPuzzlePtr gem = dicBoard.find(c);
            if (isNormal(gem->type)) addTarget(pass.hashTarget, c, gem->type);
        }
    }

    static void group(std::vector<std::vector<RPoint>>& lines, RPoint c, bool byRow) {
        for (auto& line : lines) {
            if (byRow ? line[0].x == c.x : line[0].y == c.y) {
                line.push_back(c);
                return;
            }
        }
        lines.push_back({c});
    }

    void examine(Pass& pass, RPoint start, bool isTap) {
        const RPuzzlePtr dot = dicBoard.find(start);
        if (!dot) return;
        if (std::find(pass.listFindNeighbour.begin(), pass.listFindNeighbour.end(),
                      start.ToString()) != pass.listFindNeighbour.end() ||
            isLock(dot->type))
            return;
        std::vector<RPoint> members{start};
        FindNeighbourPuzzle(dot, start, pass.listFindNeighbour, members);
        if (isTap) {
            pass.isEat = true;
            activeSpecial(pass, start);
        }
        std::vector<RPoint> matched;
        for (const RPoint c : members) {
            if (checkCanEat(c, dicBoard, 0)) matched.push_back(c);
        }
        bool counted = false;
        if (matched.size() <= 2) {
            if (isTap) ++comboBonus;
            return;
        }
        pass.isEat = true;
        for (const RPoint c : matched) {
            activeSpecial(pass, c);
            if (isSpecial(dot->type)) {
                const auto it = std::find(pass.listBombTargetSpecial.begin(),
                                          pass.listBombTargetSpecial.end(), dot);
                if (it != pass.listBombTargetSpecial.end()) pass.listBombTargetSpecial.erase(it);
            }
        }
        if (matched.size() == 3) {
            countCombo(counted);
            for (const RPoint c : matched) {
                const RPuzzlePtr gem = dicBoard.find(c);
                if (isNormal(gem->type)) addTarget(pass.hashTarget, c, gem->type);
            }
            return;
        }
        std::vector<std::vector<RPoint>> rows, columns;
        std::vector<RPoint> crossings;
        for (const RPoint c : matched) {
            const bool h = checkCanEat(c, dicBoard, 1), v = checkCanEat(c, dicBoard, 2);
            if (h) group(rows, c, true);
            if (v) group(columns, c, false);
            if (h && v) crossings.push_back(c);
        }
        if (matched.size() == 4) {
            if (!rows.empty()) {
                consume(pass, rows[0], counted);
            } else if (!columns.empty()) {
                consume(pass, columns[0], counted);
            }
            return;
        }
        if (crossings.empty()) {
            for (const auto& line : rows) consume(pass, line, counted);
            for (const auto& line : columns) consume(pass, line, counted);
            return;
        }
        auto crossed = [&](const std::vector<RPoint>& line) {
            return std::any_of(line.begin(), line.end(), [&](RPoint c) {
                return std::find(crossings.begin(), crossings.end(), c) != crossings.end();
            });
        };
        std::vector<std::vector<RPoint>> crossedRows, crossedColumns;
        std::vector<RPoint> consumedCells;
        for (const auto& line : rows) {
            if (crossed(line)) {
                crossedRows.push_back(line);
            } else {
                consume(pass, line, counted);
                consumedCells.insert(consumedCells.end(), line.begin(), line.end());
            }
        }
        for (const auto& line : columns) {
            if (crossed(line)) {
                crossedColumns.push_back(line);
            } else {
                consume(pass, line, counted);
                consumedCells.insert(consumedCells.end(), line.begin(), line.end());
            }
        }
        std::vector<RPoint> intersect;
        for (const RPoint c : matched) {
            if (std::find(consumedCells.begin(), consumedCells.end(), c) == consumedCells.end())
                intersect.push_back(c);
        }
        std::vector<std::pair<std::vector<RPoint>, RPoint>> bridges;
        while (!intersect.empty() && !crossings.empty()) {
            RPoint anchor = crossings.back();
            crossings.pop_back();
            std::vector<RPoint> bridge;
            while (true) {
                for (const auto* lines : {&crossedRows, &crossedColumns}) {
                    for (const auto& line : *lines) {
                        if (std::find(line.begin(), line.end(), anchor) == line.end()) continue;
                        for (const RPoint c : line) addCell(bridge, c);
                    }
                }
                for (const RPoint c : bridge) {
                    intersect.erase(std::remove(intersect.begin(), intersect.end(), c),
                                    intersect.end());
                }
                const auto next = std::find_if(bridge.begin(), bridge.end(), [&](RPoint c) {
                    return std::find(crossings.begin(), crossings.end(), c) != crossings.end();
                });
                if (next == bridge.end()) break;
                anchor = *next;
                crossings.erase(std::find(crossings.begin(), crossings.end(), anchor));
            }
            if (!bridge.empty()) bridges.emplace_back(bridge, anchor);
        }
        for (const auto& piece : bridges) {
            const std::vector<RPoint>& bridge = piece.first;
            const RPoint anchor = piece.second;
            if (bridge.size() < 5) {
                consume(pass, bridge, counted);
                continue;
            }
            countCombo(counted);
            RPoint place = anchor;
            auto inBridge = [&](RPoint c) {
                return std::find(bridge.begin(), bridge.end(), c) != bridge.end();
            };
            for (auto it = listMovePoint.begin(); it != listMovePoint.end(); ++it) {
                if (inBridge(it->first) || inBridge(it->second)) {
                    place = inBridge(it->first) ? it->first : it->second;
                    listMovePoint.erase(it);
                    break;
                }
            }
            pass.lstSpecial.emplace_back(place, SET);
            for (const RPoint c : bridge) {
                const RPuzzlePtr gem = dicBoard.find(c);
                if (isNormal(gem->type)) addTarget(pass.hashTarget, c, gem->type);
            }
        }
    }

    void eat(RPoint cell, RDict& before, RDict& after) {
        const RPuzzlePtr gem = dicBoard.find(cell);
        if (!before.contains(cell)) before.set(cell, std::make_shared<RPuzzle>(*gem));
        gem->type = NONE;
        gem->target = NONE;
        gem->location = {cell.x + 10, cell.y};
        after.set(cell, std::make_shared<RPuzzle>(*gem));
    }

    bool Board_EatAll(RRecord& record) {
        Pass pass;
        if (!(SelectPoint == kNone)) examine(pass, SelectPoint, TargetPoint == kNone);
        if (!(TargetPoint == kNone)) examine(pass, TargetPoint, false);
        SelectPoint = TargetPoint = kNone;
        for (const auto& [key, value] : dicBoard.items()) examine(pass, key, false);
        pass.listFindNeighbour.clear();
        auto isNewSpecial = [&](RPoint c) { return inSpecials(pass.lstSpecial, c); };
        for (const RPoint cell : pass.hashSpecial) {
            listEatPuzzle.push_back({{cell}, dicBoard.find(cell)->target, 1});
            if (!isNewSpecial(cell)) eat(cell, pass.oldDic, pass.newDic);
        }
        for (const auto& [cell, kind] : pass.lstSpecial) {
            const RPuzzlePtr gem = dicBoard.find(cell);
            if (!pass.oldDic.contains(cell)) pass.oldDic.set(cell, std::make_shared<RPuzzle>(*gem));
            if (isNormal(gem->type)) gem->target = gem->type;
            gem->type = kind;
            pass.newDic.set(cell, std::make_shared<RPuzzle>(*gem));
        }
        std::vector<int> elements;
        for (const auto& [cell, element] : pass.hashTarget) {
            if (std::find(elements.begin(), elements.end(), element) == elements.end())
                elements.push_back(element);
        }
        for (const int element : elements) {
            if (isLock(element)) continue;
            REat group{{}, element, 0};
            for (const auto& [cell, e] : pass.hashTarget) {
                if (e != element) continue;
                ++group.numberDot;
                if (isNewSpecial(cell) || pass.oldDic.contains(cell) || pass.newDic.contains(cell))
                    continue;
                eat(cell, pass.oldDic, pass.newDic);
                group.listLocation.push_back(cell);
            }
            listEatPuzzle.push_back(group);
        }
        if (queueComboBonus.empty() || queueComboBonus.front() != comboBonus)
            queueComboBonus.push_back(comboBonus);
        if (pass.isEat) {
            queueFollow.emplace_back(0, pass.oldDic, pass.newDic);
            record.EatAll.emplace_back(pass.oldDic.deepCopy(), pass.newDic.deepCopy());
        }
        if (!pass.listBombTargetSpecial.empty()) {
            std::vector<RPoint> escape;
            for (const auto& [cell, kind] : pass.lstSpecial) escape.push_back(cell);
            Board_EatSpecial(pass.listBombTargetSpecial, escape);
        }
        listMovePoint.clear();
        return pass.isEat;
    }

    struct Wave {
        std::vector<RPoint> hashSpecial;
        std::vector<std::pair<RPoint, int>> hashTarget;
        std::vector<RPuzzlePtr> next;
        RDict oldDic, newDic;
    };

    void fireInWave(Wave& wave, const RPuzzlePtr& gem, const std::vector<RPuzzlePtr>& listed,
                    const std::vector<RPoint>& escape) {
        const RPoint cell = gem->location;
        if (gem->type == SET) {
            if (!isNormal(gem->target)) return;
            addCell(wave.hashSpecial, cell);
            for (const auto& [key, value] : dicBoard.items()) {
                if (value->type == gem->target) addTarget(wave.hashTarget, key, gem->target);
            }
            for (const auto& [key, value] : dicBoard.items()) {
                if (isSpecial(value->type) && value->target == gem->target &&
                    std::find(wave.hashSpecial.begin(), wave.hashSpecial.end(), key) ==
                        wave.hashSpecial.end())
                    fireInWave(wave, value, listed, escape);
            }
        } else if (gem->type == BOMB) {
            addCell(wave.hashSpecial, cell);
            for (const RPoint n : blast(cell)) {
                const RPuzzlePtr hit = dicBoard.find(n);
                if (!hit) continue;
                if (isNormal(hit->type)) {
                    addTarget(wave.hashTarget, n, hit->type);
                } else if (isSpecial(hit->type) &&
                           std::find(listed.begin(), listed.end(), hit) == listed.end() &&
                           std::find(escape.begin(), escape.end(), n) == escape.end()) {
                    wave.next.push_back(hit);
                }
            }
        }
    }

    void Board_EatSpecial(std::vector<RPuzzlePtr> listed, const std::vector<RPoint>& escape) {
        while (!listed.empty()) {
            Wave wave;
            for (const RPuzzlePtr& gem : listed) fireInWave(wave, gem, listed, escape);
            for (const RPoint cell : wave.hashSpecial) {
                if (std::find(escape.begin(), escape.end(), cell) != escape.end()) continue;
                listEatPuzzle.push_back({{cell}, dicBoard.find(cell)->target, 1});
                eat(cell, wave.oldDic, wave.newDic);
            }
            std::vector<int> elements;
            for (const auto& [cell, element] : wave.hashTarget) {
                if (std::find(elements.begin(), elements.end(), element) == elements.end())
                    elements.push_back(element);
            }
            for (const int element : elements) {
                REat group{{}, element, 0};
                for (const auto& [cell, e] : wave.hashTarget) {
                    if (e != element) continue;
                    eat(cell, wave.oldDic, wave.newDic);
                    group.listLocation.push_back(cell);
                }
                group.numberDot = static_cast<int>(group.listLocation.size());
                listEatPuzzle.push_back(group);
            }
            queueFollow.emplace_back(5, wave.oldDic, wave.newDic);
            SelectPoint = TargetPoint = kNone;
            listed = wave.next;
        }
    }

    // ----- gravity and refill -------------------------------------------------------------
    int getDownPuzzle(RPoint c) const {
        const RPuzzlePtr gem = dicBoard.find(c);
        if (c.x == 0 || !gem || isLock(gem->type)) return 0;
        int count = 0;
        for (int row = c.x - 1; row >= 0; --row) {
            const RPuzzlePtr below = dicBoard.find({row, c.y});
            if (!below) {
                ++count;
            } else if (isLock(below->type) && row > 0) {
                if (dicBoard.find({row - 1, c.y})) break;
                ++count;
            }
        }
        return count;
    }

    void Board_MoveAfterEat() {
        RDict refiled;
        for (const auto& [key, value] : dicBoard.items()) {
            while (refiled.contains(value->location)) value->location.x += 10;
            refiled.set(value->location, value);
        }
        dicBoard = refiled;
        RDict moved;
        for (int y = 0; y < 6; ++y) {
            for (int x = 0; x < 7; ++x) {
                const RPuzzlePtr gem = dicBoard.find({x, y});
                if (!gem) continue;
                const int d = getDownPuzzle({x, y});
                if (d <= 0) continue;
                gem->location = {x - d, y};
                moved.set({x, y}, std::make_shared<RPuzzle>(*gem));
                dicBoard.remove({x, y});
                dicBoard.set(gem->location, gem);
            }
        }
        if (!moved.empty()) queueFollow.emplace_back(1, RDict{}, moved);
    }

    void Board_FillBoard(RRecord& record) {
        std::vector<std::pair<RPoint, RPuzzlePtr>> eaten;
        for (const auto& item : dicBoard.items()) {
            if (item.first.x > 9) eaten.push_back(item);
        }
        if (eaten.empty()) return;
        auto sorted = eaten;
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const auto& a, const auto& b) { return a.first.x > b.first.x; });
        std::vector<int> columns;
        for (const auto& [key, gem] : sorted) {
            if (std::find(columns.begin(), columns.end(), key.y) == columns.end())
                columns.push_back(key.y);
        }
        std::vector<std::pair<RPoint, RPuzzlePtr>> placed;
        for (const int y : columns) {
            int scan = 6;
            for (const auto& [key, gem] : sorted) {
                if (key.y != y) continue;
                while (scan >= 0 && dicBoard.contains({scan, y})) --scan;
                dicBoard.remove(key);
                gem->location = {scan, y};
                dicBoard.set(gem->location, gem);
                placed.emplace_back(key, gem);
            }
        }
        for (const auto& [key, gem] : eaten) gem->type = RandomTypeGem();
        RDict refill;
        for (const auto& [key, gem] : placed) refill.set(key, std::make_shared<RPuzzle>(*gem));
        queueFollow.emplace_back(2, RDict{}, refill);
        record.FillBoard.emplace_back(RDict{}, refill.deepCopy());
    }

    // ----- move choice --------------------------------------------------------------------
    int score(RPoint cell, std::vector<std::string>& visited) const {
        const RPuzzlePtr gem = dicBoard.find(cell);
        if (!gem || std::find(visited.begin(), visited.end(), cell.ToString()) != visited.end() ||
            isLock(gem->type))
            return 0;
        std::vector<RPoint> members{cell};
        FindNeighbourPuzzle(gem, cell, visited, members);
        std::vector<RPoint> matched;
        for (const RPoint c : members) {
            if (checkCanEat(c, dicBoard, 0)) matched.push_back(c);
        }
        if (matched.size() <= 2) return 0;
        if (matched.size() == 3) return 3;
        std::vector<std::string> counted;
        auto count = [&](RPoint c) {
            if (std::find(counted.begin(), counted.end(), c.ToString()) == counted.end())
                counted.push_back(c.ToString());
        };
        for (const RPoint c : matched) {
            count(c);
            const RPuzzlePtr special = dicBoard.find(c);
            if (special->type == BOMB) {
                for (const RPoint n : blast(c)) {
                    if (dicBoard.contains(n)) count(n);
                }
            } else if (special->type == SET && isNormal(special->target)) {
                for (const auto& [key, value] : dicBoard.items()) {
                    if (value->type == special->target) count(key);
                }
            }
        }
        return static_cast<int>(counted.size());
    }

    std::vector<RCandidate> getListSmartAutoPuzzle() {
        std::vector<RCandidate> out;
        for (const auto& item : dicBoard.items()) {
            const RPoint cell = item.first;
            const RPuzzlePtr& gem = item.second;
            if (isSpecial(gem->type)) {
                int reach = 0;
                if (gem->type == BOMB) {
                    for (const RPoint n : blast(cell)) reach += dicBoard.contains(n);
                } else if (isNormal(gem->target)) {
                    for (const auto& [key, value] : dicBoard.items())
                        reach += value->type == gem->target;
                }
                out.push_back({cell, kNone, reach, 0});
                continue;
            }
            if (gem->type == LOCK) continue;
            if (std::any_of(listMovePoint.begin(), listMovePoint.end(),
                            [&](const auto& m) { return m.first == cell || m.second == cell; }))
                continue;
            std::vector<std::string> visited;
            for (const RPoint n : {RPoint{cell.x, cell.y + 1}, RPoint{cell.x, cell.y - 1},
                                   RPoint{cell.x + 1, cell.y}, RPoint{cell.x - 1, cell.y}}) {
                const RPuzzlePtr other = dicBoard.find(n);
                if (!other || !isNormal(other->type)) continue;
                if (other->type == gem->type) break;
                std::swap(gem->type, other->type);
                std::swap(gem->target, other->target);
                if (checkCanEat(n, dicBoard, 0)) {
                    const int a = score(cell, visited);
                    const int b = score(n, visited);
                    out.push_back({cell, n, a, b});
                }
                std::swap(gem->type, other->type);
                std::swap(gem->target, other->target);
            }
        }
        return out;
    }

private:
    engine::Random random_;
};

}  // namespace board_reference
