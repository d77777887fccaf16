/*
 * Shows a past arena fight and plays its replay, from a stored file or after a download.
 * OnTouchReplay chooses: a file already on disk goes to LoadReplay, otherwise GetDataArena builds
 * the address and starts GetDataRecord, which downloads, parses and stores the recording before
 * playing it. The download belongs to the records popup, not to the row, so a recycled row does
 * not cut it short. Ids are checked through replayFile both when looking for a file and before
 * writing one.
 */
#include "modes/arena/ItemArenaRecord.h"

#include <filesystem>
#include <future>
#include <utility>

#include "battle/FightingHandle.h"
#include "battle/FightingUI.h"
#include "battle/UIPlayManager.h"
#include "connection/AvaPrf.h"
#include "connection/M_Server.h"
#include "connection/ServersManager.h"
#include "data/C_Util.h"
#include "data/CacheManager.h"
#include "modes/arena/ItemArenaRank.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/net/Http.h"
#include "platform/net/ParamObject.h"
#include "platform/net/UriEscape.h"
#include "platform/storage/SafePath.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/C_Enum.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"
#include "shell/UiManager.h"

namespace {

const engine::Color kWinColour{0.2f, 0.8f, 0.2f, 1.0f};
const engine::Color kLossColour{0.9f, 0.2f, 0.2f, 1.0f};

// Resolves an id as a plain file name inside the replay folder. An id that cannot be one gives no
// path, which callers treat as no replay.
std::optional<std::filesystem::path> replayFile(std::string_view id) {
    return engine::storage::resolveUnder(
        CacheManager::FOLDER_CACHING_SERVER() / ItemArenaRecord::kReplayFolder, id,
        engine::storage::Kind::PlainName);
}

bool writeDone(const std::future<bool>& write) {
    // A wait of zero seconds only polls, so the main thread never blocks on the disk.
    return write.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

}  // namespace

void ItemArenaRecord::SetData(const M_ArenaRecord& record) {
    // The address is the record's: a recycled row must not fetch its former record.
    if (!m_record || m_record->idRecord != record.idRecord) URLDataArena.clear();
    m_record = record;
    ItemArenaRank::setAvatar(avatar, record.userRank);
    if (engine::Image* status = imgStatus.get())
        status->setSprite(record.isWin ? winSprite : loseSprite);
    // Only a win gets a sign added: 12 shows as "+12", while a loss shows its number as it came,
    // so -8 stays "-8".
    ui_build::setText(
        txtPoint, record.isWin ? "+" + std::to_string(record.point) : std::to_string(record.point));
    if (engine::Text* points = txtPoint.get())
        points->setColor(record.isWin ? kWinColour : kLossColour);
    const auto now = static_cast<std::int32_t>(C_Util::getTimeSpanFrom1970().totalSeconds());
    // Both times are in seconds since 1970, so the difference is the age of the fight: a record
    // made 60 seconds ago passes 60.
    ui_build::setText(txtTime, C_Util::CaculateRelativeTime(now - record.time));
    ui_build::setText(txtPower, C_Util::formatMoneyByText(record.userRank.power));
    ui_build::setText(txtName, record.userRank.name);
}

bool ItemArenaRecord::hasReplayFile(std::string_view id) {
    const auto file = replayFile(id);
    // The error_code overload does not throw; a failed lookup counts as no file.
    std::error_code error;
    return file && std::filesystem::is_regular_file(*file, error);
}

PopupRecords* ItemArenaRecord::list() const {
    return gameObject()->getComponentInParent<PopupRecords>();
}

// The pending state is kept by the popup under the record id, so it still holds after the row was
// refilled. A row outside a popup is never pending.
bool ItemArenaRecord::isReplayPending() const {
    const PopupRecords* records = list();
    return m_record && records && records->isReplayPending(m_record->idRecord);
}

void ItemArenaRecord::OnTouchReplay() {
    if (!m_record) return;
    // Checked before the file: while a download is being written, the file may already exist but
    // be incomplete.
    if (isReplayPending()) {
        engine::log::info("arena record ", m_record->idRecord, ": replay already on its way");
        return;
    }
    if (hasReplayFile(m_record->idRecord)) {
        LoadReplay(m_record->idRecord);
        return;
    }
    GetDataArena(m_record->idRecord);
}

std::string ItemArenaRecord::addressFor(const M_Server& server, bool isTest, std::string_view id) {
    const std::int32_t port = isTest ? kTestBattlePort : server.TCPPort;
    // The id is escaped so that its characters cannot split the query: "a&b" is sent as "a%26b".
    return "http://" + server.Host + ":" + std::to_string(port) +
           "/battledata/battledata?cmd=getData&id=" + engine::uriEscapeDataString(id);
}

void ItemArenaRecord::GetDataArena(const std::string& id) {
    const std::optional<M_Server> server =
        ServersManager::instance ? ServersManager::instance->GetServerName() : std::nullopt;
    if (server) {
        engine::log::info("arena record server: ", server->Host, ":", server->TCPPort);
        URLDataArena = addressFor(*server, ServersManager::isTest, id);
    } else {
        engine::log::warn("arena record download without a server in use");
    }
    // Without a server, an address from an earlier try may still be here and is used again.
    // SetData clears it when the record changes, so it belongs to this one.
    if (URLDataArena.empty()) {
        engine::log::error("arena record download failed: no address");
        return;
    }
    PopupRecords* records = list();
    if (!records) {
        engine::log::error("arena record row outside the records popup");
        return;
    }
    // The coroutine gets its own copies of what it needs and no pointer to the row. The
    // PendingReplay is made before it starts, so a second touch is already turned away.
    records->StartCoroutine(
        GetDataRecord(records, URLDataArena, PopupRecords::PendingReplay(*records, id)));
}

// Gives a recording only if the body is a JSON object, both texts are present and the battle id
// can name a file. Each failure is logged here, so the caller just stops.
std::optional<ItemArenaRecord::Recording> ItemArenaRecord::parseRecording(std::string_view body) {
    std::string error;
    const std::optional<engine::ParamObject> answer = engine::ParamObject::fromJson(body, &error);
    if (!answer) {
        engine::log::error("arena record download: not a JSON object: ", error);
        return std::nullopt;
    }
    const std::optional<std::string_view> data = answer->tryGetText("data");
    const std::optional<std::string_view> battleId = answer->tryGetText("battleID");
    if (!data || !battleId) {
        engine::log::error("arena record download: no text \"data\" or \"battleID\"");
        return std::nullopt;
    }
    // The recording runs to megabytes: the log gets its size, not its text.
    engine::log::info("arena record download: battle ", *battleId, ", ", data->size(),
                      " bytes of recording");
    if (!replayFile(*battleId)) {
        engine::log::error("arena record download: battle id names no replay file");
        return std::nullopt;
    }
    // Copied into strings because the views point into answer, which ends with this method.
    return Recording{std::string(*battleId), std::string(*data)};
}

// Runs the download in steps, checking after each wait that the popup still exists. The pending
// argument is never read; it is held so that it lives exactly as long as the coroutine.
engine::Routine ItemArenaRecord::GetDataRecord(
    engine::ObjRef<PopupRecords> list, std::string url,
    [[maybe_unused]] PopupRecords::PendingReplay pending) {
    const engine::HttpRequest request =
        engine::Http::get(std::move(url), {}, {.maxBodyBytes = kMaxRecordBytes});
    co_await request.untilDone();
    const engine::HttpResponse& response = request.response();
    if (!response.ok()) {
        engine::log::error(
            "arena record download failed: ", engine::httpResultName(response.result), " ",
            response.status, " ", response.error);
        co_return;
    }
    if (response.body.empty()) {
        // An empty body is the one failure the player is told about; the others go to the log.
        if (GameManager::instance) GameManager::instance->showNoti("S1010", false);
        co_return;
    }
    std::optional<Recording> recording = parseRecording(response.bodyText());
    if (!recording || !list.get()) co_return;
    // The file is written on a worker thread; the replay starts once it is there.
    std::future<bool> write = std::async(
        std::launch::async, [text = std::move(recording->data), name = recording->battleId] {
            // The text is moved in because it can be large, but the name is copied: battleId is
            // needed again below for the log and the replay.
            return CacheManager::CreateFileArenaRecord(text, kReplayFolder, name, false);
        });
    const auto written = [&write] { return writeDone(write); };
    co_await engine::WaitUntil(written);
    if (!list.get()) co_return;
    // The wait above has ended, so get returns at once. A failed write stops here, as there would
    // be no file to play.
    if (!write.get()) {
        engine::log::error("arena record ", recording->battleId, " was not stored");
        co_return;
    }
    LoadReplay(recording->battleId);
}

// Switches to the battle screen and starts the fight from the stored recording. The file for
// battleId must be complete by now; both callers see to that.
void ItemArenaRecord::LoadReplay(const std::string& battleId) {
    GameManager* manager = GameManager::instance;
    if (manager) {
        manager->showLoading(TypeLoading::LoadingIcon);
        manager->typeBattle = static_cast<std::int32_t>(C_Enum::ETeamType::ARENA);
    }
    // The battle screen of this build lives in the home scene: showing it is the scene load.
    if (UiManager::instance) UiManager::instance->showBattleSetUp(true);
    // Comes after the battle screen is opened, to hide its setup part, which a replay does not
    // need.
    if (UIPlayManager::instance) UIPlayManager::instance->showBattleSetup(false);
    if (manager) manager->hideLoading();
    FightingUI* battle = FightingUI::instance;
    if (!battle) return;
    // Both flags are set before _joinGame starts, so it cannot run with the values of an earlier
    // fight.
    battle->isReplay = true;
    battle->isReq = false;
    // Started on the global scheduler, so the replay does not depend on the row or the records
    // popup staying alive.
    engine::scheduler().start(FightingHandle::_joinGame(engine::ParamObject{}, battleId));
}
