#pragma once
// The mail screen: the list of mails with collect-all and delete-all, and the reading view of
// one mail with its attachments and collect button. The listed mails, their clocks and their
// looks live in the screen; a few recycled MailPref_Script rows show the ones in view. It
// asks for the list each time it is shown and reacts to the mail replies (MailHandle). While
// shown it is the header's open popup (1), so a re-login asks for the list again.
//
// The read and collect replies carry only "ec": the ids sent are kept per command in order
// and each reply applies to the oldest (one connection answers in order). Main thread only.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "data/OrderedDict.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Button;
class RecyclingList;
class RectTransform;
class ScrollRect;
class Template;
class Text;
class Transform;
}  // namespace engine
class M_Mail;
class MailPref_Script;

class MailManager : public engine::Behaviour {
public:
    /// The header's popup number of this screen.
    static constexpr std::int32_t kPopupId = 1;
    static constexpr float kTextHeightWithItems = 420.0f;
    static constexpr float kTextHeightWithoutItems = 600.0f;

    static MailManager* Instance;

    engine::ObjRef<engine::GameObject> MailListContainer;
    const engine::Template* MailPref = nullptr;
    engine::ObjRef<engine::GameObject> MailList;
    engine::ObjRef<engine::GameObject> MailBoxContent;
    engine::ObjRef<engine::Text> textContent;
    engine::ObjRef<engine::RectTransform> scrollContentText;
    engine::ObjRef<engine::GameObject> BoxItem;
    engine::ObjRef<engine::GameObject> MailBoxItemContainer;
    const engine::Template* ItemMailInsidePref = nullptr;
    engine::ObjRef<engine::Button> BtnCollect;
    engine::ObjRef<engine::GameObject> NoticeEmpty;
    engine::ObjRef<engine::Button> btnCollectAll;
    engine::ObjRef<engine::Button> btnDeleteAll;
    engine::ObjRef<engine::ScrollRect> listScroll;
    std::vector<std::shared_ptr<M_Mail>> lstMail;
    OrderedDict<std::string, std::string> dicsMailConfig;
    /// The rows in view, in display order (a scroll is followed at the next frame).
    std::vector<engine::ObjRef<MailPref_Script>> listMailPrefScript;
    /// The id of the mail last opened in the reading view.
    std::string cacheID;

    /// Shows a received list (the replies' order reversed already), replacing the rows.
    void UpdateUI(const std::vector<std::shared_ptr<M_Mail>>& mails);
    /// Opens a mail in the reading view; an unread one is marked read on the server.
    void openMail(const std::shared_ptr<M_Mail>& mail);
    /// The oldest pending 40001 succeeded: its row loses the unread mark.
    void handleReadMail();
    /// The oldest pending 40002 succeeded: its row is collected and its attachments shown.
    void handleCollectMail();
    void handleCollectAll();
    void handleDeleteAll();
    /// A failed read or collect reply: its request leaves the queue.
    void dropOldestPending(std::int32_t cmdid);

    void onCollectAllClick();
    void onDeleteAllClick();
    /// Sends 40004 without asking.
    void onConfirmDelleteAll();
    /// Back from the reading view to the list.
    void showList();
    /// Hides the screen.
    void Close();

    /// The mails with a row, in display order (the rest of `lstMail` has run out of time).
    std::size_t listedCount() const { return listed_.size(); }
    const M_Mail& listedMail(std::size_t index) const { return *listed_[index].mail; }

    /// The ids of sent 40001 / 40002 requests that wait for their reply, oldest first.
    const std::deque<std::string>& pendingReads() const { return pendingReads_; }
    const std::deque<std::string>& pendingCollects() const { return pendingCollects_; }

    /// The row and reading-view icon templates.
    static void registerTemplates();
    /// The screen's widget tree under `parent`, hidden (the templates registered first).
    static MailManager* create(engine::Transform* parent);
    /// Gives the list its recycling rows (the row template, once).
    void setRows(engine::RecyclingList& list);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Listed {
        std::shared_ptr<M_Mail> mail;
        /// The row's half opacity: read with nothing to collect when listed, or collected here.
        bool faded = false;
        /// Collected in this list: the collected look (no unread mark) whatever the flags say.
        bool collected = false;
    };
    void requestList();
    void showRows(bool anyRow);
    void bindRow(MailPref_Script& row, std::size_t index);
    /// Shows the listed mails again from the first row in view.
    void showListed();
    /// Binds the rows in view again (a mail's look changed).
    void refreshRows();
    /// Collects the rows in view into `listMailPrefScript`.
    void collectShownRows();
    Listed* listedOf(const std::string& id);
    void markCollected(Listed& entry) const;
    void scrollToTop();
    void writeReadingText(M_Mail& mail);
    void showAttachments(const M_Mail& mail);
    void setCollectAllBadge() const;
    void checkMailBadge() const;

    std::deque<std::string> pendingReads_;
    std::deque<std::string> pendingCollects_;
    std::vector<Listed> listed_;
    engine::ObjRef<engine::RecyclingList> rows_;
};
