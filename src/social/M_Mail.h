#pragma once
// One mail of the mail list. Its title and body arrive as "Key|value|value": the key names the
// term "Mail_" + key whose "[n]" placeholders take the values by position. The localised texts
// are rich text with the values escaped, so a mail's own text never acts as markup.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/M_ItemRes.h"
#include "data/TimeSpan.h"

class M_Mail {
public:
    /// The lifetime of a mail, from the configuration (set when the list is shown).
    TimeSpan ExpritesDayConfig;
    std::string Titleconfig;
    std::string Sender = "Admin";
    std::string id;
    std::string time;
    /// Raw "Key|value|..." texts from the server.
    std::string title;
    std::string Content;
    /// True while the mail is unread.
    bool isRead = false;
    /// True while the attachments wait to be collected.
    bool isRecive = false;
    /// Age since sending; counts up while shown.
    TimeSpan ServerTimeSended;
    /// Time left before the mail expires; counts down while shown.
    TimeSpan ExpritesDay;
    std::string contentMail;
    std::string titleMail;
    /// Attachments with a positive amount, in reply order.
    std::vector<M_ItemRes> listItem;

    bool isHaveReward() const { return !listItem.empty(); }

    /// The lifetime the configuration gives every mail.
    static TimeSpan configuredLifetime();
    /// Aged past the lifetime: never listed, so nothing of it can be opened or collected.
    bool pastLifetime(TimeSpan lifetime) const {
        return lifetime.ticks - ServerTimeSended.ticks <= 0;
    }
    /// Attachments the player can still collect: they wait and the mail is still listed.
    bool waitsToBeCollected(TimeSpan lifetime) const { return isRecive && !pastLifetime(lifetime); }

    /// The localised title / body (kept in titleMail / contentMail); the raw text, escaped,
    /// when its term has no text or it carries more values than the term has placeholders.
    std::string TitleMail();
    std::string ContentMail();

    /// "LB_Expires", a blank and the span text of ExpritesDay.
    std::string txtExpires() const;
    /// The span text of ServerTimeSended + " Ago"; empty below one minute.
    std::string txtServerTimeSend() const;

    /// "N Days", else "N Hours", else "N Minutes" by the largest whole unit; empty below a
    /// minute.
    static std::string spanText(TimeSpan span);
    /// The localised form of one raw "Key|value|..." text, as TitleMail describes.
    static std::string localised(std::string_view raw, std::string& kept);
};
