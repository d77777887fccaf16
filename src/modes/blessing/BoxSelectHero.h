#pragma once
// The garden's hero picker: the blessable heroes as tiles (the first one chosen), a tap
// moves the chosen mark, confirm sends the blessing for the picker's slot once and forgets
// the choice. Hidden, it forgets its tiles and choice. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Template;
class Transform;
}  // namespace engine
class C_HeroLH;
class M_Character;

class BoxSelectHero : public engine::Behaviour {
public:
    const std::vector<std::shared_ptr<M_Character>>* m_lstCharactor = nullptr;
    std::map<std::string, engine::ObjRef<C_HeroLH>, std::less<>> dictHeroUI;
    engine::ObjRef<C_HeroLH> currentHeroUI;
    std::shared_ptr<M_Character> currCharacter;
    std::int32_t pos = -1;
    const engine::Template* HeroLHPref = nullptr;
    engine::ObjRef<engine::Transform> contentBoxHero;
    engine::ObjRef<engine::GameObject> boxNoResult;

    void SetPosition(std::int32_t position) { pos = position; }
    std::int32_t GetPosition() const { return pos; }
    /// Chooses the hero of a tapped tile.
    void ExecuseTouchHero(const std::shared_ptr<M_Character>& hero);
    void OnTouchConfirm();
    void OnTouchCancel();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void emptyTiles();
};
