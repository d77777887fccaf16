#pragma once
// What a kingdom box and an element box of the tavern's change popups share: the owning
// tavern, the period's countdown (counted down each frame, rewritten only when the shown
// second changes), the name, the icon with its grey material, and the change button with its
// diamond cost. Main thread only.

#include <cstdint>
#include <string>

#include "data/OrderedDict.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class TavernScene;

class SummonChoiceBox : public engine::Behaviour {
public:
    static constexpr const char* kGreyMaterial = "grey";
    static constexpr const char* kCountdownPattern = "HH:mm:ss";

    engine::ObjRef<TavernScene> tavernScene;
    double timeLeft = -1.0;  // seconds left of the current period; -1 when not counting
    engine::ObjRef<engine::Image> Icon;
    engine::ObjRef<engine::Text> timeSt;
    engine::ObjRef<engine::Button> btn;
    engine::ObjRef<engine::Text> btnTxt;
    std::string grey = kGreyMaterial;

    /// The name drawn in the current colour or in white.
    void showName(bool current);
    /// The change button shown with the cost, and the countdown hidden.
    void offerChange();
    /// The countdown shown with `timeLeft`, and the change button hidden.
    void showCountdown();
    void setGrey(bool greyed);
    /// The current choice: lit, its name coloured and its countdown running; any other:
    /// greyed with the change offered.
    void showAsCurrent(bool current);

protected:
    void Update() override;
    /// The change cost by currency (the last entry's amount is shown).
    virtual const OrderedDict<std::string, std::int32_t>* cost() const = 0;
    virtual engine::Text* nameText() const = 0;

private:
    void writeTime();
    std::int64_t shownSecond_ = -1;
};
