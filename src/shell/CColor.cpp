#include "shell/CColor.h"

#include <stdexcept>

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/TweenTargets.h"

namespace {

const auto kSetColor = [](engine::Graphic* target, engine::Color color) {
    if (!target) throw std::runtime_error("colour channel: a target is gone");
    target->setColor(color);
};

class ColorTrack final : public Abs_Anim::Track {
public:
    explicit ColorTrack(std::shared_ptr<CColor> channel) : channel_(std::move(channel)) {}

    void record() override {
        if (!channel_->L_Image || !channel_->L_Text)
            throw std::runtime_error("colour channel: its targets were never set");
        const auto read = [](const engine::Graphic* target) {
            return target ? target->color() : engine::Color{};
        };
        imageColor_ = TweenTargets::record(*channel_->L_Image, read);
        textColor_ = TweenTargets::record(*channel_->L_Text, read);
        if (tintingIn()) whole();
    }
    void writeIn(float p) override {
        const engine::Color set = channel_->targetColor;
        if (tintingIn())
            walked([&](engine::Color own) { return mix(set, own, p); });
        else
            walked([&](engine::Color own) { return mix(own, set, p); });
    }
    void endIn() override {
        if (tintingIn())
            walked([](engine::Color own) { return own; });
        else
            whole();
    }
    void writeBack(float p) override {
        const engine::Color set = channel_->targetColor;
        if (tintingIn())
            walked([&](engine::Color own) { return mix(own, set, p); });
        else
            walked([&](engine::Color own) { return mix(set, own, p); });
    }
    void endBack() override {
        if (tintingIn())
            whole();
        else
            walked([](engine::Color own) { return own; });
    }

private:
    bool tintingIn() const { return channel_->colorType == CColor::ColorType::ColorIn; }

    engine::Color mix(engine::Color from, engine::Color to, float p) const {
        return {channel_->curve(from.r, to.r, p), channel_->curve(from.g, to.g, p),
                channel_->curve(from.b, to.b, p), channel_->curve(from.a, to.a, p)};
    }
    void requireLists() const {
        if (!channel_->L_Image || !channel_->L_Text)
            throw std::runtime_error("colour channel: a target list is gone");
    }
    template <class ValueOf>
    void walked(const ValueOf& valueOf) const {
        requireLists();
        TweenTargets::walked(*channel_->L_Image, imageColor_, *channel_->L_Text, textColor_,
                             channel_->ColorChildren, channel_->ColorText, valueOf, kSetColor);
    }
    void whole() const {
        requireLists();
        TweenTargets::whole(*channel_->L_Image, *channel_->L_Text, channel_->ColorText,
                            channel_->targetColor, kSetColor);
    }

    std::shared_ptr<CColor> channel_;
    std::vector<engine::Color> imageColor_;
    std::vector<engine::Color> textColor_;
};

}  // namespace

void CColor::setGameComponent(std::vector<engine::ObjRef<engine::Image>> images,
                              std::vector<engine::ObjRef<engine::Text>> texts) {
    L_Image = std::move(images);
    L_Text = std::move(texts);
}

engine::Task CColor::Task_PlayAnim() {
    return taskCycle(
        shared_from_this(),
        std::make_unique<ColorTrack>(std::static_pointer_cast<CColor>(shared_from_this())), {});
}
