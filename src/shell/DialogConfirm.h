#pragma once
// The confirm dialog component behind the game manager's confirm dialogs: a message, two
// button labels and the actions its buttons run. Which button calls which handler is the
// dialog template's business; the handlers are public so tests and templates call them alike.

#include <functional>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

class DialogConfirm : public engine::Behaviour {
public:
    using Action = std::function<void()>;

    /// Shown texts (bound to the template's text widgets).
    std::string textNoti;
    std::string btnTxtYes;
    std::string btnTextNo;

    engine::ObjRef<engine::GameObject> target;
    Action callback;
    /// OK destroys the dialog object when true, hides it when false.
    bool isDestroy = true;
    Action actionNo;

    void SetCallback(engine::GameObject* asker, Action onOk, bool destroyOnOk, Action onNo);
    void setText(std::string text) { textNoti = std::move(text); }
    void SetBtnText(std::string yes, std::string no);

    /// OK: runs the OK action once, forgets it and closes; without one it does nothing.
    void OnTouchConfirm();
    /// Cancel: runs the Cancel action and stays open, or only hides without one.
    void OnTouchCancle();
    /// Quit: restarts the app.
    void OnTouchQuit();
    void hideDialog();
};
