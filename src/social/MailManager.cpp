/*
 * Runs the mail screen: a recycled list of mails, a reading view for one of them, and the buttons
 * that collect or delete all. Enabling the screen asks for the list, and UpdateUI stores the reply
 * twice: lstMail holds the whole reply, listed_ the unexpired mails that the rows show by index.
 * Both share the same mail records, so a change made through one is seen through the other. Read
 * and collect requests queue their mail ids, and the replies take them from the front, so requests
 * and replies must keep the same order. Update runs the clocks and removes mails as they expire.
 */
#include "social/MailManager.h"

#include <algorithm>

#include "connection/CmdDefine.h"
#include "data/JSonConvert.h"
#include "data/QuickFunction.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RecyclingList.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"
#include "shell/NotiManager.h"
#include "shell/SoundManagers.h"
#include "shell/UiBuild.h"
#include "shell/playerGUIPrf.h"
#include "shell/rewardPrf.h"
#include "social/M_Mail.h"
#include "social/MailPref_Script.h"
#include "social/MailSendUtil.h"

// Null until Awake and again after OnDestroy, so the reply handlers test it before each use.
MailManager* MailManager::Instance = nullptr;

namespace {

constexpr const char* kMailBadge = "mail";
// Must stay equal to the key in MailHandle.cpp, which sets the same badge from the list reply.
constexpr const char* kCollectAllBadge = "mail#btn_collect_all";
constexpr const char* kCollectSound = "Sounds/Misc_UI/Button/option2/replay";

/// Attachments by item id, amounts summed, in the order each id first occurs.
std::vector<M_ItemRes> mergedById(const std::vector<M_ItemRes>& items) {
    std::vector<M_ItemRes> merged;
    for (const M_ItemRes& item : items) {
        // Amounts 3 and 2 of one id end up as a single entry of 5, at the place where the id first
        // came.
        const auto same = std::find_if(merged.begin(), merged.end(),
                                       [&](const M_ItemRes& kept) { return kept.id == item.id; });
        if (same == merged.end())
            merged.push_back(item);
        else
            same->amount = same->amount + item.amount;
    }
    return merged;
}

void showNotice(std::string_view term) {
    if (GameManager::instance) GameManager::instance->showNoti(GameManager::Translate(term), true);
}

// The reply handlers get no mail id, so the front of the queue tells which mail a reply is about.
// An empty queue gives nothing and the caller stops there.
std::optional<std::string> takeOldest(std::deque<std::string>& pending) {
    if (pending.empty()) return std::nullopt;
    std::string id = std::move(pending.front());
    pending.pop_front();
    return id;
}

}  // namespace

// ---- Lifecycle --------------------------------------------------------------------------

void MailManager::Awake() {
    Instance = this;
    dicsMailConfig = JSonConvert::getMailConfig();
}

void MailManager::OnDestroy() {
    // Clears the pointer only if it is still this screen's, so destroying an old screen does not
    // unhook a newer one.
    if (Instance == this) Instance = nullptr;
}

void MailManager::OnEnable() {
    if (playerGUIPrf::instance) playerGUIPrf::instance->curPopup = kPopupId;
    // Reopening the screen starts at the list, even if it was closed while a mail was open.
    showList();
    QuickFunction::checkCall(this, &MailManager::requestList);
    scrollToTop();
}

void MailManager::OnDisable() {
    // Another popup may have put its own id here since; that one is left alone.
    if (playerGUIPrf::instance && playerGUIPrf::instance->curPopup == kPopupId)
        playerGUIPrf::instance->curPopup = -1;
}

void MailManager::requestList() {
    MailSendUtil::sendRequestGetListMail();
}

void MailManager::Close() {
    gameObject()->setActive(false);
}

// The list and the reading view exclude each other; openMail makes the opposite switch.
void MailManager::showList() {
    ui_build::setShown(MailBoxContent, false);
    ui_build::setShown(MailList, true);
}

