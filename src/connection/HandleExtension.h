#pragma once
// Base of the extension-reply handler. NewFromName makes the game's dispatcher.

#include <memory>

namespace engine {
struct GameEvent;
}
class SmartFoxConnection;

class HandleExtension {
public:
    explicit HandleExtension(SmartFoxConnection& connection) : smartFoxConnection(&connection) {}
    virtual ~HandleExtension() = default;
    HandleExtension(const HandleExtension&) = delete;
    HandleExtension& operator=(const HandleExtension&) = delete;

    /// The base reads "cmd" and does nothing with it.
    virtual void OnExtensionResponse(const engine::GameEvent& event);

    static std::unique_ptr<HandleExtension> NewFromName(SmartFoxConnection& connection);

    SmartFoxConnection* smartFoxConnection;
};
