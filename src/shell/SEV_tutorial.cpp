#include "shell/SEV_tutorial.h"

#include <cmath>
#include <vector>

#include "connection/PAD_Manager.h"
#include "connection/ServersManager.h"
#include "data/C_Util.h"
#include "data/QuickFunction.h"
#include "platform/anim/AnimationMethods.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Time.h"
#include "platform/media/AudioClip.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/C_Enum.h"
#include "shell/GameManager.h"
#include "shell/MusicManager.h"
#include "shell/SoundManagers.h"
#include "shell/TutorialManage.h"
#include "shell/UiBuild.h"

SEV_tutorial* SEV_tutorial::instance = nullptr;

namespace {

/// Byte offsets where each code point of a UTF-8 text starts, and its length at the end.
std::vector<std::size_t> codePointStarts(const std::string& text) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
    }
    starts.push_back(text.size());
    return starts;
}

bool packsAllPresent() {
    const PAD_Manager* packs = PAD_Manager::Instance;
    return !packs || packs->AlreadyDataAll;
}

void stopEffects() {
    if (SoundManagers* sounds = SoundManagers::Instance()) sounds->StopSound();
}

void saveStoryPage(std::int32_t page) {
    TutorialManage* tutorial = TutorialManage::instance;
    if (!tutorial) return;
    tutorial->curSEV = page;
    tutorial->UpdateStageTutorial();
}

}  // namespace

std::optional<float> SEV_tutorial::secondPartDelay(std::int32_t page) {
    switch (page) {
        case 8:
        case 11:
            return 6.5f;
        case 12:
            return 11.5f;
        case 13:
            return 6.0f;
        case 16:
            return 12.5f;
        default:
            return std::nullopt;
    }
}

std::string SEV_tutorial::fadeText(const std::string& text, std::size_t shown) {
    const std::vector<std::size_t> starts = codePointStarts(text);
    const std::size_t split = starts[std::min(shown, starts.size() - 1)];
    return std::string("<color=") + kOpaqueColour + ">" + text.substr(0, split) +
           "</color><color=" + kClearColour + ">" + text.substr(split) + "</color>";
}

// ---- Lifecycle --------------------------------------------------------------------------

void SEV_tutorial::Awake() {
    instance = this;
    ui_build::setShown(btnSkip, true);
    engine::registerAnimationMethod(*this, "resetText",
                                    [this](const engine::AnimationEventKey&) { resetText(); });
    engine::registerAnimationMethod(*this, "setSBG",
                                    [this](const engine::AnimationEventKey&) { setSBG(); });
    engine::registerAnimationMethod(*this, "showStory",
                                    [this](const engine::AnimationEventKey&) { showStory(); });
}

void SEV_tutorial::OnEnable() {
    if (MusicManager* music = MusicManager::Instance()) music->LoopMusicTrack(kStoryTrack);
    const TutorialManage* tutorial = TutorialManage::instance;
    const std::int32_t saved = tutorial ? tutorial->curSEV : kFirstPage;
    currentIndex = std::clamp(saved, kFirstPage, kLastPage);
    isFinalSEV = false;
    setSBG();
    StartCoroutine(later(this, kFirstShowSeconds, &SEV_tutorial::showStory));
    downloadWait_.kill();
    downloadWait_ = engine::scheduler().start(MEC_CheckDownload(this));
}

void SEV_tutorial::OnDisable() {
    downloadWait_.kill();
}

void SEV_tutorial::OnDestroy() {
    downloadWait_.kill();
    if (instance == this) instance = nullptr;
}

// ---- Pages ------------------------------------------------------------------------------

void SEV_tutorial::setSBG() {
    if (currentIndex == kLastPage) {
        ui_build::setShown(spine13, false);
        ui_build::setShown(spine14, true);
    } else if (currentIndex == kFirstAnimatedPage) {
        ui_build::setShown(spine13, true);
    } else {
        ui_build::trySprite(SBG, "Sprites/Tutorial/SEV/SBG" + std::to_string(currentIndex));
    }
}

void SEV_tutorial::showStory() {
    ui_build::setShown(prev, currentIndex > kFirstPage);
    ui_build::setShown(next, currentIndex < kLastPage);
    const std::string page = std::to_string(currentIndex);
    const bool twoParts = secondPartDelay(currentIndex).has_value();
    Fade(GameManager::Translate("SEV" + page + (twoParts ? "_a" : "")));
    if (twoParts) StartCoroutine(showSecondPart(this, *secondPartDelay(currentIndex)));

    const auto voice = QuickFunction::getSound("Sounds/Tutorials/VOV" + page);
    if (!voice || !voice->playable()) {
        // Without its voice line the page waits for the page buttons.
        C_Util::DebugLog(
            "story page " + page + ": voice line Sounds/Tutorials/VOV" + page + " is missing", 2);
        return;
    }
    if (SoundManagers* sounds = SoundManagers::Instance()) sounds->PlaySound(voice, 1.0f);
    StartCoroutine(later(this, voice->length() + kAfterVoiceSeconds, &SEV_tutorial::advancePage));
}

void SEV_tutorial::resetText() {
    StopAllCoroutines();
    ui_build::setText(story, "");
}

