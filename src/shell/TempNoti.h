#pragma once
// A two-second notice toast: a title and a body. An error toast words a known error code as
// its localised term; a notice toast does the same for known success codes and shows any
// other text unchanged. It removes its own object 2 s (game time) after it first became
// active, so it stays while the game is paused. Toasts are not queued.

#include <string>

#include "platform/core/Behaviour.h"

class TempNoti : public engine::Behaviour {
public:
    static constexpr float kLifetimeSeconds = 2.0f;

    /// Shown texts (bound to the template's text widgets).
    std::string title;
    std::string tempNotiText;

    /// Error toast for a code (or free text).
    void setNoti(const std::string& code);
    /// Notice toast for a text (or a success code).
    void setText(const std::string& text);

protected:
    void Start() override;

private:
    static engine::Routine removeLater(TempNoti* self);
};
