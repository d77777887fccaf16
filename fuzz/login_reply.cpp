// The game-server login reply is outside input: whatever its "action" and player record, the
// login handler goes on to the next scene, picks a re-login up or refuses the reply with the
// start-up failure, never a crash. The first byte says whether a player was loaded before;
// the rest is the reply as JSON text. The settings store lives in a memory-backed folder when
// there is one.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "connection/SmartFoxConnection.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/net/GameClient.h"
#include "platform/net/ParamObject.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PlayerPrefs.h"

namespace {

// Enough for the routines the login starts to take their first steps.
constexpr int kFrames = 2;
constexpr std::int64_t kFrameMicros = 100'000;

std::filesystem::path scratchFolder() {
    std::error_code error;
    const std::filesystem::path shm = "/dev/shm";
    const auto base =
        std::filesystem::is_directory(shm, error) ? shm : std::filesystem::temp_directory_path();
    const auto folder = base / ("quorlith-fuzz-login-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder, error);
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::log::setEngineEnabled(false);
    engine::storage::setDataFolder(scratchFolder());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    auto reply = engine::ParamObject::fromJson(
        std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    if (!reply) return 0;
    engine::Engine::reset();
    SmartFoxConnection::clearRegistries();
    auto* connection = engine::GameObject::create("Connection")->addComponent<SmartFoxConnection>();
    connection->playerLoaded = (data[0] & 1) != 0;
    engine::GameEvent event;
    event.type = engine::GameEventType::Login;
    event.data = std::move(*reply);
    connection->OnLoginSuccess(event);
    for (int i = 0; i < kFrames; ++i) engine::Engine::frame(kFrameMicros);
    engine::Engine::reset();
    return 0;
}
