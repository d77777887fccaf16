#include "shell/C_PlaySoundSpineAnim.h"

#include "data/QuickFunction.h"
#include "platform/anim/AnimationClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "shell/SoundManagers.h"

namespace {

void eraseAll(std::string& text, std::string_view part) {
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
}

}  // namespace

std::string C_PlaySoundSpineAnim::soundPath(std::string_view audioPath) {
    std::string path(audioPath);
    eraseAll(path, path.find(".ogg") != std::string::npos ? ".ogg" : ".wav");
    return "Sounds/" + path;
}

void C_PlaySoundSpineAnim::Awake() {
    auto* own = gameObject()->getComponent<engine::SkeletonAnimation>();
    if (own && own->hasAnimationState()) {
        anim = own;
        const engine::ObjRef<C_PlaySoundSpineAnim> self(this);
        listener_ = own->onEvent.add([self](const engine::SkeletonAnimation::TrackNotice& notice) {
            if (C_PlaySoundSpineAnim* player = self.get()) player->OnEvent(notice);
        });
        return;
    }
    engine::Transform* parent = transform();
    for (engine::Transform* childTransform : parent->children()) {
        engine::GameObject* child = childTransform->gameObject();
        const auto* childAnim = child->getComponent<engine::SkeletonAnimation>();
        if (childAnim && childAnim->hasAnimationState() &&
            !child->getComponent<C_PlaySoundSpineAnim>())
            child->addComponent<C_PlaySoundSpineAnim>();
    }
}

void C_PlaySoundSpineAnim::OnDestroy() {
    if (engine::SkeletonAnimation* own = anim.get()) own->onEvent.remove(listener_);
}

void C_PlaySoundSpineAnim::OnEvent(const engine::SkeletonAnimation::TrackNotice& notice) {
    // Events without a sound (plain timing events) play nothing.
    if (!notice.key || notice.key->audioPath.empty()) return;
    auto clip = QuickFunction::getSound(soundPath(notice.key->audioPath));
    SoundManagers::Instance()->PlaySound(std::move(clip), notice.key->volume);
}
