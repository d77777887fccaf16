#include "items/GemPrf.h"

#include <string>

#include "data/CacheManager.h"
#include "items/M_Ngoc.h"
#include "items/PickCount.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "shell/C_Enum.h"
#include "shell/C_Node.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"

namespace {

/// The type of the gem kind; 0 (logged) for a kind the table does not hold.
std::int32_t gemType(const std::string& id) {
    const auto* kind = GameManager::instance ? GameManager::instance->stoneDics.find(id) : nullptr;
    DATA_FAIL_IF(!kind || !*kind, 0, "gem tile: unknown gem kind ", id);
    return (*kind)->type;
}

}  // namespace

void GemPrf::Awake() {
    Gem = gameObject();
}

void GemPrf::setData(std::shared_ptr<M_GemCache> gem, std::int32_t notiType) {
    DATA_FAIL_IF_VOID(!gem, "gem tile given no gem");
    const std::int32_t type = gemType(gem->id);
    bindBadge(*gem, type, notiType);
    drawGem(gem->id, type, gem->level);
    const std::int64_t count = gem->amount;
    m_Ngoc = std::move(gem);
    if (count <= 0) {
        engine::Destroy(gameObject());
        return;
    }
    ui_build::setShown(amount, count > 1);
    if (count > 1) ui_build::setText(amount, std::to_string(count));
}

void GemPrf::setNewGemPreivew(const std::shared_ptr<M_GemCache>& gem) {
    DATA_FAIL_IF_VOID(!gem, "gem preview given no gem");
    drawGem(gem->id, gemType(gem->id), gem->level + 1);
}

void GemPrf::drawGem(const std::string& id, std::int32_t type, std::int32_t level) {
    ui_build::trySprite(gemBox, "Sprites/Ngoc/BG/BG_GEM_" + std::to_string(type));
    if (ui_build::trySpriteWithId(gemIcon, "Sprites/Ngoc/gems", id + "_" + std::to_string(level)))
        gemIcon->setNativeSize();
    ui_build::trySprite(gemBorder, "Sprites/Ngoc/border/br_gem_" + std::to_string(type));
}

void GemPrf::onTouch() {
    if (!m_Ngoc) return;
    if (clearChoice) clearChoice();
    pickCount = kFusionCount;
    ui_build::setShown(pickLayer, true);
    const bool enough = m_Ngoc->amount >= kFusionCount;
    ui_build::setText(PCount, enough ? pick_count::text(kFusionCount, m_Ngoc->amount)
                                     : pick_count::text(static_cast<std::int32_t>(m_Ngoc->amount),
                                                        m_Ngoc->amount));
    if (enough && chooseStack) chooseStack(*this);
}

void GemPrf::unPickBtn() {
    pickCount = 0;
    ui_build::setShown(pickLayer, false);
    if (m_Ngoc) ui_build::setText(PCount, pick_count::text(0, m_Ngoc->amount));
}

void GemPrf::checkCount() {
    if (!m_Ngoc) return;
    auto fused = std::make_shared<M_GemCache>();
    fused->hash = m_Ngoc->hash;
    if (m_Ngoc->amount <= kFusionCount) {
        fused->amount = m_Ngoc->amount;
        CacheManager::Gems.Remove(fused);
        engine::Destroy(gameObject());
        return;
    }
    fused->amount = kFusionCount;
    CacheManager::Gems.Remove(fused);
    unPickBtn();
    ui_build::setShown(amount, m_Ngoc->amount > 1);
    ui_build::setText(amount, std::to_string(m_Ngoc->amount));
}

void GemPrf::bindBadge(const M_GemCache& gem, std::int32_t type, std::int32_t notiType) {
    C_Node* badge = noti.get();
    if (!badge) return;
    switch (static_cast<C_Enum::NotiType>(notiType)) {
        case C_Enum::NotiType::IVGem:
            badge->Init("inventory_gem#" + gem.hash, "inventory_gem", false);
            break;
        case C_Enum::NotiType::BGGem:
            badge->Init("blacksmith#gem#item_" + std::to_string(gem.level + 10 * type),
                        "blacksmith#gem", false);
            break;
        default:
            break;
    }
}

void GemPrf::setDim(bool dim) {
    ui_build::setShown(blockLayer, dim);
}

void GemPrf::setTxtMaxLv(bool show) {
    ui_build::setShown(txtMaxLv, show);
}

engine::GameObject* GemPrf::build(const engine::Template&) {
    using ui_build::widget;
    engine::GameObject* root = ui_build::sizedRoot("GemPrf", {164.0f, 164.0f});
    auto* tile = root->addComponent<GemPrf>();
    engine::Transform* at = root->transform();
    tile->gemBox = widget<engine::Image>(at, "gemBox");
    tile->gemIcon = widget<engine::Image>(at, "gemIcon", ui_build::centred({96.0f, 96.0f}));
    tile->gemBorder = widget<engine::Image>(at, "gemBorder");
    tile->amount = ui_build::label(at, "amount",
                                   {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 20.0f}, {0.0f, 36.0f}}, 22);
    engine::GameObject* pick = ui_build::child(at, "pickLayer");
    tile->PCount = ui_build::label(pick->transform(), "PCount", {}, 24);
    pick->setActive(false);
    tile->pickLayer = pick;
    engine::GameObject* block =
        ui_build::panel(at, "blockLayer", {}, {0.0f, 0.0f, 0.0f, 0.5f})->gameObject();
    block->setActive(false);
    tile->blockLayer = block;
    engine::GameObject* maxLevel =
        ui_build::label(at, "txtMaxLv", {{0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, -20.0f}, {0.0f, 30.0f}},
                        20)
            ->gameObject();
    maxLevel->setActive(false);
    tile->txtMaxLv = maxLevel;
    return root;
}
