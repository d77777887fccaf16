#pragma once
// The arena records popup: the player's recent battles, newest first, on a few recycled rows,
// or the empty node. The records and their replay downloads live here, keyed by record, so a
// recycled row shows its record's state and a download finishing out of view still plays.
// Main thread only.

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "modes/arena/M_ArenaRecord.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class GameObject;
class RecyclingList;
class ScrollRect;
class Template;
class Transform;
}  // namespace engine
class ItemArenaRecord;

class PopupRecords : public engine::Behaviour {
public:
    engine::ObjRef<engine::Transform> content;
    const engine::Template* itemPrefab = nullptr;
    engine::ObjRef<engine::GameObject> nodeEmpty;
    engine::ObjRef<engine::ScrollRect> scroll;

    void SetData(const std::vector<M_ArenaRecord>& records);
    void OnTouchClose();
    /// Gives the popup its recycling rows (the row template, once).
    void setRows(engine::RecyclingList& list);

    /// True while the replay of record `id` is downloading or being stored.
    bool isReplayPending(std::string_view id) const { return pending_.contains(id); }

    /// Marks a record's replay as on its way for as long as it lives (the download's frame).
    class PendingReplay {
    public:
        PendingReplay(PopupRecords& list, std::string id);
        PendingReplay(PendingReplay&& other) noexcept;
        PendingReplay(const PendingReplay&) = delete;
        PendingReplay& operator=(const PendingReplay&) = delete;
        PendingReplay& operator=(PendingReplay&&) = delete;
        ~PendingReplay();

    private:
        engine::ObjRef<PopupRecords> list_;
        std::string id_;
    };

private:
    std::vector<M_ArenaRecord> records_;
    std::set<std::string, std::less<>> pending_;
};
