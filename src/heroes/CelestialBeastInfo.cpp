/*
 * Shows one celestial beast at a time and lets the player put it in use. Opening the screen
 * requests the list, and setData draws each reply: it updates the shared beast records first, then
 * the button, model, texts and skills. m_CelestialBeast is the record shown last; changeCelestial
 * sends its id, and onChooseSkill reads the skills that fillSkills stored in it. A change goes
 * from onChangeBtn through a confirmation to changeCelestial, and its reply ends in
 * handleChangeCelestial.
 */
#include "heroes/CelestialBeastInfo.h"

#include "data/GameManagerTables.h"
#include "data/QuickFunction.h"
#include "heroes/CelestialModelTemplates.h"
#include "heroes/CelestialSendUtil.h"
#include "heroes/NumberText.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "platform/net/ParamObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/GameManager.h"
#include "shell/MusicManager.h"
#include "shell/UiBuild.h"
#include "shell/UiManager.h"

CelestialBeastInfo* CelestialBeastInfo::instance = nullptr;

namespace {

// Returns the table's own record, not a copy, so a flag set through it is seen wherever the table
// is read. An unknown id is logged and gives null, which callers must test.
std::shared_ptr<M_CelestialBeast> configuredBeast(const std::string& id) {
    GameManagerTables* tables = GameManagerTables::instance;
    std::shared_ptr<M_CelestialBeast>* found =
        tables ? tables->celestialBeastDict.find(id) : nullptr;
    if (!found || !*found) {
        engine::log::error("celestial beast \"", engine::log::outside(id), "\" is not configured");
        return nullptr;
    }
    return *found;
}

/// The version object that holds an in-use mark.
engine::GameObject* versionOf(const engine::ObjRef<engine::GameObject>& mark) {
    engine::GameObject* object = mark.get();
    engine::Transform* parent = object ? object->transform()->parent() : nullptr;
    return parent ? parent->gameObject() : nullptr;
}

// Takes null because versionOf gives null for a mark that is unset or has no parent.
void setActive(engine::GameObject* object, bool shown) {
    if (object) object->setActive(shown);
}

std::string numberOf(const engine::ParamObject& attr, const char* key) {
    return hero_text::numberText(attr.getFloat(key));
}

}  // namespace

// ---- Life -------------------------------------------------------------------------------

void CelestialBeastInfo::Awake() {
    instance = this;
}

void CelestialBeastInfo::OnEnable() {
    // Nothing is drawn yet; the widgets change when the reply reaches setData.
    CelestialSendUtil::RequestGetListCelestialBeast();
    if (MusicManager* music = MusicManager::Instance()) music->PlayMusicCelestial();
}

void CelestialBeastInfo::OnDisable() {
    if (MusicManager* music = MusicManager::Instance()) music->Stop();
    // The model is dropped on closing and made again by showModel when the next reply comes in.
    if (engine::GameObject* holder = beast.get())
        for (engine::Transform* child : holder->transform()->children())
            engine::Destroy(child->gameObject());
}

void CelestialBeastInfo::OnDestroy() {
    if (GameManagerTables::instance) GameManagerTables::instance->tabletDict.clear();
    // Only the current instance clears the pointer: if a newer screen has already registered
    // itself in Awake, destroying the old one must not unregister it.
    if (instance == this) instance = nullptr;
}

// ---- Replies ----------------------------------------------------------------------------

