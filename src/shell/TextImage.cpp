#include "shell/TextImage.h"

#include "platform/anim/ClipPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "shell/fadetoInactive.h"

namespace {

constexpr engine::Vec2 kWordSize{420.0f, 140.0f};

engine::GameObject* buildPraiseWord(const engine::Template&) {
    engine::GameObject* root = engine::GameObject::create<engine::RectTransform>("TextPraise");
    static_cast<engine::RectTransform*>(root->transform())->setSizeDelta(kWordSize);
    auto* word = root->addComponent<TextImage>();
    auto* image = root->addComponent<engine::Image>();
    image->setRaycastTarget(false);  // the board under it keeps its touches
    word->textImage = image;
    auto* clips = root->addComponent<engine::ClipPlayer>();
    // One clip: the pop that fades the word out, after which the word hides itself.
    clips->setClips({{.name = fadetoInactive::kClip,
                      .length = engine::kAnimTicksPerSecond,
                      .loop = false,
                      .events = {}}});
    word->animation = clips;
    root->addComponent<fadetoInactive>();
    return root;
}

}  // namespace

const std::vector<std::string>& TextImage::praiseSprites() {
    static const std::vector<std::string> words{
        "Sprites/Puzzle/Praise/Good",    "Sprites/Puzzle/Praise/Nice",
        "Sprites/Puzzle/Praise/Great",   "Sprites/Puzzle/Praise/Excellent",
        "Sprites/Puzzle/Praise/Amazing", "Sprites/Puzzle/Praise/Unbelievable"};
    return words;
}

void TextImage::registerTemplate() {
    engine::Templates::add(kTemplate, &buildPraiseWord);
}

void TextImage::updateSprite(std::string sprite, float speed) {
    if (engine::Image* image = textImage.get()) image->setSprite(std::move(sprite));
    engine::ClipPlayer* player = animation.get();
    if (!player) return;
    const std::string_view clip = player->defaultClipName();
    if (clip.empty()) return;
    player->setSpeed(clip, speed);
    player->play(clip);
}
