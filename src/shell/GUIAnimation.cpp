#include "shell/GUIAnimation.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/TweenTargets.h"

void GUIAnimation::Awake() {
    if (Fade->enable)
        Fade->setGameComponent(TweenTargets::under<engine::Image>(gameObject()),
                               TweenTargets::under<engine::Text>(gameObject()));
    else if (isDispose)
        Fade->Dispose();
    bindOrDispose(*Scale);
    bindOrDispose(*Rotation);
    if (_Color->enable)
        _Color->setGameComponent(TweenTargets::under<engine::Image>(gameObject()),
                                 TweenTargets::under<engine::Text>(gameObject()));
    else if (isDispose)
        _Color->Dispose();
    listAnim = {Fade, Scale, Rotation, _Color};

    if (loadType != LoadType::OnButtonClick) return;
    engine::Button* found = getComponent<engine::Button>();
    button = found ? found : gameObject()->addComponent<engine::Button>();
    button->onClick().add([self = engine::ObjRef<GUIAnimation>(this)] {
        if (GUIAnimation* animation = self.get()) animation->onClick();
    });
}

void GUIAnimation::Start() {
    if (loadType == LoadType::ComponentStarted || loadType == LoadType::EMPTY) bindOrDispose(*Move);
    listAnim.push_back(Move);
    // The play belongs to nobody: it goes on whatever happens to the element.
    if (loadType == LoadType::ComponentStarted) engine::tasks().run(PlayAllAnim(), {});
}

void GUIAnimation::OnDestroy() {
    tokenCancel.cancel();
}

void GUIAnimation::bindOrDispose(Abs_Anim& channel) {
    if (channel.enable)
        channel.setTransform(transform());
    else if (isDispose)
        channel.Dispose();
}

void GUIAnimation::onClick() {
    if (isAnim) return;
    Move->setTransform(transform());
    engine::tasks().run(PlayAllAnim(), {});
}

void GUIAnimation::PlayAnim() {
    engine::tasks().run(StartAnim(), {});
}

engine::Task GUIAnimation::PlayAllAnim() {
    return playAll(this);
}

engine::Task GUIAnimation::StartAnim() {
    return playOnce(this);
}

engine::Task GUIAnimation::playAll(engine::ObjRef<GUIAnimation> self) {
    GUIAnimation* animation = self.get();
    if (!animation) co_return;
    co_await animation->StartAnim();
    // A component that removed itself after its play is gone only at the end of the frame.
    if (GUIAnimation* played = self.getEvenIfFlagged()) played->completionEvent.invoke();
}

engine::Task GUIAnimation::playOnce(engine::ObjRef<GUIAnimation> self) {
    GUIAnimation* animation = self.get();
    if (!animation) co_return;
    animation->isAnim = true;
    try {
        if (animation->isParallel) {
            std::vector<engine::Task> plays;
            plays.push_back(animation->Fade->PlayAnimation(false));
            plays.push_back(animation->Scale->PlayAnimation(false));
            plays.push_back(animation->Rotation->PlayAnimation(false));
            plays.push_back(animation->Move->PlayAnimation(false));
            plays.push_back(animation->_Color->PlayAnimation(false));
            co_await engine::whenAll(std::move(plays));
        } else {
            std::stable_sort(
                animation->listAnim.begin(), animation->listAnim.end(),
                [](const auto& a, const auto& b) { return a->priority < b->priority; });
            const std::vector<std::shared_ptr<Abs_Anim>> order = animation->listAnim;
            for (const std::shared_ptr<Abs_Anim>& channel : order)
                co_await channel->PlayAnimation(false);
        }
    } catch (...) {
        // Left set, the click trigger would stay dead after one failed play.
        if (GUIAnimation* now = self.get()) now->isAnim = false;
        throw;
    }
    GUIAnimation* now = self.get();
    if (!now) co_return;
    if (now->DestroyScriptWhenDone && now->loadType == LoadType::ComponentStarted)
        engine::Destroy(now);
    now->isAnim = false;
}
