#pragma once
// The persistent game manager: the current login's rooms, the battle context, the global
// notices and dialogs, and the keep-alive loop (a ping every 40 s of game time, for the life
// of the process). One instance; a later copy destroys its own object.
// Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "connection/LoadingManager.h"
#include "connection/M_Room.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Routine.h"
#include "shell/GameManagerTables.h"

namespace engine {
class Localization;
}

class GameManager : public engine::Behaviour, public GameManagerTables {
public:
    using Action = std::function<void()>;
    static constexpr float kKeepAliveSeconds = 40.0f;

    static GameManager* instance;

    // The current login.
    M_Room RoomVO;
    M_Room ChatRoomVO;
    std::map<std::int32_t, M_Room> chatRoomDict;
    bool reConnect = false;

    // The battle context.
    std::int32_t typeBattle = -1;
    std::int32_t current_area = -1;
    std::int32_t current_station = -1;
    std::int32_t rebattle_station = -1;
    std::int64_t m_uidFriendOffline = -1;

    /// The dialog objects (each carries a DialogConfirm); made inactive under the manager
    /// when the scene gives none.
    engine::ObjRef<engine::GameObject> DialogConfirmOneBtn;
    engine::ObjRef<engine::GameObject> NotiDisconnect;

    /// A two-second toast: an error toast for a code, or a notice toast when isText.
    void showNoti(const std::string& text, bool isText);
    /// The confirm dialog labelled "Confirm" / "Quit"; no text shows nothing.
    void showDialogConfirm(std::optional<std::string> text, engine::GameObject* target, Action onOk,
                           Action onNo);
    /// The modal lost-connection dialog with one OK action; no text shows nothing.
    void showNotiConfirmDisConnect(std::optional<std::string> text, engine::GameObject* target,
                                   Action onOk);
    void showLoading(TypeLoading kind);
    void hideLoading();
    /// Resets the login's battle state after a lost connection.
    void SetDefault();

    /// The terms players see come from here; without a localisation a term shows as itself.
    static void setLocalization(const engine::Localization* localization);
    static std::optional<std::string> FindTerm(std::string_view term);
    static std::string Translate(std::string_view term);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    static engine::Routine _UpdateTime();
    engine::RoutineHandle keepAlive_;
};
