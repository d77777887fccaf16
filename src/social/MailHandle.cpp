/*
 * Sorts mail replies by command id and passes their outcome to the mail screen. The handlers check
 * the reply's code first; a list reply is then read into mail records, while the replies for one
 * mail settle the oldest request the screen still has pending. Reading errors are caught here and
 * logged, so they do not reach the caller of onMessage.
 */
#include "social/MailHandle.h"

#include <algorithm>
#include <string>

#include "connection/CmdDefine.h"
#include "connection/ErrorCode.h"
#include "data/ReplyLists.h"
#include "platform/core/Log.h"
#include "platform/net/ParamObject.h"
#include "shell/NotiManager.h"
#include "social/M_Mail.h"
#include "social/MailManager.h"

namespace {

// The same text as the badge key in MailManager.cpp; the two must stay equal, as both places set
// this badge.
constexpr const char* kCollectAllBadge = "mail#btn_collect_all";

/// Logs a non-zero "ec" with the error table's text; true when the reply succeeded.
bool succeeded(const engine::ParamObject& params) {
    const std::int16_t code = params.getShort("ec");
    if (code == 0) return true;
    const std::string key = std::to_string(code);
    engine::log::error("mail reply ", params.getInt(CmdDefine::CMDID), " failed with ", key, ": ",
                       ErrorCode::description(key).value_or("unknown code"));
    return false;
}

// Builds one mail from its element. It catches nothing itself: a ParamReadError goes up to
// readMailList and ends the whole list.
std::shared_ptr<M_Mail> readMail(const engine::ParamObject& element) {
    auto mail = std::make_shared<M_Mail>();
    mail->isRead = element.getBool("sread");
    mail->isRecive = element.getBool("srec");
    mail->id = element.getText("id");
    mail->title = element.getText("title");
    mail->Content = element.getText("content");
    // The reply gives an age in seconds, not a date, so expiry is worked out from this span and
    // the configured lifetime.
    mail->ServerTimeSended = TimeSpan::fromSeconds(element.getInt("time"));
    const engine::ParamArray& attachments = element.getArray("listI");
    for (std::size_t i = 0; i < attachments.size(); ++i) {
        const engine::ParamObject& attachment = attachments.getObject(i);
        const std::int32_t amount = attachment.getInt("amount");
        // A skipped attachment does not count for isHaveReward, so a mail with only zero amounts
        // is treated as one without rewards.
        if (amount <= 0) continue;
        M_ItemRes item;
        item.id = attachment.getText("idI");
        item.amount = amount;
        mail->listItem.push_back(std::move(item));
    }
    return mail;
}

}  // namespace

void MailHandle::onMessage(const engine::ParamObject& params) {
    try {
        switch (params.getInt(CmdDefine::CMDID)) {
            case CmdDefine::Read_Mail:
                handleReadOneMail(params);
                break;
            case CmdDefine::Mail_Collect_1:
                handleCollectOneMail(params);
                break;
            case CmdDefine::Mail_Collect_ALL:
                handleCollectAllMail(params);
                break;
            case CmdDefine::DELETE_ALL_MAIL:
                handleDeleteAllMail(params);
                break;
            case CmdDefine::GET_LIST_MAIL:
                handleGetListMail(params);
                break;
            case CmdDefine::Mail_Get_New:
                handleGetNewMail(params);
                break;
            default:
                break;
        }
    } catch (const engine::ParamReadError& error) {
        // Catches what the handlers read outside readMailList, such as a bad "ec", and drops that
        // reply.
        engine::log::error("mail reply: ", error.what());
    }
}

// An empty list and an unreadable one differ: the first gives an empty vector, the second nullopt.
std::optional<std::vector<std::shared_ptr<M_Mail>>> MailHandle::readMailList(
    const engine::ParamObject& params) {
    try {
        std::vector<std::shared_ptr<M_Mail>> mails;
        const engine::ParamArray& list = params.getArray("list");
        const std::size_t count = reply_lists::readCount(list.size(), "mail list");
        for (std::size_t i = 0; i < count; ++i) mails.push_back(readMail(list.getObject(i)));
        // Elements 1, 2, 3 of the reply become 3, 2, 1, and the screen lists them in that order.
        std::reverse(mails.begin(), mails.end());
        return mails;
    } catch (const engine::ParamReadError& error) {
        engine::log::error("mail list not shown: ", error.what());
        return std::nullopt;
    }
}

void MailHandle::handleGetListMail(const engine::ParamObject& params) {
    if (!succeeded(params)) return;
    const auto mails = readMailList(params);
    // After an unreadable list both the screen and the badge keep their last state.
    if (!mails) return;
    if (MailManager::Instance) MailManager::Instance->UpdateUI(*mails);
    const TimeSpan lifetime = M_Mail::configuredLifetime();
    // A mail past its lifetime does not light the badge, even if its attachments were not
    // collected.
    const bool waiting = std::any_of(mails->begin(), mails->end(), [lifetime](const auto& mail) {
        return mail->waitsToBeCollected(lifetime);
    });
    if (NotiManager::instance) NotiManager::instance->RecNoti(waiting, {kCollectAllBadge});
}

void MailHandle::handleReadOneMail(const engine::ParamObject& params) {
    // Checked before the screen test, so a failure is logged even when no screen exists.
    const bool ok = succeeded(params);
    if (!MailManager::Instance) return;
    if (ok)
        MailManager::Instance->handleReadMail();
    else
        MailManager::Instance->dropOldestPending(CmdDefine::Read_Mail);
}

void MailHandle::handleCollectOneMail(const engine::ParamObject& params) {
    // Same order and same pairing rule as for the read reply, on the queue of collect requests.
    const bool ok = succeeded(params);
    if (!MailManager::Instance) return;
    if (ok)
        MailManager::Instance->handleCollectMail();
    else
        MailManager::Instance->dropOldestPending(CmdDefine::Mail_Collect_1);
}

void MailHandle::handleCollectAllMail(const engine::ParamObject& params) {
    // No pending id to drop on failure, as this request names no single mail; succeeded stands
    // first so that the error is logged without a screen too.
    if (succeeded(params) && MailManager::Instance) MailManager::Instance->handleCollectAll();
}

void MailHandle::handleDeleteAllMail(const engine::ParamObject& params) {
    if (succeeded(params) && MailManager::Instance) MailManager::Instance->handleDeleteAll();
}

void MailHandle::handleGetNewMail(const engine::ParamObject& params) {
    // Called for its logging; the result is not needed.
    succeeded(params);
}
