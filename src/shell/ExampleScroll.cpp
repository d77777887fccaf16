#include "shell/ExampleScroll.h"

#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/ui/RecyclingList.h"

void ExampleScroll::Start() {
    engine::RecyclingList* list = verticalScroll.get();
    if (!list) return;
    list->setSpacing(kSpacing);
    items.clear();
    for (int index = 0; index < kItemCount; ++index) items.push_back({index});
    list->setRowFactory([path = referenceObject](engine::Transform& content) {
        return engine::Instantiate(path, &content);
    });
    list->setItemCount(static_cast<int>(items.size()));
}
