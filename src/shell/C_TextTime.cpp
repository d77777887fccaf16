#include "shell/C_TextTime.h"

#include "data/C_Util.h"
#include "modes/C_TimeEvent.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"

void C_TextTime::Awake() {
    if (!text) text = gameObject()->getComponent<engine::Text>();
}

void C_TextTime::OnEnable() {
    UpdateText();
}

void C_TextTime::set(C_TimeEvent* event) {
    CtimeE = event;
}

void C_TextTime::UpdateText() {
    const C_TimeEvent* event = CtimeE.get();
    if (!event) return;
    gameObject()->setActive(event->isCDT());
    if (!gameObject()->activeInHierarchy()) return;
    engine::Text* label = text.get();
    if (!label) return;
    using Status = C_Enum::Status_DarkGate;
    const char* term = event->timeE.status == Status::Active     ? "LB_EventEndIn"
                       : event->timeE.status == Status::Waitting ? "LB_AvailableIn"
                                                                 : nullptr;
    if (!term) {
        label->setText("");
        return;
    }
    label->setText(GameManager::Translate(term) + ": <color=#61fe01>" +
                   C_Util::TextTime(event->timeE.time, false) + "</color>");
}
