#pragma once
// One chapter's map: a path of points, point k standing for station k, with the stations'
// node pictures and the player's marker, and the replay walk of the previous and next
// buttons over the campaign map's replayable stations. Main thread only.

#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

class NodeCurrentStage;
namespace engine {
class Template;
class Transform;
}  // namespace engine

class StageLine : public engine::Behaviour {
public:
    static constexpr std::size_t kPoints = 12;
    static StageLine* instance;

    std::vector<engine::ObjRef<engine::Transform>> posS =
        std::vector<engine::ObjRef<engine::Transform>>(kPoints);
    const engine::Template* nodeCurrentStage = nullptr;
    engine::ObjRef<NodeCurrentStage> currentUI;
    std::int32_t prePos = 0;
    std::int32_t nextPos = 0;
    std::int32_t targetPos = -1;  // the station the marker was last moved to

    /// The stations' pictures by stars, then the marker onto the current station.
    void SetDataLine();
    /// Moves the marker onto station `station`: its data, the preview enemies and the battle
    /// button follow it.
    void SetPositionStation(std::int32_t station);
    void StationMoviePre();
    void StationMovieNext();
    /// The marker onto a random point 2 to 9.
    void demoMovie();

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;

private:
    engine::Transform* point(std::int32_t station) const;
    void placeMarker(std::int32_t station);
    void backToCurrent();
};
