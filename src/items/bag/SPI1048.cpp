#include "items/bag/SPI1048.h"

#include "data/QuickFunction.h"
#include "items/ItemSpecial.h"
#include "items/bag/ItemSPIChooseHero.h"
#include "platform/core/Templates.h"
#include "platform/ui/ScrollRect.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"

void SPI1048::OnEnable() {
    if (GameManager::instance) m_listFratInSPI = GameManager::instance->listFratInSPI;
}

void SPI1048::SetDataDialog(const M_ItemSpecial& chest) {
    QuickFunction::removeAllChildren(BoxFragment.get());
    QuickFunction::removeAllChildren(NodeContentChoose.get());
    if (engine::GameObject* holder = BoxFragment.get()) {
        engine::GameObject* tile = engine::Instantiate(itemFragment, holder->transform());
        if (auto* drawn = tile ? tile->getComponent<ItemSpecial>() : nullptr) {
            drawn->SetDataItem(chest, false);
            drawn->ShowAmount(false);
        }
    }
    if (engine::GameObject* rows = NodeContentChoose.get()) {
        for (std::size_t position = 0; position < m_listFratInSPI.size(); ++position) {
            engine::GameObject* made = engine::Instantiate(itemSpiChooseHero, rows->transform());
            auto* row = made ? made->getComponent<ItemSPIChooseHero>() : nullptr;
            if (!row) continue;
            row->SetParent(gameObject());
            row->SetDataItem(m_listFratInSPI[position], static_cast<std::int32_t>(position));
            row->SetSpecialItem(chest);
        }
    }
    if (engine::ScrollRect* list = scrollHero.get()) list->setVerticalNormalizedPosition(1.0f);
}

void SPI1048::CloseBox() {
    gameObject()->setActive(false);
}

SPI1048* SPI1048::create(engine::Transform* parent) {
    using ui_build::at;
    using ui_build::centred;
    engine::GameObject* root = ui_build::child(parent, "SPI1048");
    root->setActive(false);
    auto* dialog = root->addComponent<SPI1048>();
    ui_build::panel(root->transform(), "Dimmer", {}, {0.0f, 0.0f, 0.0f, 0.6f});
    engine::Transform* box = ui_build::panel(root->transform(), "Panel", centred({760.0f, 600.0f}),
                                             {0.18f, 0.17f, 0.25f, 1.0f})
                                 ->transform();
    dialog->BoxFragment =
        ui_build::child(box, "BoxFragment", at({0.5f, 1.0f}, {0.0f, -100.0f}, {150.0f, 150.0f}));
    dialog->txtDesc =
        ui_build::label(box, "txtDesc", at({0.5f, 1.0f}, {0.0f, -200.0f}, {600.0f, 36.0f}), 22);
    dialog->txtDesc->setText(GameManager::Translate("Choose a hero"));
    engine::ScrollRect* list = ui_build::scrollList(
        box, "scrollHero", {{0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, -110.0f}, {-40.0f, -260.0f}});
    dialog->scrollHero = list;
    dialog->NodeContentChoose = ui_build::contentOf(*list);
    const auto close =
        ui_build::button(box, "BtnClose", at({1.0f, 1.0f}, {-40.0f, -40.0f}, {56.0f, 56.0f}));
    close.text->setText("X");
    const engine::ObjRef<SPI1048> self = dialog;
    close.button->onClick().add([self] {
        if (SPI1048* shown = self.get()) shown->CloseBox();
    });
    return dialog;
}
