#include "connection/Setting.h"

#include "connection/SwitchBtn.h"
#include "connection/UserSendUtil.h"
#include "data/QuickFunction.h"
#include "platform/core/Log.h"
#include "platform/net/ParamObject.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Slider.h"
#include "shell/Audio_Control.h"

Setting* Setting::instance = nullptr;

namespace {

constexpr const char* kMusicKey = "musicVolume";
constexpr const char* kSoundKey = "SoundVolume";

void showStored(const engine::ObjRef<engine::Slider>& slider, const char* key) {
    if (engine::Slider* shown = slider.get())
        shown->setValueWithoutNotify(engine::PlayerPrefs::GetFloat(key, Setting::kDefaultVolume));
}

}  // namespace

void Setting::Awake() {
    instance = this;
}

void Setting::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void Setting::OnEnable() {
    QuickFunction::checkCall(this, &Setting::requestSetting);
    showStored(musicSld, kMusicKey);
    showStored(SoundSld, kSoundKey);
}

void Setting::requestSetting() {
    UserSendUtil::RequestsGetSetting();
}

SwitchBtn* Setting::switchOf(std::size_t kind) const {
    const std::array<const engine::ObjRef<SwitchBtn>*, 4> switches{&globalSwitch, &pmSwitch,
                                                                   &allianceSwitch, &chanelSwitch};
    return kind < switches.size() ? switches[kind]->get() : nullptr;
}

void Setting::setData(const engine::ParamObject& params) {
    std::array<bool, kPushNotiNames.size()> states{};
    try {
        const engine::ParamObject& push = params.getObject("push");
        for (std::size_t kind = 0; kind < states.size(); ++kind)
            states[kind] = push.getBool(kPushNotiNames[kind]);
    } catch (const engine::ParamReadError& error) {
        // Read whole before any switch moves, so a bad reply leaves the screen as it was.
        engine::log::error("settings reply: ", error.what());
        return;
    }
    for (std::size_t kind = 0; kind < states.size(); ++kind)
        if (SwitchBtn* shown = switchOf(kind)) shown->setState(states[kind]);
}

void Setting::setNoti(std::int32_t kind) {
    if (kind >= 0 && static_cast<std::size_t>(kind) < kPushNotiNames.size()) {
        const SwitchBtn* tapped = switchOf(static_cast<std::size_t>(kind));
        DATA_FAIL_IF_VOID(!tapped, "settings: no switch bound for kind ", kind);
        setName = kPushNotiNames[static_cast<std::size_t>(kind)];
        state = tapped->getState();
    }
    // Nothing chosen yet: a request with an empty kind name would mean nothing to the server.
    if (setName.empty()) return;
    UserSendUtil::RequestsPushNotification(setName, state);
}

void Setting::setMusicVolume(float volume) {
    engine::PlayerPrefs::SetFloat(kMusicKey, volume);
    engine::PlayerPrefs::Save();
    if (Audio_Control* control = audioControl.get()) control->SetMusic(volume);
}

void Setting::setSoundVolume(float volume) {
    engine::PlayerPrefs::SetFloat(kSoundKey, volume);
    engine::PlayerPrefs::Save();
    if (Audio_Control* control = audioControl.get()) control->SetSoundEffect(volume);
}
