#include "shell/ExampleScroll.h"

#include <string>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/ui/RecyclingList.h"

void ExampleScroll::Start() {
    engine::RecyclingList* list = verticalScroll.get();
    if (!list) return;
    list->setSpacing(kSpacing);
    items.clear();
    for (int index = 0; index < kItemCount; ++index) {
        M_SmartItem row;
        row.idx = index;
        items.push_back(std::move(row));
    }
    list->setRowFactory([path = referenceObject](engine::Transform& content) {
        return engine::Instantiate(path, &content);
    });
    // A row shows its item by its name: the demo has nothing more to draw.
    const engine::ObjRef<ExampleScroll> self(this);
    list->setRowBinder([self](engine::GameObject& row, int index) {
        const ExampleScroll* demo = self.get();
        if (demo && index >= 0 && index < static_cast<int>(demo->items.size()))
            row.setName(std::to_string(demo->items[static_cast<std::size_t>(index)].idx));
    });
    list->setItemCount(static_cast<int>(items.size()));
}
