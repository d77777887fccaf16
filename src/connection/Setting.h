#pragma once
// The settings screen: four switches for the kinds of chat push notification, kept on the
// server (read with 1013 each time the screen is shown, one kind sent with 1010 per tap), and
// the music and sound sliders, kept on the device ("musicVolume" and "SoundVolume", 0 to 1,
// 0.5 when never stored). A slider movement is stored and saved at once and applied to the
// music player's mixer when there is a player. Main thread only.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class ParamObject;
class Slider;
}  // namespace engine
class Audio_Control;
class SwitchBtn;

class Setting : public engine::Behaviour {
public:
    /// The kinds of push notification; each kind's name is its key on the wire.
    enum class PushNoti : std::int32_t {
        globalChat = 0,
        privateMessage = 1,
        allianceChat = 2,
        chanelChat = 3
    };
    static constexpr std::array<std::string_view, 4> kPushNotiNames{"globalChat", "privateMessage",
                                                                    "allianceChat", "chanelChat"};
    static constexpr float kDefaultVolume = 0.5f;

    static Setting* instance;

    // The switches, in the order of the kinds.
    engine::ObjRef<SwitchBtn> globalSwitch;
    engine::ObjRef<SwitchBtn> pmSwitch;
    engine::ObjRef<SwitchBtn> allianceSwitch;
    engine::ObjRef<SwitchBtn> chanelSwitch;
    engine::ObjRef<engine::Slider> musicSld;
    engine::ObjRef<engine::Slider> SoundSld;
    /// Applies the slider levels to the music player's mixer.
    engine::ObjRef<Audio_Control> audioControl;
    /// The state and kind name sent last.
    bool state = false;
    std::string setName;

    /// The 1013 reply: its "push" object sets the four switches. A reply whose values do not
    /// read is logged and leaves every switch as it was.
    void setData(const engine::ParamObject& params);
    /// After a switch's tap (the switch flips first): sends that kind with the switch's state.
    /// Any other number sends the last kind and state again.
    void setNoti(std::int32_t kind);
    /// Store and save the slider's value, then pass it to audioControl: with a music player
    /// the music volume sets "Music" and "Ambient", the sound volume "Sound_Effect".
    void setMusicVolume(float volume);
    void setSoundVolume(float volume);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void requestSetting();
    SwitchBtn* switchOf(std::size_t kind) const;
};
