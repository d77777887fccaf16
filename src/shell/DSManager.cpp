#include "shell/DSManager.h"

#include <cmath>
#include <utility>

#include "data/QuickFunction.h"
#include "platform/render/ScreenshotRequests.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/DialogueTrigger.h"
#include "shell/SoundManagers.h"
#include "shell/TutorialManage.h"
#include "shell/UiBuild.h"

DSManager* DSManager::instance = nullptr;

namespace {

void playSelectSound() {
    if (SoundManagers* sounds = SoundManagers::Instance())
        sounds->PlaySound(QuickFunction::getSound(DSManager::kSelectSound), 1.0f);
}

DialogueTrigger* liveTrigger() {
    TutorialManage* tutorial = TutorialManage::instance;
    return tutorial ? tutorial->DialogTrigger.get() : nullptr;
}

void setGrey(const engine::ObjRef<engine::Image>& image, const std::string& material) {
    if (engine::Image* target = image.get()) target->setMaterialName(material);
}

/// Byte length of the UTF-8 sequence that starts with `lead`.
std::size_t sequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

void DSManager::Awake() {
    if (!instance) instance = this;
}

void DSManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void DSManager::OnEnable() {
    sentences.clear();
    ui_build::setShown(left, false);
    ui_build::setShown(middle, false);
    ui_build::setShown(right, false);
}

std::optional<float> DSManager::facing(Side side, const std::string& scene,
                                       const std::string& portrait) {
    const auto flippedWhen = [&portrait](std::initializer_list<std::string_view> names) {
        for (std::string_view name : names)
            if (portrait == name) return -1.0f;
        return 1.0f;
    };
    switch (side) {
        case Side::Left:
            if (scene == "Home" || scene == "Stage 1-12") return flippedWhen({"SAC1011"});
            if (scene == "Stage 1-7") return flippedWhen({"SAC1018"});
            return std::nullopt;
        case Side::Right:
            if (scene == "Home") return flippedWhen({"SAC1040", "SAC1044", "SAC1033"});
            if (scene == "Stage 1-12") return flippedWhen({"SAC1033"});
            return std::nullopt;
        case Side::Middle:
            return std::nullopt;
    }
    return std::nullopt;
}

void DSManager::showPortrait(const engine::ObjRef<engine::Image>& image, Side side,
                             const std::string& portrait) {
    engine::Image* target = image.get();
    if (!target) return;
    if (portrait.empty()) {
        target->gameObject()->setActive(false);
        return;
    }
    // A portrait whose sprite cannot be loaded has no picture to show.
    const bool loaded = ui_build::trySpriteWithId(image, kPortraitFolder, portrait);
    target->gameObject()->setActive(loaded);
    if (loaded) target->setNativeSize();
    if (const auto sign = facing(side, m_dialog->start, portrait)) {
        engine::Transform* at = target->gameObject()->transform();
        engine::Vec3 scale = at->localScale();
        scale.x = std::abs(scale.x) * *sign;
        at->setLocalScale(scale);
    }
}

void DSManager::StartDialogue(const M_Dialogue& dialogue) {
    m_dialog = dialogue;
    ui_build::setShown(btnSkip, dialogue.skip);
    for (const auto* portrait : {&left, &middle, &right}) setGrey(*portrait, gray_hero);
    showPortrait(left, Side::Left, dialogue.left);
    showPortrait(middle, Side::Middle, dialogue.middle);
    showPortrait(right, Side::Right, dialogue.right);
    switch (dialogue.active) {
        case 0:
            setGrey(left, {});
            break;
        case 1:
            setGrey(middle, {});
            break;
        case 2:
            setGrey(right, {});
            break;
        default:
            break;  // nobody speaks in colour
    }
    ui_build::setText(nameText, dialogue.nameNPC);
    sentences.assign(dialogue.sentences.begin(), dialogue.sentences.end());
    DisplayNextSentence();
    engine::render::requestScreenshot(kScreen);
}

void DSManager::DisplayNextSentence() {
    playSelectSound();
    if (sentences.empty()) {
        EndDialogue();
        return;
    }
    std::string sentence = std::move(sentences.front());
    sentences.pop_front();
    typing_.kill();
    typing_ = StartCoroutine(TypeSentence(this, std::move(sentence)));
}

engine::Routine DSManager::TypeSentence(engine::ObjRef<DSManager> self, std::string sentence) {
    if (DSManager* me = self.get()) ui_build::setText(me->dialogueText, "");
    std::size_t shown = 0;
    while (shown < sentence.size()) {
        shown += sequenceLength(static_cast<unsigned char>(sentence[shown]));
        DSManager* me = self.get();
        if (!me) co_return;
        ui_build::setText(me->dialogueText, sentence.substr(0, std::min(shown, sentence.size())));
        co_await engine::NextFrame();
    }
}

void DSManager::EndDialogue() {
    if (DialogueTrigger* trigger = liveTrigger()) trigger->hideDialogSystem();
}

void DSManager::Skip() {
    playSelectSound();
    SaveDialogID();
    if (DialogueTrigger* trigger = liveTrigger()) trigger->skipDialogue();
}

void DSManager::SaveDialogID() {
    if (!m_dialog) return;
    DialogueTrigger::SaveProgress(m_dialog->id_dialog, -1);
}
