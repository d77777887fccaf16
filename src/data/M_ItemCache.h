#pragma once
// An owned piece of equipment, or a stack of identical pieces, keyed by its hash, with the
// gem in its socket and its wearer. The socket operations keep the bag, gem and socketed-gem
// caches and the hero cache consistent.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/A_DataCache.h"
#include "data/I_ID.h"
#include "data/M_GemCache.h"
#include "heroes/M_Attribute.h"

namespace engine {
class ParamObject;
}
class M_HeroCache;
struct M_Item;

class M_ItemCache : public A_DataCache,
                    public I_ID,
                    public std::enable_shared_from_this<M_ItemCache> {
public:
    using GemList = std::vector<std::shared_ptr<M_GemCache>>;

    std::string hash;  // the cache key
    std::int32_t lv = 1;
    std::int32_t star = 1;
    std::int32_t power = 0;
    std::int32_t exp = 0;
    /// The gems in the item (socket operations use the first). Shared by Clone.
    std::shared_ptr<GemList> ListNgoc = std::make_shared<GemList>();
    std::weak_ptr<M_HeroCache> owner;  // none while in the bag
    std::string id;                    // equipment kind id

    M_ItemCache() = default;
    /// From an equipment entry: "id", "hash", "level", "exp", "star", "count", each only when
    /// present; then the power. A present key of another kind throws engine::ParamReadError.
    explicit M_ItemCache(const engine::ParamObject& entry);

    const std::string& GetHash() const override { return hash; }
    std::shared_ptr<A_DataCache> Clone() const override { return cloneRecord(*this); }
    const std::string& getId() const override { return id; }
    void setId(std::string value) override { id = std::move(value); }

    bool hasGem() const { return !ListNgoc->empty(); }
    /// Power of the kind's attributes at the item's level.
    void getPower();
    /// getPower plus the power of every gem in the item.
    void calcPower();
    /// The kind's attributes at the item's level; empty (logged) for an unknown kind or level.
    std::vector<M_Attribute> getListAtrr() const;
    /// The kind's equipment slot; -1 (logged) for an unknown kind.
    std::int32_t getItemPosition() const;
    /// The kind's definition record, or nullptr.
    const M_Item* getBaseInfo() const;
    /// A new unit with the same kind, level, star, experience, power, wearer and gems (in a
    /// list of its own); no hash, amount 1.
    std::shared_ptr<M_ItemCache> clone() const;

    /// Worn by that hero; every gem follows.
    void updateOwner(const std::shared_ptr<M_HeroCache>& hero);
    /// Takes a worn item off its wearer; with update it returns to the bag cache.
    void unEquipFromHero(bool update);
    /// Takes the gem out of the item; with update the gem returns to the bag cache.
    void removeGem(bool update);
    /// Puts a gem into the item: swaps with the gem's other item, or sends this item's gem
    /// back to the bag.
    void updateGemtoItem(const std::shared_ptr<M_GemCache>& gem);
};
