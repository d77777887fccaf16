#pragma once
// A row of the arena records popup: the other player, points won (green, "+") or lost (red,
// as sent), how long ago, and a replay button. A replay plays the file "Replay"/id when it is
// there, else downloads the recording from the game server's battle store, checks it, stores
// it (on a worker thread) and plays it. A bad answer (not JSON, no text "data" or
// "battleID", a battle id that names no file in "Replay", over 16 MB) is logged only.
// Presses while a download or its write is on its way are ignored. The download belongs to
// the records popup, which keeps its state by record: the row may show another record
// meanwhile. Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "modes/arena/M_ArenaRecord.h"
#include "modes/arena/PopupRecords.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Routine.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class AvaPrf;
struct M_Server;

class ItemArenaRecord : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "Prefabs/Arena/ItemArenaRecord";
    static constexpr const char* kReplayFolder = "Replay";
    static constexpr std::int32_t kTestBattlePort = 10800;
    static constexpr std::uint64_t kMaxRecordBytes = 16ull << 20;

    std::optional<M_ArenaRecord> m_record;
    /// The last download address the row built for its record; empty at first and when the
    /// row shows another record.
    std::string URLDataArena;

    engine::ObjRef<AvaPrf> avatar;
    engine::ObjRef<engine::Text> txtName, txtPower, txtPoint, txtTime;
    engine::ObjRef<engine::Image> imgStatus;
    std::string winSprite = "Sprites/Arena/ic_win";
    std::string loseSprite = "Sprites/Arena/ic_lose";

    void SetData(const M_ArenaRecord& record);
    void OnTouchReplay();
    static void LoadReplay(const std::string& battleId);
    void GetDataArena(const std::string& id);
    /// True while the download of the row's record or its write is on its way.
    bool isReplayPending() const;

    /// "http://host:port/battledata/battledata?cmd=getData&id=" + the escaped id; a test
    /// build asks port 10800.
    static std::string addressFor(const M_Server& server, bool isTest, std::string_view id);
    /// The replay file of `id`, when id is a plain name and the file exists.
    static bool hasReplayFile(std::string_view id);

    /// A checked download answer.
    struct Recording {
        std::string battleId;
        std::string data;
    };
    /// The answer's "data" and "battleID" when both are texts and the id is a plain file
    /// name; nullopt (logged) otherwise.
    static std::optional<Recording> parseRecording(std::string_view body);

private:
    PopupRecords* list() const;
    static engine::Routine GetDataRecord(engine::ObjRef<PopupRecords> list, std::string url,
                                         PopupRecords::PendingReplay pending);
};
