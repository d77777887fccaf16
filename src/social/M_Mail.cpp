/*
 * Turns a mail's raw texts and time spans into what the player reads. A raw text is split at its
 * bars, its first part picks the term and the others fill the term's marks.
 */
#include "social/M_Mail.h"

#include "data/JSonConvert.h"
#include "data/Placeholders.h"
#include "platform/ui/RichText.h"
#include "shell/GameManager.h"

namespace {

constexpr std::string_view kTermPrefix = "Mail_";

// "Gift|5||x" gives "Gift", "5", "" and "x". An empty text still gives one empty part, so front()
// and size() - 1 in localised hold.
std::vector<std::string_view> splitAtBars(std::string_view raw) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t bar = raw.find('|', start);
        parts.push_back(raw.substr(start, bar == std::string_view::npos ? bar : bar - start));
        if (bar == std::string_view::npos) return parts;
        start = bar + 1;
    }
}

}  // namespace

std::string M_Mail::localised(std::string_view raw, std::string& kept) {
    const std::vector<std::string_view> parts = splitAtBars(raw);
    const auto term = GameManager::FindTerm(std::string(kTermPrefix) + std::string(parts.front()));
    if (!term || term->empty()) return engine::escapeRichText(raw);
    std::vector<std::string> values;
    values.reserve(parts.size() - 1);
    for (std::size_t i = 1; i < parts.size(); ++i)
        values.push_back(engine::escapeRichText(parts[i]));
    const std::vector<std::string> marks = Placeholders::findNumberMarks(*term);
    // More values than marks would lose some of them, so the raw text is shown instead; fewer
    // values pass on to fill.
    if (values.size() > marks.size()) return engine::escapeRichText(raw);
    // Written on this path alone: the escaped fallbacks return without touching kept.
    kept = Placeholders::fill(*term, marks, values);
    return kept;
}

std::string M_Mail::TitleMail() {
    return localised(title, titleMail);
}

std::string M_Mail::ContentMail() {
    return localised(Content, contentMail);
}

std::string M_Mail::spanText(TimeSpan span) {
    // The largest unit wins and the rest is dropped: 1 day and 5 hours reads "1 Days".
    if (span.days() >= 1) return std::to_string(span.days()) + " Days";
    if (span.hours() >= 1) return std::to_string(span.hours()) + " Hours";
    if (span.minutes() >= 1) return std::to_string(span.minutes()) + " Minutes";
    return {};
}

std::string M_Mail::txtExpires() const {
    return GameManager::Translate("LB_Expires") + " " + spanText(ExpritesDay);
}

std::string M_Mail::txtServerTimeSend() const {
    std::string text = spanText(ServerTimeSended);
    if (!text.empty()) text += " Ago";
    return text;
}

TimeSpan M_Mail::configuredLifetime() {
    return TimeSpan::fromParts(JSonConvert::getMailExprite(), 0, 0, 0);
}
