#include "modes/C_LstItemReward.h"

#include "platform/core/Templates.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/ScrollRect.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"
#include "shell/rewardPrf.h"

namespace {

void fillRow(engine::GameObject& row, const std::string& itemPrefab,
             const std::vector<M_ItemRes>& rewards) {
    const auto children = row.transform()->children();
    const std::vector<engine::Transform*> cells(children.begin(), children.end());
    std::size_t index = 0;
    for (const M_ItemRes& reward : rewards) {
        engine::GameObject* cell = index < cells.size()
                                       ? cells[index]->gameObject()
                                       : engine::Instantiate(itemPrefab, row.transform());
        ++index;
        auto* icon = cell ? cell->getComponent<rewardPrf>() : nullptr;
        if (!icon) continue;
        cell->setActive(true);
        icon->UpdateUI(reward);
        icon->SetCallback([](const M_ItemRes& item) {
            if (GameManager::instance) GameManager::instance->ShowItem_Info(item);
        });
    }
    for (; index < cells.size(); ++index) cells[index]->gameObject()->setActive(false);
}

}  // namespace

engine::Routine C_LstItemReward::_set(std::vector<M_ItemRes> rewards) {
    engine::GameObject* row = content.get();
    if (!row) co_return;
    fillRow(*row, itemPrefab, rewards);
    co_await engine::NextFrame();
    if (engine::ScrollRect* view = scroll.get()) view->setNormalizedPosition({0.0f, 1.0f});
}

void C_LstItemReward::OnEnable() {
    if (engine::ScrollRect* view = scroll.get()) view->setHorizontalNormalizedPosition(0.0f);
}

engine::GameObject* C_LstItemReward::build(const engine::Template&) {
    engine::GameObject* root = ui_build::sizedRoot("LstItemReward", {620.0f, 130.0f});
    auto* list = root->addComponent<C_LstItemReward>();
    engine::GameObject* row = ui_build::child(root->transform(), "content");
    auto* layout = row->addComponent<engine::HorizontalLayoutGroup>();
    layout->setSpacing(10.0f);
    layout->setChildAlignment(engine::TextAnchor::MiddleLeft);
    auto* view = root->addComponent<engine::ScrollRect>();
    view->setContent(static_cast<engine::RectTransform*>(row->transform()));
    view->setVertical(false);
    list->content = row;
    list->scroll = view;
    return root;
}