void CelestialBeastInfo::setData(const engine::ParamObject& reply) {
    // Owned beasts come first, because the "id" branch below reads is_available, which this same
    // reply may just have set. The flag is only ever switched on here; a beast missing from the
    // list keeps the value it had.
    if (reply.containsKey("ha")) {
        for (const std::string& id : reply.getTextArray("ha")) {
            if (const auto record = configuredBeast(id)) record->is_available = true;
            if (id == kBeast0) {
                ui_build::setShown(cel0lock, false);
                ui_build::setShown(cel0selLock, false);
            } else if (id == kBeast1) {
                ui_build::setShown(cel1lock, false);
                ui_build::setShown(cel1selLock, false);
            }
        }
    }
    std::string shown;
    if (const auto id = reply.tryGetText("id")) {
        shown = std::string(*id);
        const auto record = configuredBeast(shown);
        const bool available = record && record->is_available;
        const bool inUse = available && record->is_selected;
        // Three cases: a beast not available gets the in-use look with "Select" and a dead button;
        // the one in use gets the same look with "Selected", also dead; an available one not in
        // use gets the normal look with "Select" and can be pressed.
        setSelectButton(!available || inUse, inUse ? "Selected" : "Select", available && !inUse);
    }
    // Read after "id", so when a reply carries both, the beast in use is the one shown and its
    // button state wins.
    if (const auto use = reply.tryGetText("use")) {
        shown = std::string(*use);
        // One beast is in use: the others' flags go, as after a change.
        if (GameManagerTables* tables = GameManagerTables::instance)
            for (auto& [id, record] : tables->celestialBeastDict)
                if (record) record->is_selected = id == shown;
        // Called just for the error it logs when the id isn't configured; the result isn't needed.
        configuredBeast(shown);
        showInUse(shown, true);
        setSelectButton(true, "Selected", false);
    }
    // A reply with neither "id" nor "use" names no beast to draw; by this point only the
    // availability flags and locks have been updated.
    DATA_FAIL_IF_VOID(shown.empty(), "celestial reply names no beast to show");
    showModel(shown);
    ui_build::setText(NAME, GameManager::Translate(shown + "_name"));
    ui_build::setText(nickname, GameManager::Translate(shown + "_desc"));
    // The level the reply gives; without one the line keeps the key, as before.
    const auto level = reply.tryGetShort("lv");
    ui_build::setText(LV, GameManager::Translate("guild_level") + " " +
                              (level ? std::to_string(*level) : std::string("lv")));
    setAttr(reply);
    // Must be set before fillSkills, which writes into this record without testing it. For a beast
    // that isn't configured it becomes null, and changeCelestial and onChooseSkill check for that.
    m_CelestialBeast = configuredBeast(shown);
    if (m_CelestialBeast) fillSkills(reply);
}

void CelestialBeastInfo::setAttr(const engine::ParamObject& reply) {
    const engine::ParamObject* attr = reply.tryGetObject("attr");
    // Without "attr" the four numbers stay as they are.
    if (!attr) return;
    ui_build::setText(ATK, numberOf(*attr, "atk"));
    ui_build::setText(DPEN, numberOf(*attr, "dpen"));
    ui_build::setText(CRIT, numberOf(*attr, "crit"));
    ui_build::setText(CRITD, numberOf(*attr, "critD"));
}

void CelestialBeastInfo::fillSkills(const engine::ParamObject& reply) {
    // The record outlives the reply, so without the clearing each new reply for the same beast
    // would append its skills once more.
    m_CelestialBeast->skills.clear();
    const engine::ParamArray* skills = reply.tryGetArray("skills");
    // A row past the reply's skills has nothing to show (or the previous beast's): it is hidden.
    const std::size_t count = skills ? skills->size() : 0;
    for (std::size_t i = 0; i < skill.size(); ++i) ui_build::setShown(skill[i], i < count);
    if (!skills) return;
    const GameManagerTables* tables = GameManagerTables::instance;
    for (std::size_t i = 0; i < skills->size(); ++i) {
        const engine::ParamObject& element = skills->getObject(i);
        M_Skill entry;
        entry.sId = element.getText("id");
        entry.sLevel = element.getInt("level");
        // A missing description is logged but the skill is kept, so indexes in the record still
        // match the rows. The texts on screen are translated from the skill id and don't depend on
        // this entry.
        const auto* described = tables ? tables->skillDesc.find(entry.sId) : nullptr;
        if (described && *described) {
            entry.sName = (*described)->sName;
            entry.sDesc = (*described)->sDesc;
        } else {
            engine::log::error("celestial skill \"", engine::log::outside(entry.sId),
                               "\" has no description");
        }
        // The reply may hold more skills than there are rows; the extra ones are stored but not
        // drawn.
        if (i < skillname.size())
            ui_build::setText(skillname[i], GameManager::Translate(entry.sId + "_name") + " (LV." +
                                                std::to_string(entry.sLevel) + ")");
        if (i < SkillImgs.size())
            ui_build::trySpriteWithId(SkillImgs[i], kSkillIconFolder, entry.sId);
        m_CelestialBeast->skills.push_back(std::move(entry));
    }
}

