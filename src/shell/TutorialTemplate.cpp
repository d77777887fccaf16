#include "shell/TutorialTemplate.h"

#include <functional>

#include "platform/anim/ClipPlayer.h"
#include "platform/core/Templates.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "shell/DSManager.h"
#include "shell/DialogueTrigger.h"
#include "shell/SEV_tutorial.h"
#include "shell/TermText.h"
#include "shell/TutorialManage.h"
#include "shell/UiBuild.h"
#include "shop/InputReferralCode.h"

namespace {

using engine::GameObject;
using engine::Transform;
using ui_build::Placement;

constexpr int kTutorialSortingOrder = 100;  // below the lifted objects (107, 108)
constexpr engine::Color kBlocker{0.0f, 0.0f, 0.0f, 0.0f};
constexpr engine::Color kPanel{0.1f, 0.12f, 0.2f, 0.92f};

Placement at_bottom(engine::Vec2 position, engine::Vec2 size) {
    return {{0.5f, 0.0f}, {0.5f, 0.0f}, position, size};
}

GameObject* hiddenPanel(Transform* parent, const char* name, const Placement& at,
                        engine::Color color) {
    GameObject* object = ui_build::panel(parent, name, at, color)->gameObject();
    object->setActive(false);
    return object;
}

/// A button with the term `caption` that calls `action` on the live manager.
engine::Button* managerButton(Transform* parent, const char* name, const char* caption,
                              const Placement& at, void (TutorialManage::*action)()) {
    const ui_build::LabelledButton made = ui_build::button(parent, name, at);
    TermText::show(made.text, caption);
    made.button->onClick().add([action] {
        if (TutorialManage* manager = TutorialManage::instance) (manager->*action)();
    });
    return made.button;
}

/// A clip of `seconds` whose one event calls `method` at `at` seconds.
engine::AnimationClipDef eventClip(const char* name, float seconds, float at,
                                   std::vector<const char*> methods) {
    engine::AnimationClipDef clip;
    clip.name = name;
    clip.length = engine::secondsToTicks(seconds);
    for (const char* method : methods) {
        engine::AnimationEventKey key;
        key.time = engine::secondsToTicks(at);
        key.functionName = method;
        clip.events.push_back(std::move(key));
    }
    return clip;
}

/// A button that calls `action` on the live story screen.
engine::Button* storyButton(Transform* parent, const char* name, const char* caption,
                            const Placement& at, void (SEV_tutorial::*action)()) {
    const ui_build::LabelledButton made = ui_build::button(parent, name, at);
    TermText::show(made.text, caption);
    made.button->onClick().add([action] {
        if (SEV_tutorial* story = SEV_tutorial::instance) (story->*action)();
    });
    return made.button;
}

/// The story screen: page picture, the two animated scenes, text, page buttons, skip and the
/// download box; hidden until "showSEV" brings it up.
GameObject* buildStory(Transform* parent) {
    GameObject* screen = hiddenPanel(parent, "SEV", {}, {0.05f, 0.03f, 0.02f, 1.0f});
    auto* story = screen->addComponent<SEV_tutorial>();
    Transform* at = screen->transform();
    story->SBG = ui_build::picture(at, "SBG", {});
    story->spine13 = hiddenPanel(at, "spine13", {}, {0.2f, 0.1f, 0.3f, 1.0f});
    story->spine14 = hiddenPanel(at, "spine14", {}, {0.3f, 0.1f, 0.1f, 1.0f});
    GameObject* textBox =
        ui_build::panel(at, "StoryBox", {{0.0f, 0.0f}, {1.0f, 0.0f}, {0, 110}, {-300, 180}},
                        {0.95f, 0.9f, 0.78f, 0.92f})
            ->gameObject();
    story->story =
        ui_build::label(textBox->transform(), "story", {{0, 0}, {1, 1}, {}, {-40, -20}}, 26);
    story->prev = storyButton(at, "prev", "LB_Back", {{0, 0}, {0, 0}, {80, 110}, {120, 70}},
                              &SEV_tutorial::onPrev);
    story->next = storyButton(at, "next", "LB_Next", {{1, 0}, {1, 0}, {-80, 110}, {120, 70}},
                              &SEV_tutorial::onNext);
    story->btnSkip = storyButton(at, "btnSkip", "LB_Skip", {{1, 1}, {1, 1}, {-100, -50}, {160, 64}},
                                 &SEV_tutorial::onSkip);
    GameObject* download =
        hiddenPanel(at, "boxDownload", ui_build::centred({520, 90}, {0, 260}), kPanel);
    story->boxDownload = download;
    engine::Image* bar =
        ui_build::panel(download->transform(), "imgPercentDown", {{0, 0}, {1, 1}, {}, {-20, -20}},
                        {0.3f, 0.75f, 0.35f, 1.0f});
    bar->setType(engine::Image::Type::Filled);
    bar->setFillMethod(engine::Image::FillMethod::Horizontal);
    bar->setFillAmount(0.0f);
    story->imgPercentDown = bar;
    story->txtPercent = ui_build::label(download->transform(), "txtPercent", {}, 26);
    auto* turn = screen->addComponent<engine::ClipPlayer>();
    turn->setClips({eventClip(SEV_tutorial::kTransitionClip, 0.5f, 0.25f,
                              {"resetText", "setSBG", "showStory"})});
    story->transition = turn;
    return screen;
}

/// The dialogue trigger and, beside it, the dialogue box with portraits, name, sentence,
/// continue and skip.
void buildDialogue(Transform* parent, TutorialManage& manager) {
    GameObject* triggerObject = ui_build::child(parent, "DialogTrigger");
    auto* trigger = triggerObject->addComponent<DialogueTrigger>();
    triggerObject->setActive(false);
    manager.DialogTrigger = trigger;

    GameObject* boxObject = hiddenPanel(parent, "DialogueSystem", {}, {0, 0, 0, 0.35f});
    auto* box = boxObject->addComponent<DSManager>();
    trigger->DialogueSystem = boxObject;
    Transform* at = boxObject->transform();
    box->left = ui_build::picture(at, "left", at_bottom({-380, 330}, {300, 420}));
    box->middle = ui_build::picture(at, "middle", at_bottom({0, 330}, {300, 420}));
    box->right = ui_build::picture(at, "right", at_bottom({380, 330}, {300, 420}));
    box->gray_hero = "gray_hero";
    engine::Image* frame = ui_build::panel(at, "Box", {{0, 0}, {1, 0}, {0, 110}, {-120, 200}},
                                           {0.12f, 0.1f, 0.16f, 0.95f});
    auto* proceed = frame->gameObject()->addComponent<engine::Button>();
    const engine::ObjRef<DSManager> owner = box;
    proceed->onClick().add([owner] {
        if (DSManager* live = owner.get()) live->DisplayNextSentence();
    });
    box->nameText = ui_build::label(frame->gameObject()->transform(), "nameText",
                                    {{0, 1}, {0, 1}, {150, -24}, {260, 40}}, 26);
    box->dialogueText = ui_build::label(frame->gameObject()->transform(), "dialogueText",
                                        {{0, 0}, {1, 1}, {0, -14}, {-60, -70}}, 24);
    box->dialogueText->setHorizontalOverflow(engine::Text::HorizontalWrapMode::Wrap);
    const ui_build::LabelledButton skip =
        ui_build::button(at, "btnSkip", {{1, 1}, {1, 1}, {-100, -50}, {160, 64}});
    TermText::show(skip.text, "LB_Skip");
    skip.button->onClick().add([owner] {
        if (DSManager* live = owner.get()) live->Skip();
    });
    box->btnSkip = skip.button;
}

GameObject* buildTutorial(const engine::Template&) {
    GameObject* root =
        ui_build::canvasRoot(nullptr, "TutorialManager", kTutorialSortingOrder, true);
    auto* manager = root->addComponent<TutorialManage>();
    Transform* at = root->transform();

    manager->pnlBlock = hiddenPanel(at, "pnlBlock", {}, kBlocker);
    manager->blockingRay = hiddenPanel(at, "blockingRay", {}, {0.0f, 0.0f, 0.0f, 0.5f});
    manager->SEV = buildStory(at);
    buildDialogue(at, *manager);
    auto* transition = root->addComponent<engine::ClipPlayer>();
    transition->setClips({eventClip("showSEV", 0.3f, 0.0f, {"OnStoryShown"}),
                          eventClip("HideSEV", 0.3f, 0.3f, {"OnStoryHidden"})});
    manager->transition = transition;

    GameObject* box =
        hiddenPanel(at, "boxPixie", {{0.0f, 0.0f}, {1.0f, 0.0f}, {0, 160}, {-80, 280}}, kPanel);
    manager->boxPixie = box;
    GameObject* step = ui_build::child(box->transform(), "TUT");
    step->setActive(false);
    manager->TUT = step;
    manager->BGnext = ui_build::widget<engine::Button>(step->transform(), "BGnext");
    manager->dialogue = ui_build::label(step->transform(), "dialogue",
                                        {{0.0f, 0.0f}, {1.0f, 1.0f}, {-90, 0}, {-220, -40}}, 28);
    manager->next =
        managerButton(step->transform(), "next", "LB_Next",
                      {{1.0f, 0.0f}, {1.0f, 0.0f}, {-100, 60}, {160, 70}}, &TutorialManage::onNext);
    manager->BGnext->onClick().add([] {
        if (TutorialManage* live = TutorialManage::instance) live->onNext();
    });

    GameObject* nameBox = hiddenPanel(at, "input", ui_build::centred({640, 220}, {0, 120}), kPanel);
    manager->input = nameBox;
    auto* field = ui_build::widget<engine::InputField>(
        nameBox->transform(), "inputField", {{0.0f, 1.0f}, {1.0f, 1.0f}, {0, -60}, {-60, 70}});
    field->setTextComponent(ui_build::label(field->gameObject()->transform(), "Text", {}, 28));
    manager->inputField = field;
    managerButton(nameBox->transform(), "BtnConfirm", "LB_OK",
                  ui_build::centred({200, 70}, {0, -55}), &TutorialManage::setName);

    // The header tour's close button: the pixie goes and the hand shows the header element.
    const ui_build::LabelledButton close =
        ui_build::button(step->transform(), "BtnClose", {{1, 1}, {1, 1}, {-40, -30}, {60, 50}});
    close.text->setText("X");
    close.button->gameObject()->setActive(false);
    manager->bts = {close.button};
    GameObject* referral = hiddenPanel(at, "referral", ui_build::centred({720, 420}), kPanel);
    manager->referral = referral;
    TermText::show(ui_build::label(referral->transform(), "Title",
                                   {{0.0f, 1.0f}, {1.0f, 1.0f}, {0, -60}, {-60, 80}}, 30),
                   "LB_Referral");
    const engine::ObjRef<InputReferralCode> code = InputReferralCode::build(*referral);
    const ui_build::LabelledButton skip =
        ui_build::button(referral->transform(), "BtnSkip", ui_build::centred({200, 70}, {0, -140}));
    TermText::show(skip.text, "LB_Skip");
    skip.button->onClick().add([code] {
        if (InputReferralCode* dialog = code.get()) dialog->onSkip();
    });
    manager->HandTutorial = kTutorialHandPath;

    std::function<void(GameObject*)> tag = [&tag](GameObject* object) {
        object->setTag("Tutorial");
        for (Transform* child : object->transform()->children()) tag(child->gameObject());
    };
    tag(root);
    return root;
}

/// The hand only points: touches go through it to what it points at.
GameObject* buildHand(const engine::Template&) {
    engine::Image* hand = ui_build::panel(
        nullptr, "HandTutorial", ui_build::centred({90, 90}, {40, -40}), {1.0f, 0.85f, 0.3f, 1.0f});
    hand->setRaycastTarget(false);
    engine::Text* caption = ui_build::label(hand->gameObject()->transform(), "Label", {}, 22);
    TermText::show(caption, "LB_Tap");
    caption->setRaycastTarget(false);
    hand->gameObject()->setTag("Tutorial");
    return hand->gameObject();
}

}  // namespace

void registerTutorialTemplate() {
    engine::Templates::add(kTutorialTemplatePath, buildTutorial);
    engine::Templates::add(kTutorialHandPath, buildHand);
}
