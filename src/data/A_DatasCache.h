#pragma once
// The generic player-data cache: key text (the record's GetHash) → record. A cache starts not
// loaded (no dictionary); Init gives it an empty one (the list reply's handler then fills it),
// Clear drops it. Changes go through Add, Remove and Update:
//   - a change that reaches a cache that is not loaded is dropped, logged, and starts the
//     cache's own loading routine (the list it brings holds the server's state);
//   - adding or removing under a stored key changes that record's amount; a record whose
//     amount falls to 0 or below is dropped;
//   - a key that is not stored merges into the cache's similar record, if it has one;
//   - Update replaces a stored record whole, or adds one that is not stored.
// Concrete caches supply the loading request, the rule of similarity and the red-dot check
// around the shared operations. Main thread only; records are shared, never copied, except
// by the pre-change Clone the checks receive.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/CacheDict.h"
#include "data/CacheLoading.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/Scheduler.h"
#include "shell/C_Enum.h"

template <class T>
class A_DatasCache {
public:
    using Ptr = std::shared_ptr<T>;
    using Dictionary = CacheDict<T>;
    /// Runs on a record whose key is not stored, before the similar-record search.
    using Action = std::function<void(const Ptr&)>;
    using Predicate = std::function<bool(const T&)>;

    A_DatasCache() = default;
    virtual ~A_DatasCache() = default;
    A_DatasCache(const A_DatasCache&) = delete;
    A_DatasCache& operator=(const A_DatasCache&) = delete;

    // The five operations each concrete cache supplies.
    virtual engine::Routine _LoadData() = 0;
    virtual Ptr FindSimilar(const Ptr& item) = 0;
    virtual void Add(Ptr item) = 0;
    virtual void Remove(Ptr item) = 0;
    virtual void Update(Ptr item) = 0;

    bool isLoaded() const { return dict.has_value(); }
    /// The dictionary, or nullptr while not loaded; valid until the next Init or Clear.
    const Dictionary* Dict() const { return dict ? &*dict : nullptr; }
    /// The same keys with Clones of the records; empty while not loaded.
    Dictionary DictCopy() const {
        Dictionary copy;
        if (!dict) return copy;
        copy.reserve(dict->size());
        dict->forEach([&](const std::string& key, const Ptr& record) {
            copy.insert(key, std::static_pointer_cast<T>(record->Clone()));
            return true;
        });
        return copy;
    }

    void Init() { dict.emplace(); }
    void Clear() { dict.reset(); }

    /// The stored record itself, or none (logged).
    Ptr Get(std::string_view key) const {
        Ptr record = dict ? dict->find(key) : Ptr{};
        if (!record) engine::log::error("Cache: Error Get Key NULL: + ", key);
        return record;
    }

    /// The first stored record, in insertion order, for which the predicate holds.
    Ptr FindSimilar(const Predicate& predicate) const {
        Ptr found;
        if (!predicate || !dict) return found;
        dict->forEach([&](const std::string&, const Ptr& record) {
            if (predicate(*record)) found = record;
            return !found;
        });
        return found;
    }

    /// Adds a signed count to a stored record; drops it at 0 or below.
    void UpdateAmount(std::string_view hash, std::int64_t count) {
        if (count == 0) engine::log::error("Cache: Error Update Amount Zero");
        const Ptr record = dict ? dict->find(hash) : Ptr{};
        if (!record) return;
        record->amount += count;
        if (record->amount <= 0) dict->erase(hash);
    }

    void Add(const Ptr& item, const Action& action) {
        if (!acceptChange(item, "Cache: Error Add Data Item Null")) return;
        const std::string& key = item->GetHash();
        if (dict->contains(key)) {
            UpdateAmount(key, item->amount);
            return;
        }
        if (action) action(item);
        if (const Ptr similar = FindSimilar(item)) {
            UpdateAmount(similar->GetHash(), item->amount);
            return;
        }
        dict->insert(key, item);
    }

