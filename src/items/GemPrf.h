#pragma once
// The gem tile: box and border by the gem kind's type, the icon of the gem at its level, and
// the stack's amount above 1. A stack of 0 or less removes its tile. Main thread only.

#include <cstdint>
#include <memory>

#include "data/M_GemCache.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Image;
class Template;
class Text;
}  // namespace engine
class C_Node;

class GemPrf : public engine::Behaviour {
public:
    engine::ObjRef<engine::GameObject> pickLayer;
    engine::ObjRef<engine::GameObject> blockLayer;
    engine::ObjRef<engine::GameObject> txtMaxLv;
    /// The tile's own object.
    engine::ObjRef<engine::GameObject> Gem;
    engine::ObjRef<engine::Image> gemBox;
    engine::ObjRef<engine::Image> gemIcon;
    engine::ObjRef<engine::Image> gemBorder;
    engine::ObjRef<engine::Text> amount;
    engine::ObjRef<engine::Text> PCount;
    /// Optional red dot.
    engine::ObjRef<C_Node> noti;
    std::shared_ptr<M_GemCache> m_Ngoc;
    std::int32_t pickCount = 0;

    /// Draws the stack; notiType is a C_Enum::NotiType (IVGem and BGGem bind the badge,
    /// Default binds none).
    void setData(std::shared_ptr<M_GemCache> gem, std::int32_t notiType);
    void setDim(bool dim);
    void setTxtMaxLv(bool show);

    /// The tile's widget tree with every field bound (the template builder).
    static engine::GameObject* build(const engine::Template& source);

protected:
    void Awake() override;

private:
    void bindBadge(const M_GemCache& gem, std::int32_t type, std::int32_t notiType);
};
