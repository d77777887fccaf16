#include "shell/PlayVideo.h"

#include <cmath>
#include <exception>
#include <stdexcept>

#include "data/CacheManager.h"
#include "data/QuickFunction.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Transform.h"
#include "platform/media/MediaContent.h"
#include "platform/media/VideoPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "shell/GameManager.h"

PlayVideo* PlayVideo::instance = nullptr;

namespace {

constexpr const char* kIsPlayKey = "isPlay";

void setShown(const engine::ObjRef<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* target = object.get()) target->setActive(shown);
}

/// The url of a caster's video; the name must be one plain file name.
std::string videoUrl(std::string_view videoFile) {
    const auto path = QuickFunction::pathWithId("Videos", videoFile);
    if (!path) throw std::runtime_error("no usable video name \"" + std::string(videoFile) + "\"");
    // A video without a file of its own is known by the content folder's manifest.
    return QuickFunction::getVideo(*path).value_or(
        (engine::media::contentFolder() / (*path + ".mp4")).string());
}

}  // namespace

void PlayVideo::Awake() {
    if (!instance) instance = this;
    videoPlayer = gameObject()->getComponent<engine::VideoPlayer>();
}

void PlayVideo::OnEnable() {
    isPlay = CacheManager::Get<bool>(kIsPlayKey, true);
    showIcon();
}

void PlayVideo::OnDestroy() {
    detachNotifications();
    // The battle view going away mid-video must not leave every routine paused.
    if (!isEndVideo) {
        isEndVideo = true;
        engine::scheduler().resumeAll();
    }
    if (instance == this) instance = nullptr;
}

void PlayVideo::showIcon() {
    if (engine::Image* icon = iconPlayVideo.get())
        icon->setSprite(isPlay ? iconEnVideo : iconDisVideo);
}

void PlayVideo::OnOffVideo() {
    isPlay = !isPlay;
    CacheManager::Set<bool>(kIsPlayKey, isPlay);
    showIcon();
}

void PlayVideo::Play(std::string_view videoFile, bool right, AfterVideo caster) {
    if (!isEndVideo) {
        // One video at a time; the caster's skill must not wait for a video it never gets.
        engine::log::warn("skill video ", videoFile, " refused: another video is in progress");
        startAfterVideo(caster);
        return;
    }
    engine::scheduler().pauseAll();
    magic = std::move(caster);
    isRight = right;
    engine::log::info("Prepare Video");
    isEndVideo = false;
    try {
        engine::VideoPlayer* player = videoPlayer.get();
        if (!player) throw std::runtime_error("no video player");
        player->setUrl(videoUrl(videoFile));
        const engine::ObjRef<PlayVideo> self(this);
        preparedListener_ = player->prepareCompleted.add([self](engine::VideoPlayer&) {
            if (PlayVideo* shown = self.get()) shown->onPrepared();
        });
        errorListener_ =
            player->errorReceived.add([self](engine::VideoPlayer&, const std::string& message) {
                engine::log::error("skill video: ", message);
                if (PlayVideo* shown = self.get()) shown->EndVideo();
            });
        player->prepare();
    } catch (const std::exception& failure) {
        engine::log::error("Lỗi Prepare Video: ", failure.what());
        EndVideo();
    }
}

void PlayVideo::onPrepared() {
    engine::VideoPlayer* player = videoPlayer.get();
    try {
        if (!player) throw std::runtime_error("no video player");
        player->prepareCompleted.remove(preparedListener_);
        preparedListener_ = 0;
        engine::log::info("Prepare Completed");
        if (player->canSetPlaybackSpeed() && GameManager::instance)
            player->setPlaybackSpeed(GameManager::instance->myTimeScale);
        engine::Transform* shape = player->transform();
        engine::Vec3 scale = shape->localScale();
        scale.x = isRight ? -std::fabs(scale.x) : std::fabs(scale.x);
        shape->setLocalScale(scale);
        setShown(plane, true);
        if (engine::Button* skip = btnClick.get()) skip->gameObject()->setActive(true);
        for (const auto& object : dfObjs) setShown(object, false);
    } catch (const std::exception& failure) {
        engine::log::error("Lỗi Prepare Completed Video: ", failure.what());
        EndVideo();
        return;
    }
    startPlaying();
}

void PlayVideo::startPlaying() {
    try {
        engine::VideoPlayer* player = videoPlayer.get();
        if (!player) throw std::runtime_error("no video player");
        engine::log::info("Play Video");
        player->setTime(0.0);
        player->play();
        const engine::ObjRef<PlayVideo> self(this);
        endListener_ = player->loopPointReached.add([self](engine::VideoPlayer&) {
            if (PlayVideo* shown = self.get()) shown->EndVideo();
        });
    } catch (const std::exception& failure) {
        engine::log::error("Lỗi Play Video: ", failure.what());
        EndVideo();
    }
}

void PlayVideo::OnCLick() {
    engine::log::info("===========================Stop Video");
    if (engine::VideoPlayer* player = videoPlayer.get()) player->stop();
    EndVideo();
}

void PlayVideo::detachNotifications() {
    engine::VideoPlayer* player = videoPlayer.get();
    if (!player) return;
    player->prepareCompleted.remove(preparedListener_);
    player->errorReceived.remove(errorListener_);
    player->loopPointReached.remove(endListener_);
    preparedListener_ = errorListener_ = endListener_ = 0;
}

void PlayVideo::EndVideo() {
    if (isEndVideo) return;
    isEndVideo = true;
    try {
        engine::log::info("End Video");
        // Each video's notifications are handled once: none outlives its video.
        detachNotifications();
        engine::scheduler().resumeAll();
        if (engine::Button* skip = btnClick.get()) skip->gameObject()->setActive(false);
        if (engine::VideoPlayer* player = videoPlayer.get()) player->setTime(0.0);
        setShown(plane, false);
        for (const auto& object : dfObjs) setShown(object, true);
        startAfterVideo(magic);
    } catch (const std::exception& failure) {
        engine::log::error("Lỗi End Video: ", failure.what());
    }
}

void PlayVideo::startAfterVideo(const AfterVideo& step) {
    if (step) engine::scheduler().start(step());
}