void MailManager::scrollToTop() {
    if (engine::ScrollRect* scroll = listScroll.get()) scroll->setVerticalNormalizedPosition(1.0f);
}

// ---- The list ---------------------------------------------------------------------------

void MailManager::setRows(engine::RecyclingList& list) {
    rows_ = &list;
    // The callbacks hold this reference instead of a bare pointer, so a call after the screen is
    // destroyed finds null and does nothing.
    const engine::ObjRef<MailManager> self(this);
    list.setRowFactory([self](engine::Transform& parent) -> engine::GameObject* {
        const MailManager* screen = self.get();
        return screen ? engine::Instantiate(screen->MailPref, &parent) : nullptr;
    });
    list.setRowBinder([self](engine::GameObject& object, int index) {
        MailManager* screen = self.get();
        auto* row = object.getComponent<MailPref_Script>();
        // The index is checked against listed_, which shrinks when mails expire or are deleted; a
        // row outside it is left unbound.
        if (screen && row && index >= 0 && static_cast<std::size_t>(index) < screen->listed_.size())
            screen->bindRow(*row, static_cast<std::size_t>(index));
        // Run whether or not the row was bound, since the set of shown rows may have changed
        // either way.
        if (screen) screen->collectShownRows();
    });
    // The shown rows follow every move of the list at once, a scroll included.
    list.setRowHidden([self](engine::GameObject&, int) {
        if (MailManager* screen = self.get()) screen->collectShownRows();
    });
}

// Rows are reused for other mails, so binding sets the mail, the look and the action anew each
// time. markCollected comes after UpdateUI, on top of the look that call gives.
void MailManager::bindRow(MailPref_Script& row, std::size_t index) {
    const Listed& entry = listed_[index];
    row.mail = entry.mail;
    row.UpdateUI(entry.faded);
    if (entry.collected) row.markCollected();
    const engine::ObjRef<MailManager> self = this;
    // The action does not keep the mail alive by itself; once the mail is gone, a tap does
    // nothing.
    const std::weak_ptr<M_Mail> shown = entry.mail;
    row.action = [self, shown] {
        MailManager* screen = self.get();
        if (const auto opened = shown.lock(); screen && opened) screen->openMail(opened);
    };
}

void MailManager::showListed() {
    // Needed after any change in the length of listed_, because the rows address it by index.
    if (engine::RecyclingList* list = rows_.get())
        list->setItemCount(static_cast<int>(listed_.size()));
}

void MailManager::refreshRows() {
    // For changes inside entries, where the number of rows stays the same.
    if (engine::RecyclingList* list = rows_.get()) list->refresh();
}

void MailManager::collectShownRows() {
    listMailPrefScript.clear();  // keeps its capacity: no allocation once the rows are made
    const engine::RecyclingList* list = rows_.get();
    if (!list) return;
    // Slots come in no fixed item order. If they hold items 5, 3 and 4, the first pass finds the
    // range 3 to 5 and the second adds the rows as 3, 4, 5. With no item shown, first stays -1 and
    // the second pass does not run.
    int first = -1;
    int last = -1;
    for (int slot = 0; slot < list->rowCount(); ++slot) {
        const int item = list->rowItem(slot);
        // A negative item marks a slot that shows nothing.
        if (item < 0) continue;
        first = first < 0 ? item : std::min(first, item);
        last = std::max(last, item);
    }
    // A handful of rows: look each shown item's row up in turn.
    for (int item = first; item >= 0 && item <= last; ++item)
        for (int slot = 0; slot < list->rowCount(); ++slot) {
            if (list->rowItem(slot) != item) continue;
            engine::GameObject* object = list->row(slot);
            if (auto* row = object ? object->getComponent<MailPref_Script>() : nullptr)
                listMailPrefScript.emplace_back(row);
        }
}

// Null when the mail has expired, was deleted or is missing from the latest list. The pointer
// holds only until listed_ is next changed.
MailManager::Listed* MailManager::listedOf(const std::string& id) {
    const auto found = std::find_if(listed_.begin(), listed_.end(),
                                    [&id](const Listed& entry) { return entry.mail->id == id; });
    return found == listed_.end() ? nullptr : &*found;
}

