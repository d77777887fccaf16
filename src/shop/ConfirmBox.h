#pragma once
// The tavern's confirm box for paid changes: the question with its price, the diamonds the
// player holds, and a confirm button whose one action is set by each form. Showing and hiding
// the box is the tavern's business. Main thread only.

#include <functional>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Button;
class Template;
class Text;
}  // namespace engine
class ElementBox;
class KingdomBox;
struct M_CelestialBeast;

class ConfirmBox : public engine::Behaviour {
public:
    /// The diamonds currency.
    static constexpr const char* kDiamonds = "MON1000";

    engine::ObjRef<engine::Text> content;
    engine::ObjRef<engine::Text> quantity;
    engine::ObjRef<engine::Button> confirmBtn;

    /// Change the summon element to the box's element, at its diamond price.
    void setChangeElementData(ElementBox& box);
    /// Change the summon kingdom to the box's kingdom, at its diamond price.
    void setChangeKingdomData(KingdomBox& box);
    /// Choose the beast at its first selection cost. A beast without a selection cost is bad
    /// data: logged, and the box is left as it was.
    void setSelectCelestialBeast(const M_CelestialBeast& beast);

    /// The box's widget tree with every field bound (the template builder).
    static engine::GameObject* build(const engine::Template& source);

private:
    void fill(std::string message, std::function<void()> onConfirm);
};
