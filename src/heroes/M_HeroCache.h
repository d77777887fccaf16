#pragma once
// An owned hero, keyed by its hash: its skill levels and the equipment it wears by slot.
// Invariant: after every change of level, star or worn items calcPower runs, so the stats are
// those of the current level and star and `power` includes the worn items.
// Held by shared pointer (the cache, screens and worn items refer to the same record).

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/M_Character.h"
#include "data/M_SkillCache.h"

class M_Hero;
class M_ItemCache;

class M_HeroCache : public M_Character, public std::enable_shared_from_this<M_HeroCache> {
public:
    /// The server's skill levels, parallel to the kind's skills.
    std::vector<M_SkillCache> listSkill;
    /// Equipment slot (C_Enum::itemPosition, 0..7) → the item worn there.
    std::map<std::int32_t, std::shared_ptr<M_ItemCache>> listItem;

    std::shared_ptr<A_DataCache> Clone() const override { return cloneRecord(*this); }

    /// The kind (GameManager::herosDic under `id`), or nullptr.
    const M_Hero* getBaseInfo() const;
    /// Stats for the level and star, then power = hero power + every worn item's power.
    void calcPower();
    /// calcPower without the worn items.
    void getPower();
    /// The worn items in slot order.
    std::vector<std::shared_ptr<M_ItemCache>> getListItem() const;
    /// The item in that slot; none (logged) for an empty slot.
    std::shared_ptr<M_ItemCache> getItemByPos(std::int32_t pos) const;
    /// Takes the item of that slot off into the bag (logged when empty), then calcPower.
    /// `remove` is not read.
    void removeItemByPos(std::int32_t pos, const std::string& remove = {});
    /// Puts `it` on this hero in its kind's slot. `temp` is the bag entry `it` was made from
    /// (it leaves the bag when `it` is not worn by another hero). An item worn by another
    /// hero swaps with this hero's item of that slot, or only moves when the slot is empty.
    /// Both heroes' power is recomputed.
    void updateItemToListEquip(const std::shared_ptr<M_ItemCache>& it,
                               const std::shared_ptr<M_ItemCache>& temp);
};
