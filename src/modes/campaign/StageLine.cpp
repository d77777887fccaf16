/*
 * Draws one chapter's path and moves the player's marker along it. SetDataLine sets the node
 * pictures and puts the marker on the current station; after that the previous and next buttons
 * walk through CampaignUI's lstStationMovie. prePos and nextPos are indexes into that list, not
 * station numbers, while targetPos and rebattle_station hold stations. Moves go through
 * SetPositionStation, which keeps the marker, the enemy preview and the battle button on the same
 * station.
 */
#include "modes/campaign/StageLine.h"

#include <random>
#include <string>

#include "data/QuickFunction.h"
#include "modes/CampaignUI.h"
#include "modes/M_Area.h"
#include "modes/campaign/NodeCurrentStage.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "shell/GameManager.h"

StageLine* StageLine::instance = nullptr;

namespace {

std::int32_t replayCount() {
    const CampaignUI* map = CampaignUI::instance;
    return map ? static_cast<std::int32_t>(map->lstStationMovie.size()) : 0;
}

// Needs an index from 0 to replayCount() - 1. A count above zero also proves that
// CampaignUI::instance exists, which is why it is not tested here.
std::int32_t replayStation(std::int32_t index) {
    return CampaignUI::instance->lstStationMovie[static_cast<std::size_t>(index)]->idStation;
}

void setRebattle(std::int32_t station) {
    if (GameManager* manager = GameManager::instance) manager->rebattle_station = station;
}

// Without a GameManager the result is -1, for which point() gives null, so a move to it does
// nothing.
std::int32_t currentStation() {
    return GameManager::instance ? GameManager::instance->current_station : -1;
}

}  // namespace

void StageLine::Awake() {
    if (!instance) instance = this;
}

void StageLine::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void StageLine::OnEnable() {
    // The walk back starts at the last replayable station; with an empty list this is -1.
    prePos = replayCount() - 1;
}

engine::Transform* StageLine::point(std::int32_t station) const {
    // With 12 points the valid stations are 0 to 11. Even a valid one can give null when its slot
    // is unset.
    if (station < 0 || static_cast<std::size_t>(station) >= posS.size()) return nullptr;
    return posS[static_cast<std::size_t>(station)].get();
}

void StageLine::SetDataLine() {
    GameManager* manager = GameManager::instance;
    if (!manager) return;
    const std::int32_t area = manager->current_area;
    const std::int32_t current = manager->current_station;
    prePos = replayCount() - 1;
    if (const M_Area* chapter = CampaignUI::chapterAt(area)) {
        for (std::size_t k = 0; k < posS.size(); ++k) {
            const M_Station* station = chapter->station(static_cast<int>(k));
            engine::Transform* place = posS[k].get();
            if (!station || !place || place->childCount() == 0) continue;
            // The picture has to be child 0, because the marker is parented to a point as well.
            auto* picture = place->getChild(0)->gameObject()->getComponent<engine::Image>();
            if (!picture) continue;
            // The star count ends the asset name: a boss station with 2 stars loads
            // "Sprites/Campaign/boss_flag_2". If no sprite is found, the old picture stays.
            const std::string path = std::string(station->bossMode ? "Sprites/Campaign/boss_flag_"
                                                                   : "Sprites/Campaign/node_") +
                                     std::to_string(station->star);
            if (const auto sprite = QuickFunction::getAssetImages(path)) {
                picture->setSprite(*sprite);
                picture->setNativeSize();
            }
        }
    }
    if (!point(current)) {
        engine::log::warn("campaign map: station ", current, " has no point; no marker");
        return;
    }
    placeMarker(current);
}

// Relies on SetDataLine having checked that GameManager exists and that the station has a point.
// An existing marker is moved; otherwise one is made from the template and kept in currentUI for
// later calls.
void StageLine::placeMarker(std::int32_t station) {
    const M_Station* data = CampaignUI::stationAt(GameManager::instance->current_area, station);
    if (NodeCurrentStage* marker = currentUI.get()) {
        if (data) marker->SetDataNode(*data);
        marker->SetPosition(station);
        SetPositionStation(station);
        return;
    }
    engine::GameObject* made =
        nodeCurrentStage ? engine::Instantiate(nodeCurrentStage, point(station)) : nullptr;
    NodeCurrentStage* marker = made ? made->getComponent<NodeCurrentStage>() : nullptr;
    if (!marker) {
        engine::log::error("campaign map: the marker template makes no marker");
        return;
    }
    currentUI = marker;
    if (data) marker->SetDataNode(*data);
    marker->SetPosition(station);
}

void StageLine::SetPositionStation(std::int32_t station) {
    NodeCurrentStage* marker = currentUI.get();
    engine::Transform* place = point(station);
    GameManager* manager = GameManager::instance;
    if (!marker || !place || !manager) return;
    engine::Transform* moved = marker->gameObject()->transform();
    moved->setParent(place, false);
    moved->setLocalPosition({0, 0, 0});
    marker->SetPosition(station);
    const M_Station* data = CampaignUI::stationAt(manager->current_area, station);
    // Cleared even when the station has no data, so the preview never keeps the enemies of the
    // station left behind. Each enemy is then added as a new object, not as a pointer into the
    // station's table.
    manager->listEnemies.clear();
    if (data) {
        marker->SetDataNode(*data);
        for (const M_Character& enemy : data->enemyTeam)
            manager->listEnemies.push_back(std::make_shared<M_Character>(enemy));
    }
    if (CampaignUI* map = CampaignUI::instance)
        map->SetActiveBtnButton(manager->current_area, station);
}

void StageLine::backToCurrent() {
    targetPos = currentStation();
    SetPositionStation(targetPos);
    setRebattle(-1);
}

void StageLine::StationMoviePre() {
    const std::int32_t n = replayCount();
    if (n == 0) {
        backToCurrent();
        return;
    }
    // An index equal to the count lies one past the list and is pulled back to the last entry.
    // Below 0 the first entry has already been shown, and the marker stays put.
    if (prePos == n) prePos = n - 1;
    if (prePos < 0) return;
    targetPos = replayStation(prePos);
    SetPositionStation(targetPos);
    // The two indexes end up on either side of the station shown. With 3 entries and prePos 2,
    // entry 2 is shown, nextPos becomes 3 and prePos 1.
    nextPos = prePos + 1;
    prePos = prePos - 1;
    setRebattle(targetPos);
}

void StageLine::StationMovieNext() {
    const std::int32_t n = replayCount();
    const std::int32_t current = currentStation();
    if (n == 0) {
        backToCurrent();
        return;
    }
    const NodeCurrentStage* marker = currentUI.get();
    // A marker at or beyond the current station has nothing ahead to replay.
    if (marker && marker->curentPos >= current) {
        setRebattle(-1);
        return;
    }
    if (nextPos == 0) nextPos = 1;
    if (nextPos < n) {
        targetPos = replayStation(nextPos);
        SetPositionStation(targetPos);
        prePos = nextPos - 1;
        nextPos = nextPos + 1;
        setRebattle(targetPos);
        return;
    }
    // Past the last entry the walk ends on the current station. Raising prePos makes the next step
    // back show the last entry again: with 3 entries it goes from 1 to 2.
    targetPos = current;
    SetPositionStation(current);
    ++prePos;
    setRebattle(-1);
}

void StageLine::demoMovie() {
    // Static, so the generator is seeded once and continues its sequence over later calls. Both
    // bounds, 2 and 9, can be drawn.
    static std::mt19937 random{std::random_device{}()};
    SetPositionStation(std::uniform_int_distribution<std::int32_t>(2, 9)(random));
}
