#pragma once
// Requests of the extension "mail", one static method a command, sent through ServerRequests
// (the connection's rule: dropped while not connected and logged in).

#include <string>

class MailSendUtil {
public:
    static void sendRequestReadOneMail(const std::string& id);     // 40001
    static void sendRequestCollectOneMail(const std::string& id);  // 40002
    static void sendRequestCollectAll();                           // 40003
    static void sendRequestDeleteAllMail();                        // 40004
    static void sendRequestGetListMail();                          // 40008
};
