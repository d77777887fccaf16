#pragma once
// Replies of the extension "mail". A non-zero "ec" is only logged (no toast) and changes
// nothing on screen; success goes to the mail screen while it exists. The list reply also sets
// the collect-all badge, screen or not. Main thread only.

#include <memory>
#include <optional>
#include <vector>

namespace engine {
class ParamObject;
}
class M_Mail;

class MailHandle {
public:
    static void onMessage(const engine::ParamObject& params);

    /// The mails of a list reply, the reply's last element first; attachments of amount 0 or
    /// less are left out. A reply that does not read gives nothing (logged).
    static std::optional<std::vector<std::shared_ptr<M_Mail>>> readMailList(
        const engine::ParamObject& params);

private:
    static void handleGetListMail(const engine::ParamObject& params);
    static void handleReadOneMail(const engine::ParamObject& params);
    static void handleCollectOneMail(const engine::ParamObject& params);
    static void handleCollectAllMail(const engine::ParamObject& params);
    static void handleDeleteAllMail(const engine::ParamObject& params);
    static void handleGetNewMail(const engine::ParamObject& params);
};
