#pragma once
// The confirm dialog component behind the game manager's confirm dialogs: a message, two
// button labels and the actions its buttons run. Which button calls which handler is the
// dialog template's business; the handlers are public so tests and templates call them alike.
// The texts are kept as strings and written into their labels when set.

#include <functional>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine

class DialogConfirm : public engine::Behaviour {
public:
    using Action = std::function<void()>;
    /// Canvas order of a dialog made by create: above the screens, below the toasts.
    static constexpr int kSortingOrder = 500;

    /// Shown texts.
    std::string textNoti;
    std::string btnTxtYes;
    std::string btnTextNo;
    engine::ObjRef<engine::Text> textNotiLabel;
    engine::ObjRef<engine::Text> btnTxtYesLabel;
    engine::ObjRef<engine::Text> btnTextNoLabel;
    /// Yes runs OnTouchConfirm, No runs OnTouchCancle.
    engine::ObjRef<engine::Button> btnYes;
    engine::ObjRef<engine::Button> btnNo;

    engine::ObjRef<engine::GameObject> target;
    Action callback;
    /// OK destroys the dialog object when true, hides it when false.
    bool isDestroy = true;
    Action actionNo;

    void SetCallback(engine::GameObject* asker, Action onOk, bool destroyOnOk, Action onNo);
    void setText(std::string text);
    void SetBtnText(std::string yes, std::string no);

    /// A modal dialog's widget tree under `parent`, inactive and bound: a screen-wide dimmer
    /// that takes the touches behind it, a panel with the message and the Yes button, and the
    /// No button when `twoButtons`.
    static DialogConfirm* create(engine::Transform* parent, const char* name, bool twoButtons);

    /// OK: runs the OK action once, forgets it and closes; without one it does nothing.
    void OnTouchConfirm();
    /// Cancel: runs the Cancel action and stays open, or only hides without one.
    void OnTouchCancle();
    /// Quit: restarts the app.
    void OnTouchQuit();
    void hideDialog();
};
