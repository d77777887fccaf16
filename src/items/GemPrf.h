#pragma once
// The gem tile: box and border by the gem kind's type, the icon of the gem at its level, and
// the stack's amount above 1. A stack of 0 or less removes its tile. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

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
    /// Gems one fusion takes.
    static constexpr std::int32_t kFusionCount = 3;
    /// The gem works' side of a tap on a tile: drop the current choice; take this stack.
    static inline std::function<void()> clearChoice;
    static inline std::function<void(GemPrf&)> chooseStack;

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
    /// The gem one level up: box and border of its type, no amount.
    void setNewGemPreivew(const std::shared_ptr<M_GemCache>& gem);
    void setDim(bool dim);
    void setTxtMaxLv(bool show);

    // The gem works' picks.
    /// Chooses the stack: three picked when it holds three or more (chooseStack runs).
    void onTouch();
    void unPickBtn();
    /// The fusion was sent: three gems leave the stack in CacheManager::Gems, or the whole
    /// stack (and this tile) when it held three or fewer.
    void checkCount();

    /// The tile's widget tree with every field bound (the template builder).
    static engine::GameObject* build(const engine::Template& source);

protected:
    void Awake() override;

private:
    void drawGem(const std::string& id, std::int32_t type, std::int32_t level);
    void bindBadge(const M_GemCache& gem, std::int32_t type, std::int32_t notiType);
};
