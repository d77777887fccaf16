#pragma once
// The story intro: illustrated pages 2 to 17, each with a narrated voice line and a text that
// fades in letter by letter, before the naming step of a new player. Every page change is
// saved as the tutorial's curSEV, so an interrupted story resumes at its page. At the end it
// waits for the asset packs, showing their progress, and closes once they are in.
//
// Part of the tutorial object; its page transition "SEVtransition" calls resetText, setSBG and
// showStory at its turning point. The delayed texts, letters and page advance are routines of
// this screen (resetText stops them); the download wait runs on the scheduler. Main thread.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Routine.h"

namespace engine {
class Button;
class ClipPlayer;
class Image;
class Text;
}  // namespace engine

class SEV_tutorial : public engine::Behaviour {
public:
    static constexpr std::int32_t kFirstPage = 2;
    static constexpr std::int32_t kLastPage = 17;
    /// Pages 16 and 17 show animated scenes instead of a background picture.
    static constexpr std::int32_t kFirstAnimatedPage = 16;
    static constexpr float kFirstShowSeconds = 1.5f;
    static constexpr float kLetterSeconds = 0.05f;
    /// The page advances this long after its voice line ended.
    static constexpr float kAfterVoiceSeconds = 3.0f;
    static constexpr float kDownloadCheckSeconds = 1.0f;
    static constexpr const char* kStoryTrack = "41";
    static constexpr const char* kTransitionClip = "SEVtransition";
    static constexpr const char* kOpaqueColour = "#270D01FF";
    static constexpr const char* kClearColour = "#270D0100";

    static SEV_tutorial* instance;

    engine::ObjRef<engine::Image> SBG;
    engine::ObjRef<engine::GameObject> spine13;
    engine::ObjRef<engine::GameObject> spine14;
    engine::ObjRef<engine::Text> story;
    engine::ObjRef<engine::Button> next;
    engine::ObjRef<engine::Button> prev;
    engine::ObjRef<engine::Button> btnSkip;
    engine::ObjRef<engine::ClipPlayer> transition;
    engine::ObjRef<engine::GameObject> boxDownload;
    engine::ObjRef<engine::Image> imgPercentDown;
    engine::ObjRef<engine::Text> txtPercent;

    std::int32_t currentIndex = kFirstPage;
    bool isFinalSEV = false;

    /// The seconds after which a two-part page shows its second text; none for other pages.
    static std::optional<float> secondPartDelay(std::int32_t page);
    /// The rich text of a fade-in with the first `shown` characters (code points) visible.
    static std::string fadeText(const std::string& text, std::size_t shown);

    /// Plays the current page: page buttons, voice line, text and the scheduled advance.
    void showStory();
    void setSBG();
    /// Stops every pending text, letter and advance and empties the text.
    void resetText();
    void Fade(const std::string& text);
    void onNext();
    void onPrev();
    void onSkip();
    /// The pack progress from 0 to 1; at 1 the download box goes and the skip comes back.
    void UpdatePercent(float percent);
    /// Once a second until the packs are in: shows the skip early, or closes the story.
    static engine::Routine MEC_CheckDownload(engine::ObjRef<SEV_tutorial> self);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void changePage(std::int32_t page);
    void advancePage();
    /// The story is over: saved, SEV marked finished.
    void finishStory();
    static engine::Routine later(engine::ObjRef<SEV_tutorial> self, float seconds,
                                 void (SEV_tutorial::*action)());
    static engine::Routine fadeIn(engine::ObjRef<SEV_tutorial> self, std::string text);
    static engine::Routine showSecondPart(engine::ObjRef<SEV_tutorial> self, float seconds);

    engine::RoutineHandle downloadWait_;
};
