/*
 * Turns the attributes of an item and its socketed gem into text lines, and puts such lines on
 * screen as rows under a node. The two halves are separate: one builds strings from the data
 * without touching a widget, the other takes finished strings, clears the node and makes a row for
 * each. Callers can therefore show lines they composed themselves, such as those of a lone gem.
 */
#include "items/equipment/AttrLines.h"

#include <algorithm>
#include <map>

#include "data/QuickFunction.h"
#include "heroes/ItemAttribute.h"
#include "heroes/M_Attribute.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "platform/ui/Text.h"

namespace attr_lines {

namespace {

std::string label(std::int32_t id) {
    // The name comes from a throwaway attribute, so its value of 0 has no meaning.
    return M_Attribute{id, 0.0f}.NameAttr();
}

}  // namespace

std::string gemLine(std::int32_t id, float value) {
    return label(id) + " : <color=#FFFF00>+" + QuickFunction::checkAttribute(id, value) +
           "</color>";
}

std::vector<std::string> texts(const M_ItemCache& item, const M_GemCache* gem) {
    const std::vector<M_Attribute> own = item.getListAtrr();
    std::map<std::int32_t, float> fromGem;
    std::vector<M_Attribute> gemOrder;
    if (gem) {
        gemOrder = gem->getListAttr();
        for (const M_Attribute& attribute : gemOrder) fromGem[attribute.attr] += attribute.param;
    }
    std::vector<std::string> lines;
    lines.reserve(own.size() + gemOrder.size());
    for (const M_Attribute& attribute : own) {
        const auto added = fromGem.find(attribute.attr);
        const float value = attribute.param + (added == fromGem.end() ? 0.0f : added->second);
        lines.push_back(label(attribute.attr) + " : " +
                        QuickFunction::checkAttribute(attribute.attr, value));
    }
    for (const M_Attribute& attribute : gemOrder) {
        const bool itemHasIt = std::any_of(own.begin(), own.end(), [&](const M_Attribute& mine) {
            return mine.attr == attribute.attr;
        });
        if (!itemHasIt) lines.push_back(gemLine(attribute.attr, attribute.param));
    }
    return lines;
}

void clear(const engine::ObjRef<engine::GameObject>& node) {
    engine::GameObject* parent = node.get();
    if (!parent) return;
    for (engine::Transform* line : parent->transform()->children())
        engine::Destroy(line->gameObject());
}

void show(const engine::ObjRef<engine::GameObject>& node, const std::string& prefab,
          const std::vector<std::string>& lines) {
    // The old rows go first, so an empty list simply leaves the node empty.
    clear(node);
    engine::GameObject* parent = node.get();
    if (!parent) return;
    for (const std::string& text : lines) {
        engine::GameObject* made = engine::Instantiate(prefab, parent->transform());
        auto* line = made ? made->getComponent<ItemAttribute>() : nullptr;
        if (!line) continue;
        if (engine::Text* shown = line->nameAttr.get()) shown->setText(text);
    }
}

}  // namespace attr_lines
