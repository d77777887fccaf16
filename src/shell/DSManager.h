#pragma once
// The dialogue box: the speaker's name, up to three portraits (the speaker in colour, the
// others grey, some facing the other way by scene) and sentences typed one character per
// frame. Its buttons: continue (DisplayNextSentence) and skip. Main thread only.

#include <deque>
#include <optional>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"
#include "platform/core/Routine.h"
#include "shell/M_Dialogue.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class DSManager : public engine::Behaviour {
public:
    static constexpr const char* kPortraitFolder = "Sprites/Dialogue_System";
    static constexpr const char* kSelectSound = "Sounds/Misc_UI/UI_sound/Menu_Select_00";
    /// The screenshot name each dialogue asks for when the box shows it.
    static constexpr const char* kScreen = "DialogueSystem";

    /// The first box created.
    static DSManager* instance;

    engine::ObjRef<engine::Text> nameText;
    engine::ObjRef<engine::Text> dialogueText;
    engine::ObjRef<engine::Image> left;
    engine::ObjRef<engine::Image> middle;
    engine::ObjRef<engine::Image> right;
    /// Material of the silent portraits.
    std::string gray_hero;
    engine::ObjRef<engine::Button> btnSkip;
    std::optional<M_Dialogue> m_dialog;
    std::deque<std::string> sentences;

    /// The horizontal facing (+1 or -1) of a portrait, or none to leave it as it is.
    enum class Side { Left, Middle, Right };
    static std::optional<float> facing(Side side, const std::string& scene,
                                       const std::string& portrait);

    void StartDialogue(const M_Dialogue& dialogue);
    void DisplayNextSentence();
    void EndDialogue();
    void Skip();
    void SaveDialogID();
    static engine::Routine TypeSentence(engine::ObjRef<DSManager> self, std::string sentence);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void showPortrait(const engine::ObjRef<engine::Image>& image, Side side,
                      const std::string& portrait);
    engine::RoutineHandle typing_;
};
