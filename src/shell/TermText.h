#pragma once
// A caption given as a localisation term: the text widget on the same object shows the term's
// text in the current language (GameManager::Translate), now and again after every language
// change (refreshAll, which the client runs when its localisation changes). Code that later
// shows another caption on the widget goes through show() again, or clear() before a text that
// is no term; a plain setText alone would be replaced at the next change. Main thread only.

#include <string>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Text;
}

class TermText : public engine::Behaviour {
public:
    /// Makes `term` the caption of `text` (adding the component to its object when it has
    /// none) and shows it. A null or destroyed text does nothing.
    static void show(engine::Text* text, std::string_view term);
    static void show(const engine::ObjRef<engine::Text>& text, std::string_view term);
    /// The caption of `text` is no term any more: language changes leave it as it is.
    static void clear(const engine::ObjRef<engine::Text>& text);
    /// Every caption, on active and inactive objects, shows its term again.
    static void refreshAll();

    const std::string& term() const { return term_; }

private:
    void apply() const;

    std::string term_;
};