void MailManager::markCollected(Listed& entry) const {
    // The mail record is shared with lstMail, so the badge checks see this change at once; the
    // other two flags belong to the row alone.
    entry.mail->isRecive = false;
    entry.faded = true;
    entry.collected = true;
}

void MailManager::UpdateUI(const std::vector<std::shared_ptr<M_Mail>>& mails) {
    // Keeps expired mails as well; they are filtered out for listed_ below.
    lstMail = mails;
    // Replies come in order: every request sent before this list has had its answer.
    pendingReads_.clear();
    pendingCollects_.clear();
    // Emptied before the early return, so an empty reply also takes the old rows away.
    listed_.clear();
    scrollToTop();
    showRows(!lstMail.empty());
    if (lstMail.empty()) {
        showListed();
        return;
    }
    const TimeSpan lifetime = M_Mail::configuredLifetime();
    for (const std::shared_ptr<M_Mail>& mail : lstMail) {
        mail->ExpritesDayConfig = lifetime;
        // A mail exactly as old as the lifetime already counts as expired.
        if (mail->pastLifetime(lifetime)) continue;
        MailPref_Script::startClock(*mail);
        // A mail starts faded when it is read and nothing waits in it. The collected mark starts
        // false, as only a collect reply in this session sets it.
        listed_.push_back({mail, !mail->isRecive && !mail->isRead, false});
    }
    showListed();
}

void MailManager::showRows(bool anyRow) {
    ui_build::setShown(NoticeEmpty, !anyRow);
    // With no rows there is nothing to collect or delete, so both buttons go dead along with the
    // empty notice.
    for (const auto* button : {&btnCollectAll, &btnDeleteAll})
        if (engine::Button* target = button->get()) target->setInteractable(anyRow);
}

void MailManager::Update() {
    if (listed_.empty()) return;
    const float seconds = engine::Time::deltaTime();
    bool expired = false;
    // countDown stands left of the ||, so each mail's clock still advances in this frame after one
    // has expired. With the operands swapped, the mails behind the first expired one would be
    // skipped.
    for (const Listed& entry : listed_)
        expired = !MailPref_Script::countDown(*entry.mail, seconds) || expired;
    if (expired) {
        // An expired mail leaves the list at once; it stays in lstMail until the next list.
        std::erase_if(listed_,
                      [](const Listed& entry) { return entry.mail->ExpritesDay.ticks <= 0; });
        // The erase shifts the indexes of later mails, so the list must be told the new count
        // before its rows are used again.
        showListed();
    }
    // Only the rows on screen have their texts rewritten; the clocks of the others ran above.
    for (const auto& shown : listMailPrefScript)
        if (MailPref_Script* row = shown.get()) row->refreshTimes();
}

// ---- The reading view -------------------------------------------------------------------

void MailManager::openMail(const std::shared_ptr<M_Mail>& mail) {
    cacheID = mail->id;
    // isRead is true while the mail is unread, so a mail already read sends no request.
    if (mail->isRead) {
        MailSendUtil::sendRequestReadOneMail(mail->id);
        // One id per request sent, in sending order; handleReadMail and dropOldestPending rely on
        // that.
        pendingReads_.push_back(mail->id);
    }
    ui_build::setShown(MailBoxContent, true);
    ui_build::setShown(MailList, false);
    writeReadingText(*mail);
    showAttachments(*mail);
    if (engine::Button* collect = BtnCollect.get()) {
        // Attachments already collected stay visible, but the button is dead; without attachments
        // it is hidden.
        collect->setInteractable(mail->isRecive);
        collect->gameObject()->setActive(mail->isHaveReward());
        // The one button serves whichever mail is open. Without this, a tap would also collect the
        // mails opened before.
        collect->onClick().removeAll();
        const engine::ObjRef<MailManager> self = this;
        // The id is copied, so the request still names the right mail if a new list replaces the
        // records meanwhile.
        collect->onClick().add([self, id = mail->id] {
            MailManager* screen = self.get();
            if (!screen) return;
            MailSendUtil::sendRequestCollectOneMail(id);
            screen->pendingCollects_.push_back(id);
            // Goes back to the list without waiting; the row changes and the reward appears when
            // the reply comes.
            screen->showList();
        });
    }
}