// The look and the press state are separate arguments because a beast that can't be chosen yet
// shares the in-use sprite without being in use.
void CelestialBeastInfo::setSelectButton(bool inUseLook, const char* term, bool interactable) {
    const std::string& sprite = inUseLook ? selected : select;
    // An empty sprite name keeps the picture the button already has.
    if (!sprite.empty()) ui_build::trySprite(selectBtn, sprite);
    ui_build::setText(selectTxt, GameManager::Translate(term));
    if (engine::Button* button = selectButton.get()) button->setInteractable(interactable);
}

void CelestialBeastInfo::showInUse(const std::string& id, bool switchVersions) {
    const bool first = id == kBeast0;
    const bool second = id == kBeast1;
    // Any other id leaves all marks as they were.
    if (!first && !second) return;
    ui_build::setShown(cel0use, first);
    ui_build::setShown(cel0seluse, first);
    ui_build::setShown(cel1use, second);
    ui_build::setShown(cel1seluse, second);
    // After a change only the marks move; the versions are switched just when a reply names the
    // beast in use.
    if (!switchVersions) return;
    // Each beast has two versions, found through the mark each one holds, and exactly one is to be
    // active. With the first beast in use, the parents of cel0seluse and cel1use are switched on
    // and those of cel0use and cel1seluse off.
    setActive(versionOf(cel0seluse), first);
    setActive(versionOf(cel0use), !first);
    setActive(versionOf(cel1seluse), second);
    setActive(versionOf(cel1use), !second);
}

void CelestialBeastInfo::showModel(const std::string& id) {
    engine::GameObject* holder = beast.get();
    if (!holder) return;
    // The old model goes first, so when one of the lookups below fails the holder is left empty
    // and doesn't show the wrong beast.
    for (engine::Transform* child : holder->transform()->children())
        engine::Destroy(child->gameObject());
    // The beasts are known once the tables are loaded, which is before this screen opens.
    CelestialModelTemplates::registerAll();
    const auto path = QuickFunction::pathWithId(CelestialModelTemplates::kFolder, id);
    if (!path) return;
    const engine::Template* model = QuickFunction::getAssetPref(*path);
    if (!model) return;
    if (engine::GameObject* made = engine::Instantiate(model, holder->transform()))
        made->transform()->setLocalPosition({0.0f, 0.0f, 0.0f});
}

void CelestialBeastInfo::handleChangeCelestial(bool failed) {
    // changeCelestial switched the button off when it sent the request, so a failure has to switch
    // it on again for another try.
    if (failed) {
        if (engine::Button* button = selectButton.get()) button->setInteractable(true);
        return;
    }
    setSelectButton(true, "Selected", false);
    // The reply is handled without an id of its own, so the beast last shown is taken as the one
    // changed to.
    const std::string id = m_CelestialBeast ? m_CelestialBeast->id : std::string();
    showInUse(id, false);
    if (GameManagerTables* tables = GameManagerTables::instance)
        for (auto& [key, record] : tables->celestialBeastDict)
            if (record) record->is_selected = key == id;
}

// ---- Bindings ---------------------------------------------------------------------------

void CelestialBeastInfo::chooseCEL0() {
    CelestialSendUtil::RequestGetCelestialBeastInfo(kBeast0);
}

void CelestialBeastInfo::chooseCEL1() {
    CelestialSendUtil::RequestGetCelestialBeastInfo(kBeast1);
}

