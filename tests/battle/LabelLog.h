#pragma once
// Every label a fighter's bar panel has shown, in creation order: labels leave on their own
// after their second of game time, and those that have left still count. It sits on the
// panel's label parent and looks each frame and whenever asked.

#include <algorithm>
#include <string>
#include <vector>

#include "battle/C_UIHero.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Transform.h"
#include "platform/ui/Text.h"

namespace battle_test {

class LabelLog : public engine::Behaviour {
public:
    struct Shown {
        std::string kind;  // the label's template path
        std::string text;  // "" for a label that shows a picture
    };

    const std::vector<Shown>& shown() {
        record();
        return shown_;
    }

    /// The log on `panel`'s label parent, added on first use.
    static LabelLog& of(C_UIHero& panel) {
        engine::GameObject* parent = panel.texts->gameObject();
        auto* log = parent->getComponent<LabelLog>();
        return log ? *log : *parent->addComponent<LabelLog>();
    }

protected:
    void LateUpdate() override { record(); }

private:
    void record() {
        for (engine::Transform* child : transform()->children()) {
            engine::GameObject* label = child->gameObject();
            // A label that has left stays a child until the end of its frame.
            if (!engine::ObjRef<engine::GameObject>(label).get()) continue;
            if (std::find_if(seen_.begin(), seen_.end(), [label](const auto& ref) {
                    return ref.get() == label;
                }) != seen_.end())
                continue;
            seen_.emplace_back(label);
            const auto* text = label->getComponent<engine::Text>();
            shown_.push_back({label->name(), text ? text->text() : ""});
        }
    }
    std::vector<engine::ObjRef<engine::GameObject>> seen_;
    std::vector<Shown> shown_;
};

}  // namespace battle_test
