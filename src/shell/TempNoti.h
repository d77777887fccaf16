#pragma once
// A two-second notice toast: a title and a body. An error toast words a known error code as
// its localised term; a notice toast does the same for known success codes and shows any
// other text unchanged. It removes its own object 2 s (game time) after it first became
// active, so it stays while the game is paused. Toasts are not queued.

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

class TempNoti : public engine::Behaviour {
public:
    static constexpr float kLifetimeSeconds = 2.0f;
    /// Canvas order of a toast: above the dialogs.
    static constexpr int kSortingOrder = 510;

    /// The shown texts; each is written into its label when set.
    std::string title;
    std::string tempNotiText;
    engine::ObjRef<engine::Text> titleLabel;
    engine::ObjRef<engine::Text> tempNotiLabel;

    /// A toast's widget tree (a panel with the title over the body) under `parent`, bound.
    static TempNoti* create(engine::Transform* parent);

    /// Error toast for a code (or free text).
    void setNoti(const std::string& code);
    /// Notice toast for a text (or a success code).
    void setText(const std::string& text);

protected:
    void Start() override;

private:
    void showTexts();
    static engine::Routine removeLater(TempNoti* self);
};