void MailManager::writeReadingText(M_Mail& mail) {
    // Title and body come back already escaped, so they can stand between the tags here.
    std::string text = "<align=center><size=34><color=#07F0DB>" + mail.TitleMail() + "</color>\n";
    text += "<align=right>" + mail.txtExpires() + "\n\n";
    text += "<align=left>" + mail.ContentMail() + "\n\n";
    // The sender does not pass through localised and has to be escaped here.
    text += "<align=right>" + engine::escapeRichText(mail.Sender) + "\n";
    ui_build::setText(textContent, std::move(text));
}

void MailManager::showAttachments(const M_Mail& mail) {
    // Cleared before the early return below, so a mail without items does not keep the icons of
    // the last one.
    if (engine::GameObject* icons = MailBoxItemContainer.get())
        QuickFunction::removeAllChildren(icons);
    const bool withItems = mail.isHaveReward();
    // The text area has two fixed heights, chosen by whether the item box shares the view.
    if (engine::RectTransform* area = scrollContentText.get())
        area->setSizeWithCurrentAnchors(engine::Axis::Vertical,
                                        withItems ? kTextHeightWithItems : kTextHeightWithoutItems);
    ui_build::setShown(BoxItem, withItems);
    engine::GameObject* icons = MailBoxItemContainer.get();
    if (!withItems || !icons) return;
    for (const M_ItemRes& item : mail.listItem) {
        engine::GameObject* made = engine::Instantiate(ItemMailInsidePref, icons->transform());
        auto* icon = made ? made->getComponent<rewardPrf>() : nullptr;
        if (!icon) continue;
        icon->UpdateUI(item);
        // The item is captured by copy, as the icon can outlive the mail list it came from.
        icon->onClickEvent = [item] {
            if (GameManager::instance) GameManager::instance->ShowItem_Info(item);
        };
    }
}

// ---- Replies ----------------------------------------------------------------------------

void MailManager::handleReadMail() {
    // The id is taken even if the mail has left the list, which keeps the queue in step with the
    // replies.
    const auto id = takeOldest(pendingReads_);
    if (!id) return;
    if (Listed* entry = listedOf(*id)) {
        // Turns unread into read; checkMailBadge below depends on this having been done.
        entry->mail->isRead = false;
        refreshRows();
    }
    checkMailBadge();
}

void MailManager::handleCollectMail() {
    const auto id = takeOldest(pendingCollects_);
    if (!id) return;
    if (Listed* entry = listedOf(*id)) {
        // Done before the badge calls, which look at isRecive. The entry stays valid through
        // refreshRows, as listed_ does not change length here.
        markCollected(*entry);
        refreshRows();
        if (GameManager::instance)
            GameManager::instance->showRewardPrf(entry->mail->listItem, nullptr, {}, true);
    }
    SoundManagers::Instance()->PlaySound(QuickFunction::getSound(kCollectSound), 1.0f);
    setCollectAllBadge();
    checkMailBadge();
}

// Called for refused requests: the mail itself stays as it was, and only its place in the queue is
// given up.
void MailManager::dropOldestPending(std::int32_t cmdid) {
    if (cmdid == CmdDefine::Read_Mail) takeOldest(pendingReads_);
    if (cmdid == CmdDefine::Mail_Collect_1) takeOldest(pendingCollects_);
}

