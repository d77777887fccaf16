#include "platform/l10n/MachineTranslator.h"

#include "platform/core/Log.h"

namespace engine {

void MachineTranslator::request(std::string text,
                                std::string /*sourceCode: detection is not modelled*/,
                                std::string targetCode, Completion done) {
    pending_.push_back({std::move(text), std::move(targetCode), std::move(done)});
}

void MachineTranslator::pump() {
    draining_.clear();
    std::swap(draining_, pending_);
    for (Request& request : draining_) {
        if (!request.done) continue;
        if (request.targetCode.empty()) {
            request.done({}, "no target language");
            continue;
        }
        const auto phrase = phrases_.find({request.targetCode, request.text});
        request.done(phrase != phrases_.end() ? phrase->second : request.text, {});
    }
    draining_.clear();
}

void MachineTranslator::addPhrase(std::string targetCode, std::string text,
                                  std::string translation) {
    phrases_[{std::move(targetCode), std::move(text)}] = std::move(translation);
}

}  // namespace engine
