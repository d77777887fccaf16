#pragma once
// The special kingdom card's panel: a carousel of the available kingdoms' cards, the current
// card's kingdom name and the summon button that spends one card on that kingdom. Main thread
// only.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class specialSummon : public engine::Behaviour {
public:
    static constexpr const char* kCardFolder = "Sprites/Tavern/kingdomCard";

    engine::ObjRef<engine::GameObject> content;  // the cards' parent
    engine::ObjRef<engine::Image> cardImage;     // the current card
    engine::ObjRef<engine::Text> kdName;
    engine::ObjRef<engine::Button> summonBtn;
    std::vector<std::string> kingdomIds;  // one card per kingdom of status 0, in table order
    std::size_t current = 0;

    /// The kingdom id of the current card ("" when there is none).
    std::string currentKingdom() const;
    /// Moves the carousel by `step` cards, wrapping around.
    void move(int step);
    void confirmBtn();

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void showCard();
    std::string shownName_;
};
