#pragma once
// The target lists of the fade and colour channels: collecting the graphics of an element, and
// the two ways a channel writes its lists.
//   - walked: primary targets from index 0 up, stopping after the first unless `children`;
//     then, only `withText`, the texts the same way. Target i gets valueOf(its record). A
//     target without a record (its list grew during the play) fails the play.
//   - whole: every primary target, then every text when `withText`, all to one value.
// The write function decides what a missing target does. Main thread only.

#include <cstddef>
#include <stdexcept>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Transform.h"

class TweenTargets {
public:
    /// The components T on the element and on its active descendants, in tree order.
    template <class T>
    static std::vector<engine::ObjRef<T>> under(const engine::GameObject* element) {
        std::vector<engine::ObjRef<T>> found;
        if (element) collect(*element, found);
        return found;
    }

    template <class Primary, class Text, class Value, class ValueOf, class Write>
    static void walked(const std::vector<engine::ObjRef<Primary>>& primary,
                       const std::vector<Value>& primaryRecord,
                       const std::vector<engine::ObjRef<Text>>& texts,
                       const std::vector<Value>& textRecord, bool children, bool withText,
                       const ValueOf& valueOf, const Write& write) {
        walkList(primary, primaryRecord, children, valueOf, write);
        if (withText) walkList(texts, textRecord, children, valueOf, write);
    }

    template <class Primary, class Text, class Value, class Write>
    static void whole(const std::vector<engine::ObjRef<Primary>>& primary,
                      const std::vector<engine::ObjRef<Text>>& texts, bool withText,
                      const Value& value, const Write& write) {
        for (const auto& target : primary) write(target.get(), value);
        if (!withText) return;
        for (const auto& target : texts) write(target.get(), value);
    }

    /// One record a target, read by `read` (given the target, null when it is gone).
    template <class T, class Read>
    static auto record(const std::vector<engine::ObjRef<T>>& targets, const Read& read) {
        std::vector<decltype(read(static_cast<T*>(nullptr)))> values;
        values.reserve(targets.size());
        for (const auto& target : targets) values.push_back(read(target.get()));
        return values;
    }

private:
    template <class T>
    static void collect(const engine::GameObject& object, std::vector<engine::ObjRef<T>>& found) {
        std::vector<T*> own;
        object.getComponents<T>(own);
        found.insert(found.end(), own.begin(), own.end());
        for (const engine::Transform* child : object.transform()->children()) {
            const engine::GameObject* childObject = child->gameObject();
            if (childObject->activeSelf()) collect(*childObject, found);
        }
    }

    template <class T, class Value, class ValueOf, class Write>
    static void walkList(const std::vector<engine::ObjRef<T>>& targets,
                         const std::vector<Value>& records, bool children, const ValueOf& valueOf,
                         const Write& write) {
        for (std::size_t i = 0; i < targets.size(); ++i) {
            if (i >= records.size()) throw std::runtime_error("tween target without a record");
            write(targets[i].get(), valueOf(records[i]));
            if (!children) break;
        }
    }
};
