#pragma once
// The lifecycle hooks of a Behaviour, named for traces and error logs.

#include <cstdint>
#include <string_view>

namespace engine {

enum class Hook : std::uint8_t {
    None,
    Awake,
    OnEnable,
    Start,
    Update,
    LateUpdate,
    OnDisable,
    OnDestroy
};

constexpr std::string_view hookName(Hook hook) {
    switch (hook) {
        case Hook::None:
            return "";
        case Hook::Awake:
            return "Awake";
        case Hook::OnEnable:
            return "OnEnable";
        case Hook::Start:
            return "Start";
        case Hook::Update:
            return "Update";
        case Hook::LateUpdate:
            return "LateUpdate";
        case Hook::OnDisable:
            return "OnDisable";
        case Hook::OnDestroy:
            return "OnDestroy";
    }
    return "";
}

}  // namespace engine
