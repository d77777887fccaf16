/*
 * Binds a mail to a row and draws its state. UpdateUI redraws everything and resets the remembered
 * minutes, after which refreshTimes rewrites a time text only when its whole minute differs.
 * startClock and countDown are static and touch only the mail, so time passes for mails that have
 * no row. build creates the widgets and stores them in the fields that the other methods write to.
 */
#include "social/MailPref_Script.h"

#include "data/QuickFunction.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/GUIAnim_Event.h"
#include "shell/UiBuild.h"
#include "shell/rewardPrf.h"
#include "social/M_Mail.h"

namespace {

constexpr float kFadedOpacity = 0.5f;

// Cuts off the seconds: 119 seconds give 1 and 59 give 0.
std::int64_t wholeMinutes(TimeSpan span) {
    return span.ticks / TimeSpan::kTicksPerMinute;
}

}  // namespace

// `mail` has to be set before the call; without one the row keeps its old look.
void MailPref_Script::UpdateUI(bool faded) {
    if (!mail) return;
    GUIAnim_Event::Fade_To(root.get(), 1.0f);  // before the icons, which keep their own look
    if (engine::GameObject* icons = ItemContainer.get()) {
        // A recycled row still holds the icons of its former mail.
        QuickFunction::removeAllChildren(icons);
        for (const M_ItemRes& item : mail->listItem) {
            engine::GameObject* made = engine::Instantiate(Itempref, icons->transform());
            auto* icon = made ? made->getComponent<rewardPrf>() : nullptr;
            // A failed copy, or one without rewardPrf, costs only that icon; the loop goes on with
            // the next item.
            if (!icon) continue;
            icon->UpdateUI(item);
            if (auto* pressed = made->getComponent<engine::Button>())
                pressed->setInteractable(false);
        }
    }
    // Goes against the name: the unread mark is shown while isRead is true. In the same way
    // isRecive is true while attachments wait, and markCollected sets it to false.
    ui_build::setShown(warningIcon, mail->isRead);
    ui_build::setShown(mailAvatar[0], mail->isRecive);
    ui_build::setShown(mailAvatar[1], !mail->isRecive);
    if (faded) fade();
    ui_build::setText(txtTitleMail, mail->TitleMail());
    // Forgets the former mail's minutes, so both texts are written even if the new mail happens to
    // show the same ones.
    shownExpiryMinute_ = -1;
    shownAgeMinute_ = -1;
    refreshTimes();
}

// A lifetime of 7 days and an age of 2 leave 5. An age beyond the lifetime gives a negative rest,
// which the first countDown reports as run out.
void MailPref_Script::startClock(M_Mail& mail) {
    mail.ExpritesDay.ticks = mail.ExpritesDayConfig.ticks - mail.ServerTimeSended.ticks;
}

// With 10 seconds left, a frame of 0.5 leaves 9.5 and returns true. With 0.3 left the same frame
// returns false, and the age is not advanced. Later calls return false at the first check and
// change nothing.
bool MailPref_Script::countDown(M_Mail& mail, float seconds) {
    const std::int64_t ticks = TimeSpan::fromSeconds(seconds).ticks;
    if (mail.ExpritesDay.ticks <= 0) return false;
    mail.ExpritesDay.ticks -= ticks;
    if (mail.ExpritesDay.ticks <= 0) return false;
    // An age of zero or less is not counted up.
    if (mail.ServerTimeSended.ticks > 0) mail.ServerTimeSended.ticks += ticks;
    return true;
}

// Compares numbers first and builds a string only on a change: an age of 125 seconds counts as
// minute 2, and its text is next written at 180.
void MailPref_Script::refreshTimes() {
    if (!mail) return;
    const std::int64_t expiry = wholeMinutes(mail->ExpritesDay);
    if (expiry != shownExpiryMinute_) {
        shownExpiryMinute_ = expiry;
        ui_build::setText(txtExpiresDay, mail->txtExpires());
    }
    const std::int64_t age = wholeMinutes(mail->ServerTimeSended);
    if (age != shownAgeMinute_) {
        shownAgeMinute_ = age;
        ui_build::setText(txtServerTimeSended, mail->txtServerTimeSend());
    }
}

void MailPref_Script::hideUnreadMark() {
    ui_build::setShown(warningIcon, false);
}

// Changes the mail too, so a later UpdateUI picks the second envelope again. isRead stays as it
// was: the mark is hidden on this row only until the next UpdateUI.
void MailPref_Script::markCollected() {
    if (mail) mail->isRecive = false;
    hideUnreadMark();
    ui_build::setShown(mailAvatar[0], false);
    ui_build::setShown(mailAvatar[1], true);
    fade();
}

void MailPref_Script::fade() {
    GUIAnim_Event::Fade_To(root.get(), kFadedOpacity);
}

void MailPref_Script::OnClick() {
    // Calling an empty std::function would throw.
    if (action) action();
}

engine::GameObject* MailPref_Script::build(const engine::Template&) {
    using ui_build::at;
    engine::GameObject* object = ui_build::sizedRoot("MailPref", {940.0f, 96.0f});
    object->addComponent<engine::Image>()->setColor({0.22f, 0.24f, 0.34f, 1.0f});
    auto* row = object->addComponent<MailPref_Script>();
    row->root = object;
    const engine::ObjRef<MailPref_Script> self = row;
    object->addComponent<engine::Button>()->onClick().add([self] {
        if (MailPref_Script* tapped = self.get()) tapped->OnClick();
    });
    engine::Transform* parent = object->transform();
    const engine::Vec2 left{0.0f, 0.5f};
    // Both envelopes take the same place, since exactly one of them is shown at a time.
    row->mailAvatar[0] = ui_build::panel(parent, "MailWaiting", at(left, {52, 0}, {64, 64}),
                                         {0.95f, 0.75f, 0.2f, 1.0f});
    row->mailAvatar[1] = ui_build::panel(parent, "MailOpened", at(left, {52, 0}, {64, 64}),
                                         {0.55f, 0.55f, 0.6f, 1.0f});
    row->txtTitleMail =
        ui_build::label(parent, "Title", at({0.0f, 1.0f}, {330, -26}, {420, 40}), 24);
    row->txtTitleMail->setAlignment(engine::TextAnchor::MiddleLeft);
    engine::GameObject* icons =
        ui_build::child(parent, "ItemContainer", at({0.0f, 0.0f}, {330, 32}, {420, kIconSide}));
    // Seven icons of 52 with gaps of 6 take 400 of the 420 pixels.
    auto* line = icons->addComponent<engine::HorizontalLayoutGroup>();
    line->setSpacing(6.0f);
    line->setChildControlWidth(false);
    line->setChildForceExpandWidth(false);
    row->ItemContainer = icons;
    row->Itempref = engine::Templates::find(kIconTemplate);
    row->txtExpiresDay =
        ui_build::label(parent, "ExpiresDay", at({1.0f, 1.0f}, {-140, -30}, {260, 36}), 20);
    row->txtServerTimeSended =
        ui_build::label(parent, "ServerTimeSended", at({1.0f, 0.0f}, {-140, 30}, {260, 36}), 18);
    row->warningIcon = ui_build::panel(parent, "Unread", at({0.0f, 1.0f}, {10, -10}, {18, 18}),
                                       {0.9f, 0.15f, 0.15f, 1.0f})
                           ->gameObject();
    return object;
}
