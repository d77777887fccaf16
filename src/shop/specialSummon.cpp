/*
 * Runs a carousel over the ids of the kingdoms with status 0, gathered once in Awake. current
 * indexes that list, and move, showCard and confirmBtn all go through it; with an empty list,
 * currentKingdom returns an empty id and both moving and confirming do nothing.
 */
#include "shop/specialSummon.h"

#include "heroes/HeroInfoSendUtil.h"
#include "heroes/M_Kingdom.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"
#include "shop/TavernScene.h"

namespace {

/// The configured name of a kingdom ("" when unknown).
const std::string& kingdomName(const std::string& id) {
    // Static because the function returns a reference: a plain local string would be gone by the
    // time the caller read it.
    static const std::string none;
    const auto* kingdom =
        GameManager::instance ? GameManager::instance->kingdomsDic.find(id) : nullptr;
    return kingdom && *kingdom ? (*kingdom)->name : none;
}

}  // namespace

void specialSummon::Awake() {
    kingdomIds.clear();
    if (GameManager::instance)
        for (const auto& kingdom : GameManager::instance->kingdoms)
            if (kingdom && kingdom->status == 0) kingdomIds.push_back(kingdom->id);
    current = 0;
    showCard();
}

void specialSummon::OnEnable() {
    if (engine::Button* button = summonBtn.get()) button->setInteractable(true);
}

void specialSummon::Update() {
    // Rewritten only when the shown name changes.
    const std::string& name = kingdomName(currentKingdom());
    if (name == shownName_) return;
    shownName_ = name;
    ui_build::setText(kdName, shownName_);
}

std::string specialSummon::currentKingdom() const {
    return current < kingdomIds.size() ? kingdomIds[current] : std::string();
}

void specialSummon::move(int step) {
    if (kingdomIds.empty()) return;
    const auto size = static_cast<long>(kingdomIds.size());
    // The remainder of a negative number is negative in C++, hence the added size: from card 0 of
    // 3, step -1 gives (-1 + 3) % 3 = 2.
    current = static_cast<std::size_t>(((static_cast<long>(current) + step) % size + size) % size);
    showCard();
}

void specialSummon::showCard() {
    const std::string id = currentKingdom();
    if (!id.empty()) ui_build::trySpriteWithId(cardImage, kCardFolder, "kc_" + id);
    shownName_ = kingdomName(id);
    ui_build::setText(kdName, shownName_);
}

void specialSummon::confirmBtn() {
    const std::string id = currentKingdom();
    if (id.empty()) return;
    if (TavernScene* tavern = TavernScene::instance) tavern->openSummonScene();
    HeroInfoSendUtil::RequestSpecailSummon(id);
    // Stops repeated taps from sending more requests; OnEnable makes the button usable again.
    if (engine::Button* button = summonBtn.get()) button->setInteractable(false);
}
