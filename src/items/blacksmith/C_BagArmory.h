#pragma once
// The armory's bag panel: one pooled C_ItemBS tile per stack of the bag list, built `segment`
// tiles a step; a redraw reuses the tile at each position and releases the surplus. It holds
// the star lock: the first chosen unit greys every tile of another star. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/M_ItemCache.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Routine.h"
#include "shell/Pooling.h"

namespace engine {
class Transform;
}
class C_ItemBS;

class C_BagArmory : public engine::Behaviour {
public:
    using Items = std::vector<std::shared_ptr<M_ItemCache>>;

    static constexpr const char* kTooFewToFill = "C1602";

    static C_BagArmory* instance;

    std::string itemPrb = "Prefabs/C_ItemBS";
    engine::ObjRef<engine::Transform> content;
    Items items;
    Pooling<C_ItemBS> PO;
    /// Tiles created per building step.
    std::int32_t segment = 1;

    /// Shows the list: the tiles in steps, the craft badges, the surplus tiles released.
    static engine::Routine LoadData(engine::ObjRef<C_BagArmory> self, Items list);
    /// The star lock from the tile at that position, when none is set.
    void Disable(std::int32_t position);
    /// Lifts the star lock: every tile but the 5-star ones is enabled.
    void Enable();
    /// One unit fewer chosen on the tile at that position.
    void UnChoose(std::int32_t position);
    /// Chooses `count` unchosen units in bag order: of that star (without the star lock), or
    /// with star 0 of the first star from 1 to 4 that holds them (with the lock). Too few
    /// units show "C1602" and choose nothing. Whether any was chosen.
    bool Fill(std::int32_t count, std::int32_t star);
    /// The tile at that position, or null.
    C_ItemBS* tileAt(std::int32_t position) const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    /// Unchosen units of the star, from its first tile to the first tile of a higher star.
    std::int64_t unchosenUnits(std::int32_t star) const;
    /// Chooses up to `count` units of the star in bag order; the position of the first tile
    /// that gave one, or -1.
    std::int32_t chooseUnits(std::int32_t count, std::int32_t star);
    static engine::Routine buildStep(engine::ObjRef<C_BagArmory> self, std::size_t from,
                                     std::size_t to);
    static void recomputeCraftBadges();
};
