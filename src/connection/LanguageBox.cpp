#include "connection/LanguageBox.h"

#include "connection/ConnectionHooks.h"
#include "connection/LanguageToggle.h"
#include "connection/PlayerInfo.h"
#include "connection/UserSendUtil.h"
#include "data/QuickFunction.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "platform/ui/ToggleGroup.h"
#include "shell/GameManager.h"

LanguageBox* LanguageBox::instance = nullptr;

void LanguageBox::Awake() {
    instance = this;
}

void LanguageBox::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void LanguageBox::OnEnable() {
    setData();
}

void LanguageBox::setData() {
    engine::GameObject* rows = content.get();
    DATA_FAIL_IF_VOID(!rows, "language box: no row container");
    QuickFunction::removeAllChildren(rows);
    if (!GameManager::instance) return;
    auto* group = rows->getComponent<engine::ToggleGroup>();
    const std::string current = PlayerInfo::instance ? PlayerInfo::instance->lang : std::string();
    for (const auto& [code, name] : GameManager::instance->languageDict) {
        engine::GameObject* row = engine::Instantiate(langTogglePrf, rows->transform());
        auto* toggle = row ? row->getComponent<LanguageToggle>() : nullptr;
        DATA_FAIL_IF_VOID(!toggle, "language box: row template ", langTogglePrf, " not made");
        toggle->setToggleGroup(group);
        toggle->setData(code, current);
    }
}

void LanguageBox::updateLanguage() {
    if (!pendingId.empty()) {
        UserSendUtil::RequestsUpdateLanguage(pendingId);
        if (ConnectionHooks::applyLanguage) ConnectionHooks::applyLanguage(pendingId, true);
        if (PlayerInfo::instance) PlayerInfo::instance->lang = pendingId;
    }
    pendingId.clear();
}

void LanguageBox::onClose() {
    pendingId.clear();
}
