#pragma once
// A row of the server-switch panel's group column: up to ten servers ("S11 - S20"). The
// row's object name is its group index; tapping it lists that range.

#include <cstdint>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class SvGroupPrf : public engine::Behaviour {
public:
    engine::ObjRef<engine::Text> GroupName;
    /// The row's sprite, normal and highlighted.
    std::string N;
    std::string HL;
    engine::ObjRef<engine::Image> background;
    engine::ObjRef<engine::GameObject> imgActived;
    std::int32_t begin = 0;
    std::int32_t finish = 0;

    /// The range first..last; highlighted when `highlighted` is this row's name.
    void setData(std::int32_t first, std::int32_t last, const std::string& highlighted);
    void onClick();
};
