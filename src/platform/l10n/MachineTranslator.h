#pragma once
// Stand-in for a machine-translation service. A request completes asynchronously: its
// completion runs from pump(), which the main loop calls once a frame, never inside
// request(). The translation is the phrase table's entry for (target language, text) when
// there is one, else the text unchanged. Main thread only.

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class MachineTranslator {
public:
    /// translation is meaningful when error is empty; error is a developer text.
    using Completion =
        std::function<void(const std::string& translation, const std::string& error)>;

    /// sourceCode empty means "detect"; targetCode must name a language ("en", "vi", ...).
    void request(std::string text, std::string sourceCode, std::string targetCode, Completion done);

    /// Runs the completions of the requests made before this call, in request order. Requests
    /// made from inside a completion wait for the next pump.
    void pump();

    /// Test and content control: what `text` translates to in `targetCode`.
    void addPhrase(std::string targetCode, std::string text, std::string translation);

    std::size_t pendingCount() const { return pending_.size(); }

private:
    struct Request {
        std::string text;
        std::string targetCode;
        Completion done;
    };

    std::vector<Request> pending_;
    std::vector<Request> draining_;
    std::map<std::pair<std::string, std::string>, std::string> phrases_;
};

}  // namespace engine
