#pragma once
// Replies of the blessing garden (hero extension, 16020..16022, 16028, 16029). Each reads its
// 16-bit "ec" first: a non-zero code becomes the error toast and nothing changes. A parsed
// reply goes to the garden screen through `screen`, whose hooks are set while the screen
// exists; without it the reply is dropped, the hero cache untouched. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "modes/blessing/M_ItemBlessing.h"

namespace engine {
class ParamObject;
}
class M_Character;

/// The garden answer, parsed.
struct MirageGardenData {
    std::vector<std::shared_ptr<M_Character>> bestHeroes;  // the stands, in order
    std::vector<std::shared_ptr<M_Character>> mineHeroes;  // blessable, with power
    std::vector<M_ItemBlessing> slots;
    std::int32_t maxBagHero = 0;
    std::int32_t currentBagHero = 0;
    std::int32_t countMirage = 0;   // slots opened with olive branches
    std::int32_t countDiamond = 0;  // slots opened with diamonds
};

class MirageHandle {
public:
    /// The garden screen's reply operations.
    struct Screen {
        std::function<void(const MirageGardenData&)> SetDataGuiScene;
        std::function<void(const std::string& hashH, std::int16_t level, std::int16_t star)>
            HandleBlessing;
        std::function<void(const std::string& hashH)> RemoveHero;
        std::function<void(std::int16_t position, std::int32_t kind)> UpdateSlotUI;
        std::function<void(std::int32_t countMirage, std::int32_t countDiamond)>
            OpenSlotMirageGarden;
        bool exists() const { return static_cast<bool>(SetDataGuiScene); }
    };
    static Screen screen;

    static void handleLoadSceneMirageGarden(const engine::ParamObject& params);
    static void handleBlessingHero(const engine::ParamObject& params);
    static void handleRemoveBlessingHero(const engine::ParamObject& params);
    static void RemoveCooldownBlessing(const engine::ParamObject& params);
    static void OpenSlotBlessing(const engine::ParamObject& params);

    /// The parse of a 16020 reply that succeeded.
    static MirageGardenData parseGarden(const engine::ParamObject& params);
    /// Hands the five handlers to the hero extension's dispatcher.
    static void registerHandlers();
};
