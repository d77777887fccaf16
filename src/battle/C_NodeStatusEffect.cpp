#include "battle/C_NodeStatusEffect.h"

#include "battle/C_StatusEffect.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "shell/GameManager.h"

void C_NodeStatusEffect::Start() {
    const GameManager* manager = GameManager::instance;
    engine::Transform* parent = content.get();
    if (!manager || !parent) return;
    for (const auto& entry : manager->ses) {
        if (!entry) continue;
        engine::GameObject* row = engine::Instantiate(prb, parent);
        auto* filled = row ? row->getComponent<C_StatusEffect>() : nullptr;
        DATA_FAIL_IF_VOID(!filled, "status-effect glossary: row template ", prb,
                          " has no C_StatusEffect");
        filled->_Set(*entry);
    }
}