void SEV_tutorial::Fade(const std::string& text) {
    StartCoroutine(fadeIn(this, text));
}

engine::Routine SEV_tutorial::fadeIn(engine::ObjRef<SEV_tutorial> self, std::string text) {
    // Letter i shows i x kLetterSeconds after the start, whatever the frame times were.
    const std::size_t letters = codePointStarts(text).size() - 1;
    const float start = engine::Time::time();
    for (std::size_t shown = 0; shown <= letters; ++shown) {
        const float due = start + static_cast<float>(shown) * kLetterSeconds;
        if (engine::Time::time() < due) co_await engine::WaitForSeconds(due - engine::Time::time());
        SEV_tutorial* me = self.get();
        if (!me) co_return;
        ui_build::setText(me->story, fadeText(text, shown));
    }
}

engine::Routine SEV_tutorial::showSecondPart(engine::ObjRef<SEV_tutorial> self, float seconds) {
    co_await engine::WaitForSeconds(seconds);
    SEV_tutorial* me = self.get();
    if (!me) co_return;
    // The term follows the page at the time it fires.
    me->Fade(GameManager::Translate("SEV" + std::to_string(me->currentIndex) + "_b"));
}

engine::Routine SEV_tutorial::later(engine::ObjRef<SEV_tutorial> self, float seconds,
                                    void (SEV_tutorial::*action)()) {
    co_await engine::WaitForSeconds(seconds);
    if (SEV_tutorial* me = self.get()) (me->*action)();
}

void SEV_tutorial::changePage(std::int32_t page) {
    currentIndex = page;
    saveStoryPage(page);
    if (engine::ClipPlayer* player = transition.get()) player->play(kTransitionClip);
}

void SEV_tutorial::onNext() {
    if (currentIndex >= kLastPage) return;
    stopEffects();
    changePage(currentIndex + 1);
}

void SEV_tutorial::onPrev() {
    if (currentIndex <= kFirstPage) return;
    stopEffects();
    changePage(currentIndex - 1);
}

void SEV_tutorial::advancePage() {
    if (currentIndex < kLastPage) {
        changePage(currentIndex + 1);
        return;
    }
    finishStory();
    stopEffects();
    isFinalSEV = true;
    if (ServersManager::isBuildFull) {
        if (TutorialManage* tutorial = TutorialManage::instance) tutorial->showSEV(false);
    }
    // Otherwise the download wait closes the story once the packs are in.
}

void SEV_tutorial::finishStory() {
    TutorialManage* tutorial = TutorialManage::instance;
    if (tutorial) {
        tutorial->curSEV = 0;
        tutorial->curTUT = 1;
        tutorial->UpdateStageTutorial();
    }
    TutorialManage::UpdateListTutSuccessStatic(static_cast<std::int32_t>(C_Enum::TUTORIAL::SEV));
}

void SEV_tutorial::onSkip() {
    TutorialManage* tutorial = TutorialManage::instance;
    if (tutorial) {
        tutorial->curSEV = 0;
        tutorial->curTUT = 1;
        tutorial->UpdateStageTutorial();
    }
    stopEffects();
    if (tutorial) tutorial->onSkip();
    TutorialManage::UpdateListTutSuccessStatic(static_cast<std::int32_t>(C_Enum::TUTORIAL::SEV));
}

// ---- The download wait ------------------------------------------------------------------

void SEV_tutorial::UpdatePercent(float percent) {
    ui_build::setShown(boxDownload, true);
    ui_build::setShown(btnSkip, false);
    if (percent >= 1.0f) {
        ui_build::setShown(boxDownload, false);
        ui_build::setShown(btnSkip, true);
        percent = 1.0f;
    }
    if (engine::Image* bar = imgPercentDown.get()) bar->setFillAmount(percent);
    // A small margin keeps float noise (0.57f * 100 = 57.000004) from rounding a step up.
    const int whole = static_cast<int>(std::ceil(static_cast<double>(percent) * 100.0 - 1e-4));
    ui_build::setText(txtPercent, std::to_string(whole) + "%");
}

engine::Routine SEV_tutorial::MEC_CheckDownload(engine::ObjRef<SEV_tutorial> self) {
    while (true) {
        SEV_tutorial* me = self.get();
        if (!me) co_return;
        if (!me->isFinalSEV) {
            if (packsAllPresent()) {
                C_Util::DebugLog("Download PAD Complete", 0);
                ui_build::setShown(me->btnSkip, true);
                co_return;
            }
        } else {
            const PAD_Manager* packs = PAD_Manager::Instance;
            const float percent = packs ? packs->GetPercentDownload() : 1.0f;
            C_Util::DebugLog("Download PAD: " + std::to_string(percent), 0);
            me->UpdatePercent(percent);
            TutorialManage* tutorial = TutorialManage::instance;
            if (percent == 1.0f || packsAllPresent()) {
                C_Util::DebugLog(
                    percent == 1.0f ? "Download PAD Complete" : "Check Download PAD Complete", 0);
                if (tutorial) tutorial->showSEV(false);
                co_return;
            }
        }
        co_await engine::WaitForSeconds(kDownloadCheckSeconds);
    }
}
