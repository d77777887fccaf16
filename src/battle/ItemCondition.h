#pragma once
// One win-condition row: the condition's text with its met mark, as a toggle the player
// cannot change (dialog rows) or as an image (result-screen rows). Main thread only.

#include "battle/M_Condition.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Image;
class Template;
class Text;
class Toggle;
}  // namespace engine

class ItemCondition : public engine::Behaviour {
public:
    engine::ObjRef<engine::Toggle> nodeCheck;
    engine::ObjRef<engine::Text> txtCondition;
    engine::ObjRef<engine::Image> imgCheck;

    /// Dialog form: the toggle shows whether the condition was met and takes no taps.
    void SetDataText(const M_Condition& condition);
    /// Result-screen form: the met image shows only for a met condition.
    void SetDataText_SR(const M_Condition& condition);

    /// The row's widget tree with every field bound (the template builder).
    static engine::GameObject* build(const engine::Template& source);
};
