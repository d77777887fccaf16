#include "shell/CFade.h"

#include <stdexcept>

#include "data/Extensions.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/world/SpriteRenderer.h"
#include "shell/TweenTargets.h"

namespace {

constexpr Abs_Anim::CycleRules kFadeRules{.shortFormTurnsBack = false};

template <class T>
float alphaOf(const T* target) {
    return target ? target->color().a : 1.0f;
}

const auto kSetAlpha = [](auto* target, float alpha) {
    Extensions::SetTransparency(target, alpha);
};

class FadeTrack final : public Abs_Anim::Track {
public:
    FadeTrack(std::shared_ptr<CFade> fade, bool overImages)
        : fade_(std::move(fade)), overImages_(overImages) {}

    void record() override {
        if (!fade_->L_Text ||
            !(overImages_ ? fade_->L_Image.has_value() : fade_->L_Sprite.has_value()))
            throw std::runtime_error("fade channel: its targets were never set");
        const auto read = [](const auto* target) { return alphaOf(target); };
        primaryAlpha_ = overImages_ ? TweenTargets::record(*fade_->L_Image, read)
                                    : TweenTargets::record(*fade_->L_Sprite, read);
        textAlpha_ = TweenTargets::record(*fade_->L_Text, read);
        if (fadingIn()) whole();
    }
    void writeIn(float p) override {
        const float set = fade_->opacity;
        if (fadingIn())
            walked([&](float own) { return fade_->curve(set, own, p); });
        else
            walked([&](float own) { return fade_->curve(own, set, p); });
    }
    void endIn() override {
        if (fadingIn())
            walked([](float own) { return own; });
        else
            whole();
    }
    void writeBack(float p) override {
        const float set = fade_->opacity;
        if (fadingIn())
            walked([&](float own) { return fade_->curve(own, set, p); });
        else
            walked([&](float own) { return fade_->curve(set, own, p); });
    }
    void endBack() override {
        if (fadingIn())
            whole();
        else
            walked([](float own) { return own; });
    }

private:
    bool fadingIn() const { return fade_->fadeType == CFade::FadeType::FadeIn; }

    const auto& texts() const {
        if (!fade_->L_Text) throw std::runtime_error("fade channel: its text list is gone");
        return *fade_->L_Text;
    }
    template <class List>
    static const auto& present(const std::optional<List>& list) {
        if (!list) throw std::runtime_error("fade channel: its target list is gone");
        return *list;
    }

    template <class ValueOf>
    void walked(const ValueOf& valueOf) const {
        if (overImages_)
            TweenTargets::walked(present(fade_->L_Image), primaryAlpha_, texts(), textAlpha_,
                                 fade_->FadeChildren, fade_->FadeText, valueOf, kSetAlpha);
        else
            TweenTargets::walked(present(fade_->L_Sprite), primaryAlpha_, texts(), textAlpha_,
                                 fade_->FadeChildren, fade_->FadeText, valueOf, kSetAlpha);
    }
    void whole() const {
        if (overImages_)
            TweenTargets::whole(present(fade_->L_Image), texts(), fade_->FadeText, fade_->opacity,
                                kSetAlpha);
        else
            TweenTargets::whole(present(fade_->L_Sprite), texts(), fade_->FadeText, fade_->opacity,
                                kSetAlpha);
    }

    std::shared_ptr<CFade> fade_;
    bool overImages_;
    std::vector<float> primaryAlpha_;
    std::vector<float> textAlpha_;
};

}  // namespace

void CFade::setGameComponent(std::vector<engine::ObjRef<engine::Image>> images,
                             std::vector<engine::ObjRef<engine::Text>> texts) {
    L_Image = std::move(images);
    L_Text = std::move(texts);
}

void CFade::setGameComponent(std::vector<engine::ObjRef<engine::SpriteRenderer>> sprites,
                             std::vector<engine::ObjRef<engine::Text>> texts) {
    L_Sprite = std::move(sprites);
    L_Text = std::move(texts);
}

std::unique_ptr<Abs_Anim::Track> CFade::makeTrack(bool overImages) {
    return std::make_unique<FadeTrack>(std::static_pointer_cast<CFade>(shared_from_this()),
                                       overImages);
}

engine::Task CFade::Task_PlayAnim() {
    return L_Image ? FadeImage() : FadeSpriteRennder();
}

engine::Task CFade::FadeImage() {
    return taskCycle(shared_from_this(), makeTrack(true), kFadeRules);
}

engine::Task CFade::FadeSpriteRennder() {
    return taskCycle(shared_from_this(), makeTrack(false), kFadeRules);
}

engine::Routine CFade::Mec_PlayAnimShortVer() {
    return L_Image ? Mec_FadeImageShortVer() : Mec_FadeSpriteRenderShortVer();
}

engine::Routine CFade::Mec_FadeImageShortVer() {
    return shortCycle(shared_from_this(), makeTrack(true), kFadeRules);
}

engine::Routine CFade::Mec_FadeSpriteRenderShortVer() {
    return shortCycle(shared_from_this(), makeTrack(false), kFadeRules);
}