    void Remove(const Ptr& item, const Action& action) {
        if (!acceptChange(item, "Cache: Error Remove Data Item Null")) return;
        const std::string& key = item->GetHash();
        if (dict->contains(key)) {
            UpdateAmount(key, -item->amount);
            return;
        }
        if (action) action(item);
        if (const Ptr similar = FindSimilar(item)) {
            UpdateAmount(similar->GetHash(), -item->amount);
            return;
        }
        engine::log::error("Cache: Not Exit: ", key);
    }

    void Update(const Ptr& item, const Action& action) {
        if (!acceptChange(item, "Cache: Error Update Data Item Null")) return;
        const std::string& key = item->GetHash();
        if (!dict->contains(key)) {
            Add(item);
            return;
        }
        if (action) action(item);
        dict->replace(key, item);
    }

    void Add(const std::vector<Ptr>& items) {
        for (const Ptr& item : items) Add(item);
    }
    void Remove(const std::vector<Ptr>& items) {
        for (const Ptr& item : items) Remove(item);
    }
    void Update(const std::vector<Ptr>& items) {
        for (const Ptr& item : items) Update(item);
    }

    /// The shared loading routine, one step a frame: unless the cache is loaded at its first
    /// step it runs the request once, then logs and waits a frame until the condition holds.
    /// No time limit: a list reply that never sets the flag keeps it waiting.
    static engine::Routine _LoadData(const A_DatasCache* cache, std::function<void()> Request,
                                     std::function<bool()> condition, std::string name) {
        return cache_loading::load([cache] { return cache->isLoaded(); }, std::move(Request),
                                   std::move(condition), std::move(name));
    }

protected:
    /// A concrete cache's _LoadData(): the shared routine on the update segment, awaited.
    static engine::Routine loadAndWait(const A_DatasCache* cache, std::function<void()> request,
                                       std::function<bool()> condition, std::string name) {
        return cache_loading::loadAndWait([cache] { return cache->isLoaded(); }, std::move(request),
                                          std::move(condition), std::move(name));
    }

    /// The change pattern of a cache with a red-dot check: a copy of the stored record taken
    /// before the change, the shared operation, then check(item, change, copy or nullptr).
    /// An Update of a key that is not stored goes to the virtual Add (and its check) alone; a
    /// cache that is not loaded takes no copy and runs no check.
    template <class Check>
    void checkedChange(C_Enum::TypeChange change, const Ptr& item, const Action& action,
                       Check check) {
        const bool checkable = dict && item;
        if (change == C_Enum::TypeChange::Update && checkable && !dict->contains(item->GetHash())) {
            Add(item);
            return;
        }
        const Ptr before = checkable ? preChangeCopy(item) : Ptr{};
        switch (change) {
            case C_Enum::TypeChange::Add:
                Add(item, action);
                break;
            case C_Enum::TypeChange::Remove:
                Remove(item, action);
                break;
            case C_Enum::TypeChange::Update:
                Update(item, action);
                break;
        }
        if (checkable) check(*item, change, before.get());
    }

    /// The pre-change copy of the stored record with the item's key, or none.
    Ptr preChangeCopy(const Ptr& item) const {
        const Ptr stored = item && dict ? dict->find(item->GetHash()) : Ptr{};
        return stored ? std::static_pointer_cast<T>(stored->Clone()) : Ptr{};
    }

    std::optional<Dictionary> dict;

private:
    /// A change may go on: the cache is loaded (else loading starts) and there is an item.
    bool acceptChange(const Ptr& item, const char* nullItemText) {
        if (!dict) {
            engine::log::error("Cache: Error Cache Data Null");
            engine::scheduler().start(_LoadData(), engine::Segment::Update);
            return false;
        }
        if (!item) {
            engine::log::error(nullItemText);
            return false;
        }
        return true;
    }
};
