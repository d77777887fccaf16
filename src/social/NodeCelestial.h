#pragma once
// The guild's celestial page: the guild's card, its own currencies (Celestial Soul, Celestial
// Book, Glory Points), one cell per celestial beast with its lock, and the contribution
// dialog. The cells are filled each time the page is shown. Main thread only.

#include <map>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/ObjRef.h"

namespace engine {
class GameObject;
class Image;
class Template;
class Text;
}  // namespace engine
class BeastPrf;
class GuildUI;

class NodeCelestial : public engine::Behaviour {
public:
    static constexpr const char* kEmblemFolder = "Sprites/Guild/Emblem";

    engine::ObjRef<engine::Image> logoGuild, soulBar;
    engine::ObjRef<engine::Text> id, name, members, actPoint, exp, level, txtSoul, txtBook;
    const engine::Template* itemCelstial = nullptr;
    engine::ObjRef<engine::GameObject> nodeContent;
    engine::ObjRef<engine::GameObject> dialogContribute;
    engine::ObjRef<engine::GameObject> boxBookGuild;
    std::map<std::string, engine::ObjRef<BeastPrf>, std::less<>> celUIDict;

    /// Currencies and one cell per beast of the game's table.
    void SetData();
    void UpdateMoneyGuild();
    /// Shows the beast unlocked.
    void UnlockCelestialUI(const std::string& beastId);
    void OnTouchContributions();

    /// The page's hooks on the guild screen and the beast cells' unlock offer.
    static void registerFeature();
    /// The page, the contribution and unlock dialogs inside the screen; the info panel's
    /// celestial button opens the page.
    static void buildInto(GuildUI& screen);

protected:
    void Start() override;
    void OnEnable() override;

private:
    void showCard();
    void showBook();
};
