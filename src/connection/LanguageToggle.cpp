#include "connection/LanguageToggle.h"

#include "connection/LanguageBox.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "shell/GameManager.h"

void LanguageToggle::setData(const std::string& code, const std::string& currentCode) {
    langId = code;
    if (engine::Text* name = language.get()) {
        const std::string* shown =
            GameManager::instance ? GameManager::instance->languageDict.find(code) : nullptr;
        const std::string& text = shown ? *shown : code;
        // Table text: never markup.
        name->setText(name->supportRichText() ? engine::escapeRichText(text) : text);
    }
    if (engine::Toggle* on = toggle.get()) on->setIsOnWithoutNotify(code == currentCode);
}

void LanguageToggle::setToggleGroup(engine::ToggleGroup* group) {
    if (engine::Toggle* joining = toggle.get()) joining->setGroup(group);
}

void LanguageToggle::onToggleTrigger() {
    if (LanguageBox::instance) LanguageBox::instance->pendingId = langId;
}
