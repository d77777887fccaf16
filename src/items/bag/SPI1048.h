#pragma once
// The hero-choice chest dialog: the chest's tile and one row per hero fragment the chest
// offers (GameManager::listFratInSPI); choosing a row uses the chest for that fragment.
// Main thread only.

#include <string>
#include <vector>

#include "data/M_ItemRes.h"
#include "items/M_ItemSpecial.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class ScrollRect;
class Text;
class Transform;
}  // namespace engine

class SPI1048 : public engine::Behaviour {
public:
    std::string itemFragment = "Prefabs/ItemSpecial";
    engine::ObjRef<engine::GameObject> BoxFragment;
    std::string itemSpiChooseHero = "Prefabs/ItemSPIChooseHero";
    engine::ObjRef<engine::GameObject> NodeContentChoose;
    engine::ObjRef<engine::Text> txtDesc;
    engine::ObjRef<engine::ScrollRect> scrollHero;
    std::vector<M_ItemRes> m_listFratInSPI;

    /// The chest tile without its amount, then one row per offer in order, scrolled to top.
    void SetDataDialog(const M_ItemSpecial& chest);
    void CloseBox();

    /// The dialog's widget tree under `parent`, inactive, every field bound.
    static SPI1048* create(engine::Transform* parent);

protected:
    void OnEnable() override;
};