void MailManager::handleCollectAll() {
    std::vector<M_ItemRes> gathered;
    for (Listed& entry : listed_) {
        // Mails already collected, or without anything waiting, must not add their items to the
        // reward popup.
        if (!entry.mail->isRecive) continue;
        markCollected(entry);
        // Two mails with 100 and 50 of the same item give two entries here, which mergedById joins
        // into one of 150 for the popup.
        gathered.insert(gathered.end(), entry.mail->listItem.begin(), entry.mail->listItem.end());
    }
    refreshRows();
    if (!gathered.empty() && GameManager::instance)
        GameManager::instance->showRewardPrf(mergedById(gathered), nullptr, {}, true);
    scrollToTop();
    // Set to false directly, since the loop has just cleared the waiting flag of each listed mail.
    if (NotiManager::instance) NotiManager::instance->RecNoti(false, {kCollectAllBadge});
    checkMailBadge();
}

void MailManager::handleDeleteAll() {
    const auto dealtWith = [](const M_Mail& mail) {
        // A mail with attachments goes once they are collected, even if it was never read; one
        // without goes once it is read.
        return mail.isHaveReward() ? !mail.isRecive : !mail.isRead;
    };
    std::erase_if(listed_, [&](const Listed& entry) { return dealtWith(*entry.mail); });
    // The same test on the full list keeps the two in agreement, so deleted mails no longer count
    // for the badges.
    std::erase_if(lstMail, [&](const auto& mail) { return dealtWith(*mail); });
    if (listed_.empty()) showRows(false);
    scrollToTop();
    // Comes after the erase, so the list takes the reduced count.
    showListed();
}

// ---- Buttons ----------------------------------------------------------------------------

void MailManager::onCollectAllClick() {
    if (listed_.empty()) return;
    const bool waiting = std::any_of(listed_.begin(), listed_.end(),
                                     [](const Listed& entry) { return entry.mail->isRecive; });
    // Nothing to collect is answered by a notice on the spot, without a request.
    if (!waiting) {
        showNotice("ERR_S1013");
        return;
    }
    MailSendUtil::sendRequestCollectAll();
}

void MailManager::onDeleteAllClick() {
    if (listed_.empty()) return;
    // One mail with nothing waiting is enough to go on to the question; if each still holds
    // something to collect, a notice is shown instead.
    const bool allWaiting = std::all_of(listed_.begin(), listed_.end(),
                                        [](const Listed& entry) { return entry.mail->isRecive; });
    if (allWaiting) {
        showNotice("ERR_S1012");
        return;
    }
    if (!GameManager::instance) return;
    // The answer may come after the screen is gone, so the callback looks the screen up again.
    const engine::ObjRef<MailManager> self = this;
    GameManager::instance->showNotiConfirm(GameManager::Translate("Mail_DeleteAll"), gameObject(),
                                           [self] {
                                               if (MailManager* screen = self.get())
                                                   screen->onConfirmDelleteAll();
                                           },
                                           GameManager::Translate("Yes"),
                                           GameManager::Translate("No"), {});
}

void MailManager::onConfirmDelleteAll() {
    // Only asks the server; the rows stay until handleDeleteAll gets the successful reply.
    MailSendUtil::sendRequestDeleteAllMail();
}

// ---- Badges -----------------------------------------------------------------------------

void MailManager::setCollectAllBadge() const {
    // An expired mail stays in lstMail until the next list, but it cannot be collected.
    const TimeSpan lifetime = M_Mail::configuredLifetime();
    // Works on lstMail, so the lifetime test is needed here to leave out the mails that listed_
    // has already dropped.
    const bool waiting = std::any_of(lstMail.begin(), lstMail.end(), [lifetime](const auto& mail) {
        return mail->waitsToBeCollected(lifetime);
    });
    if (NotiManager::instance) NotiManager::instance->RecNoti(waiting, {kCollectAllBadge});
}

void MailManager::checkMailBadge() const {
    // This only ever turns the badge off: one unread or uncollected mail leaves it as it is. An
    // empty list counts as all done.
    const bool allDone = std::all_of(lstMail.begin(), lstMail.end(), [](const auto& mail) {
        return !mail->isRecive && !mail->isRead;
    });
    if (allDone && NotiManager::instance) NotiManager::instance->RecNoti(false, {kMailBadge});
}
