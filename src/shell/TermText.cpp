#include "shell/TermText.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"

void TermText::show(engine::Text* text, std::string_view term) {
    if (!text) return;
    engine::GameObject* object = text->gameObject();
    TermText* caption = object->getComponent<TermText>();
    if (!caption) caption = object->addComponent<TermText>();
    caption->term_ = std::string(term);
    caption->apply();
}

void TermText::show(const engine::ObjRef<engine::Text>& text, std::string_view term) {
    show(text.get(), term);
}

void TermText::clear(const engine::ObjRef<engine::Text>& text) {
    const engine::Text* target = text.get();
    if (TermText* caption = target ? target->getComponent<TermText>() : nullptr)
        caption->term_.clear();
}

void TermText::refreshAll() {
    std::vector<TermText*> captions;
    engine::findObjectsOfType(captions, true);
    for (const TermText* caption : captions) caption->apply();
}

void TermText::apply() const {
    if (term_.empty()) return;
    if (auto* text = getComponent<engine::Text>()) text->setText(GameManager::Translate(term_));
}
