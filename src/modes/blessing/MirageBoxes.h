#pragma once
// The garden's confirmation and result boxes: open a slot (olive branches, or diamonds when
// those fall short), skip a cooldown, the blessing result and the removal confirmation. The
// shown balances are rewritten only when they change. Every cancel or close hides its box.
// Main thread only.

#include <cstdint>
#include <limits>
#include <memory>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Text;
}  // namespace engine
class C_HeroLH;
class M_Character;

/// A text showing one currency's balance, written again only when the balance changes.
struct BalanceText {
    engine::ObjRef<engine::Text> text;
    std::string_view idMoney;
    std::int64_t shown = std::numeric_limits<std::int64_t>::min();
    void refresh();
};

class BoxConfirmUnlock : public engine::Behaviour {
public:
    std::int32_t m_mirageEssence = 0;
    std::int32_t m_diamond = 0;  // 0: no diamond price offered
    engine::ObjRef<engine::GameObject> boxDiamond;
    engine::ObjRef<engine::Text> txtNotice;
    BalanceText txtDiamond{{}, "MON1000"};
    BalanceText textMirageEssence{{}, "MON1019"};

    /// Keeps both prices and writes the question; the position is not used.
    void SetTextNotice(std::int32_t olivePrice, std::int32_t diamondPrice, std::int32_t position);
    /// Sends 16029 paying with diamonds when a diamond price is kept, else olive branches.
    void OntouchConfirm();
    void OntouchCancel();

protected:
    void Update() override;
};

class BoxRemoveCooldown : public engine::Behaviour {
public:
    std::int32_t m_position = -1;
    engine::ObjRef<engine::Text> txtNotice;
    BalanceText txtDiamond{{}, "MON1000"};

    void SetTextNotice(std::int32_t price, std::int32_t position);
    /// Sends 16028 for the kept position.
    void OntouchConfirm();
    void OntouchCancel();

protected:
    void Update() override;
};

class BoxResultBlessing : public engine::Behaviour {
public:
    engine::ObjRef<C_HeroLH> HeroLHPref;
    engine::ObjRef<engine::Text> textOldLevel;
    engine::ObjRef<engine::Text> textNewLevel;

    void SetDataBox(const std::shared_ptr<M_Character>& hero, std::int32_t oldLevel,
                    std::int32_t newLevel);
    void OnCloseBox();
};

class BoxReverseHero : public engine::Behaviour {
public:
    std::shared_ptr<M_Character> m_hero;
    engine::ObjRef<C_HeroLH> HeroLHPrefOld;
    engine::ObjRef<C_HeroLH> HeroLHPrefNew;
    engine::ObjRef<engine::Text> txtLevelOld;
    engine::ObjRef<engine::Text> txtLevelNew;

    /// The hero at its blessed level and at its own level.
    void SetDataBox(std::shared_ptr<M_Character> hero);
    /// Sends 16022 for the kept hero.
    void OnTouchConfirm();
    void OnTouchCancel();
};
