#pragma once
// An owned gem, or a stack of identical gems, keyed by its hash. A socketed gem knows its
// item and that item's wearer (weak back references: the item and hero own the gem).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/A_DataCache.h"
#include "data/I_ID.h"
#include "heroes/M_Attribute.h"

namespace engine {
class ParamObject;
}
class M_HeroCache;
class M_ItemCache;
struct M_Ngoc;

class M_GemCache : public A_DataCache,
                   public I_ID,
                   public std::enable_shared_from_this<M_GemCache> {
public:
    std::string id;    // gem kind id (GameManager::stoneDics)
    std::string hash;  // the cache key
    std::int32_t power = 0;
    std::int32_t level = 0;
    std::weak_ptr<M_HeroCache> owner;      // wearer of the item the gem sits in
    std::weak_ptr<M_ItemCache> itemEquip;  // the item the gem sits in
    /// The item and wearer that a gem list reply names are records of their own, not the
    /// bag's: the gem keeps them alive (itemEquip and owner point at them).
    std::shared_ptr<M_ItemCache> namedItem;
    std::shared_ptr<M_HeroCache> namedOwner;

    M_GemCache() = default;
    /// From a gem list entry: "idS", "countS", "hashS", "levelS", each only when present; then
    /// the power. A present key of another kind throws engine::ParamReadError.
    explicit M_GemCache(const engine::ParamObject& entry);

    const std::string& GetHash() const override { return hash; }
    std::shared_ptr<A_DataCache> Clone() const override { return cloneRecord(*this); }
    const std::string& getId() const override { return id; }
    void setId(std::string value) override { id = std::move(value); }

    void getPower();
    /// The kind's attributes at the gem's level; empty (logged) for an unknown kind or level.
    std::vector<M_Attribute> getListAttr() const;
    /// The kind record, or nullptr.
    const M_Ngoc* getBaseInfo() const;
    /// A new unit of the same kind, level, power, item and wearer; no hash, amount 1.
    std::shared_ptr<M_GemCache> clone() const;

    void updateOwner(const std::shared_ptr<M_HeroCache>& hero) { owner = hero; }
    /// Sits in that item, worn by the item's wearer.
    void updateItemEquip(const std::shared_ptr<M_ItemCache>& item);
    void unequipItemFromHero() { owner.reset(); }
    /// Leaves its item; with update, it first returns to the bag cache (CacheManager::Gems).
    void unequipFromItem(bool update);
};
