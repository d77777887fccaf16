#include "connection/M_User.h"

#include "connection/ConnectionHooks.h"
#include "connection/UserSendUtil.h"
#include "platform/core/Log.h"
#include "platform/net/ParamObject.h"
#include "platform/storage/PlayerPrefs.h"
#include "shell/GameManager.h"

M_User::M_User(const engine::ParamObject& data)
    : uId(data.getLong("uId")),
      uName(data.getText("dName")),
      dName(data.getText("dName")),
      avaId(data.getText("aid")),
      tk(data.getText("tk")),
      language(data.getText("language")),
      stage(data.getText("stage")),
      account_id(data.getText("account_id")),
      level(data.getInt("level")),
      vip(data.getInt("honor")),
      cp(data.getInt("cp")),
      frameId(data.getInt("avatar_frame")),
      sid(data.getInt("sid")),
      afkTime(static_cast<float>(data.getInt("afk_time"))),
      first_server(data.getBool("first_server")),
      linked(data.getIntArray("linked")) {
    if (data.containsKey("stage_v2")) listTutSuccess = data.getIntArray("stage_v2");
}

void M_User::ApplyLoginSettings() const {
    if (first_server) engine::PlayerPrefs::SetString("first_server", std::to_string(sid));
    if (!language.empty()) {
        if (ConnectionHooks::applyLanguage) ConnectionHooks::applyLanguage(language, false);
        engine::PlayerPrefs::SetString("language", language);
        return;
    }
    const std::string deviceLanguage =
        ConnectionHooks::currentLanguageName ? ConnectionHooks::currentLanguageName() : "";
    const std::string code =
        GameManager::instance ? GameManager::instance->GetLanguageCode(deviceLanguage) : "en";
    UserSendUtil::RequestsUpdateLanguage(code);
    if (ConnectionHooks::applyLanguage) ConnectionHooks::applyLanguage(code, true);
    engine::PlayerPrefs::SetString("language", code);
}
