#pragma once
// One slot cell of the blessing garden: free (plus mark), next (lock), occupied (hero tile),
// locked (lock and second lock) or cooling (countdown box). A cooling cell counts down each
// frame, rewriting its "HH:mm:ss" text only when the shown second changes; below 0 it turns
// free and tells the garden. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Text;
}  // namespace engine
class C_HeroLH;
class M_Character;
struct M_ItemBlessing;

class ItemAddHero : public engine::Behaviour {
public:
    /// Slot kinds (the value of `type`).
    enum Kind : std::int32_t { kFree = 0, kNext = 1, kOccupied = 2, kLocked = 3, kCooling = 4 };
    using Callback = std::function<void(std::int32_t position, std::int32_t kind)>;

    std::int32_t pos = -1;
    std::int32_t type = -1;
    float clock = -1.0f;
    bool isRemove = false;
    Callback callback;

    engine::ObjRef<engine::Behaviour> noti;  // the red dot's C_Node, optional
    engine::ObjRef<C_HeroLH> HeroLHPref;
    engine::ObjRef<engine::GameObject> imgLock;
    engine::ObjRef<engine::GameObject> imgPlus;
    engine::ObjRef<engine::GameObject> imgUnLock;
    engine::ObjRef<engine::GameObject> boxTextRemove;
    engine::ObjRef<engine::Text> timeCoolDown;

    /// The looks of kinds 0, 1 and 3; each ends any countdown.
    void SetItemReadyBless();
    void SetItemReadyUnlock();
    void SetLockItem();
    /// The cooling look, counting down from `seconds`.
    void ItemRemoveHero(float seconds);
    /// The occupied look with the hero, or the cooling look for a record with time left.
    void SetDataItem(const M_ItemBlessing& record, std::shared_ptr<M_Character> hero);
    /// Binds position and kind and switches the slot's red dot.
    void SetPosition(std::int32_t position, std::int32_t kind);
    void SetCallback(Callback action) { callback = std::move(action); }
    /// The tap on the hero tile: the removal confirmation.
    void ExecuseTouchHero(const std::shared_ptr<M_Character>& hero);
    void OnClick();

    /// The cell's widget tree with every part bound (the template builder).
    static engine::GameObject* build();

protected:
    void Update() override;

private:
    /// Shows only the given parts.
    void showParts(bool plus, bool lock, bool unlock, bool tile, bool cooldown);
    void stopCountdown();
    void writeCountdown();

    std::shared_ptr<M_Character> shownHero_;
    std::int32_t shownSecond_ = -1;
};