void CelestialBeastInfo::getListCelestialBeast() {
    CelestialSendUtil::RequestGetListCelestialBeast();
}

void CelestialBeastInfo::onChangeBtn() {
    GameManager* game = GameManager::instance;
    if (!game) return;
    // The confirmation may be answered after the screen is gone, so the handler holds a reference
    // it can test, not `this`.
    const engine::ObjRef<CelestialBeastInfo> self = this;
    game->showNotiConfirm(
        GameManager::Translate("confirm change celestial"), gameObject(),
        [self] {
            if (CelestialBeastInfo* screen = self.get()) screen->changeCelestial();
        },
        GameManager::Translate("confirm"), GameManager::Translate("cancel"), nullptr);
}

void CelestialBeastInfo::changeCelestial() {
    // Without a shown beast there is no id to send, for instance before the first reply that names
    // one.
    DATA_FAIL_IF_VOID(!m_CelestialBeast, "no celestial beast shown to change to");
    CelestialSendUtil::RequestChangeCelestial(m_CelestialBeast->id);
    // Off until the reply, so that a second tap can't send the change again.
    if (engine::Button* button = selectButton.get()) button->setInteractable(false);
}

// A tap on the row chosen last opens or closes the skill box; a tap on another row opens the box
// if needed and moves the mark there. The texts are then filled from the skills stored by
// fillSkills.
void CelestialBeastInfo::onChooseSkill(int row) {
    // Read once before anything is changed, since the calls below switch the same box.
    const bool boxOpen = boxskill.get() && boxskill->activeSelf();
    // A row outside the marks, which Cskill may also hold, gives an empty reference. That one is
    // static because the lambda returns by reference.
    const auto mark = [this](int i) -> const engine::ObjRef<engine::GameObject>& {
        static const engine::ObjRef<engine::GameObject> none;
        return i >= 0 && static_cast<std::size_t>(i) < chooseSkill.size()
                   ? chooseSkill[static_cast<std::size_t>(i)]
                   : none;
    };
    if (row == Cskill) {
        ui_build::setShown(boxskill, !boxOpen);
        ui_build::setShown(skillbtn, !boxOpen);
        ui_build::setShown(mark(row), !boxOpen);
    } else {
        if (!boxOpen) ui_build::setShown(boxskill, true);
        ui_build::setShown(skillbtn, true);
        ui_build::setShown(mark(row), true);
        // With the box closed, the old row's mark was already hidden by the tap that closed it.
        if (boxOpen) ui_build::setShown(mark(Cskill), false);
    }
    // Updated only now, because the branch above still needs the previous row to hide its mark.
    Cskill = row;
    // Rows can be tapped before a reply has filled the skills, or beyond the number it gave; the
    // box then keeps its earlier texts.
    if (!m_CelestialBeast || row < 0 ||
        static_cast<std::size_t>(row) >= m_CelestialBeast->skills.size())
        return;
    const M_Skill& chosen = m_CelestialBeast->skills[static_cast<std::size_t>(row)];
    ui_build::setText(skillName, GameManager::Translate(chosen.sId + "_name") + " (Lv." +
                                     std::to_string(chosen.sLevel) + ")");
    // Description keys count levels from 0, so level 3 of a skill reads the key that ends in "_2".
    ui_build::setText(skillDesc,
                      GameManager::Translate(chosen.sId + "_" + std::to_string(chosen.sLevel - 1)));
    ui_build::trySpriteWithId(skillImg, kSkillIconFolder, chosen.sId);
    // Skill types are tied to the row and not to the skill, so a row past that table leaves the
    // type text unchanged.
    if (static_cast<std::size_t>(row) < kSkillTypes.size())
        ui_build::setText(skillType,
                          GameManager::Translate(kSkillTypes[static_cast<std::size_t>(row)]));
}

void CelestialBeastInfo::OnBack() {
    if (UiManager::instance) UiManager::instance->showCelestial(false);
}
