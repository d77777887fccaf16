#pragma once
// The team bonus panel: one row per bonus of the team-effect table (its description term,
// its first two effects and its icon), then the two closing texts. Built once, when first
// started. Main thread only.

#include "battle/ObjectTeamBonus.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Text;
}
class ItemIconTeamBonus;

/// One row of the panel.
class ItemKingdomBonus : public engine::Behaviour {
public:
    engine::ObjRef<engine::Text> descBonus, txtDamage, txtHp;
    engine::ObjRef<engine::GameObject> line;
    engine::ObjRef<ItemIconTeamBonus> ic;

    /// A bonus without a description or with fewer than two effects is logged and left blank.
    void SetData(const KingdomBonus& entry);

    static ItemKingdomBonus* create(engine::Transform* parent);
};

class TeamBonusUI : public engine::Behaviour {
public:
    engine::ObjRef<engine::Transform> content;
    engine::ObjRef<engine::Text> txt5, txt6;
    ObjectTeamBonus objBonus;

    /// The panel with its rows' parent and texts, hidden, under `parent`.
    static TeamBonusUI* create(engine::Transform* parent);

protected:
    void Awake() override;
    void Start() override;
};
