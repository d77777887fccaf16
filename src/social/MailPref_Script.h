#pragma once
// One row of the mail list: the two-state envelope, the title, the attachment icons, the time
// left and the age, and the unread mark. A tap runs `action`. The row shows its mail's state;
// the mail's clocks are counted by the list, in view or not. The time texts are written only
// when the minute they show changes, so a frame that changes nothing allocates nothing.
// Main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Image;
class Template;
class Text;
}  // namespace engine
class M_Mail;

class MailPref_Script : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "Prefabs/MailPref";
    /// The attachment icon template of the rows, and its size.
    static constexpr const char* kIconTemplate = "Prefabs/ItemMailPref";
    static constexpr float kIconSide = 52.0f;

    /// The row's root object, faded as a whole.
    engine::ObjRef<engine::GameObject> root;
    /// First: attachments waiting; second: otherwise.
    std::array<engine::ObjRef<engine::Image>, 2> mailAvatar;
    engine::ObjRef<engine::Text> txtTitleMail;
    engine::ObjRef<engine::Text> txtExpiresDay;
    engine::ObjRef<engine::Text> txtServerTimeSended;
    engine::ObjRef<engine::GameObject> ItemContainer;
    const engine::Template* Itempref = nullptr;
    /// The unread mark.
    engine::ObjRef<engine::GameObject> warningIcon;
    std::shared_ptr<M_Mail> mail;
    std::function<void()> action;

    /// Fills the row from its mail, at half opacity when `faded` (a recycled row drops its
    /// former mail's look).
    void UpdateUI(bool faded);
    /// Writes the time texts whose shown minute changed.
    void refreshTimes();
    /// The attachments are collected: the second envelope, no unread mark, half opacity.
    void markCollected();
    void hideUnreadMark();
    void OnClick();

    /// Sets a mail's time left from its lifetime and age.
    static void startClock(M_Mail& mail);
    /// Counts the frame's time on a mail; false once its time left has run out.
    static bool countDown(M_Mail& mail, float seconds);

    static engine::GameObject* build(const engine::Template&);

private:
    void fade();

    std::int64_t shownExpiryMinute_ = -1;
    std::int64_t shownAgeMinute_ = -1;
};
