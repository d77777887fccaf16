/*
 * Runs the sage academy screen: a header with level and attributes, a skill tree, and a panel for
 * the selected node. Awake clones the configured skills into listSkill and builds one object for
 * each in listGO_Skill; the same index in both lists means the same node. Server replies enter
 * through setData, updateAttribute, PointSkill and updateTree. A tap selects a node in CacheSkill
 * and arms the panel's buttons, whose steps change level and points at once and send the request
 * without waiting for the answer. While the sage tutorial runs, controlHideBoard keeps the panel
 * open and skillID_Next holds the following node.
 */
#include "heroes/SageAcademy.h"

#include <algorithm>
#include <set>

#include "data/C_Util.h"
#include "data/Extensions.h"
#include "data/GameManagerTables.h"
#include "heroes/MageSendUtil.h"
#include "heroes/NumberText.h"
#include "heroes/SageSkill_Prefab.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Tasks.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/GUIAnim_Event.h"
#include "shell/GameManager.h"
#include "shell/MusicManager.h"
#include "shell/NotiManager.h"
#include "shell/TutorialManage.h"
#include "shell/UiBuild.h"
#include "shell/UiManager.h"

// The live academy, not owned: set in Awake and cleared in OnDestroy. It is null while no academy
// exists, so outside callers test it before use.
SageAcademy* SageAcademy::instance = nullptr;

namespace {

constexpr float kPanelOffset = 400.0f;  // the panel sits beside the tapped node, towards the middle

// Folds two cases into null, no tutorial manager and a sage tutorial already finished, so callers
// need a single test.
TutorialManage* runningSageTutorial() {
    TutorialManage* tutorial = TutorialManage::instance;
    return tutorial && !tutorial->CheckEndTut(C_Enum::TUTORIAL::SAGE) ? tutorial : nullptr;
}

// Gives an empty string both for an id outside the path and for its last id. OnClickSkill_Tutorial
// takes the empty string as the end of the tutorial.
std::string nextOnPath(const std::string& id) {
    const auto& path = SageAcademy::kTutorialPath;
    const auto found = std::find(path.begin(), path.end(), id);
    if (found == path.end() || found + 1 == path.end()) return {};
    return *(found + 1);
}

std::string percent(float value) {
    return hero_text::numberText(value) + "%";
}

}  // namespace

// ---- Life -------------------------------------------------------------------------------

void SageAcademy::Awake() {
    // A second academy destroys itself and leaves the first one registered. The tests against
    // `instance` in the other life methods keep such a duplicate from starting music, sending
    // requests or clearing the pointer.
    if (instance && instance != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    // Must precede buildTree, which reads this table. Without it the tree stays empty.
    if (GameManagerTables::instance) dicsSageSkill = &GameManagerTables::instance->sageSkillDics;
    buildTree();
}

void SageAcademy::OnEnable() {
    if (instance != this) return;
    if (MusicManager* music = MusicManager::Instance()) music->PlayMusicSage();
    // The header is filled by the reply, through setData; until then it shows what it had before.
    MageSendUtil::sendRequestLoadScene();
    TutorialManage* tutorial = TutorialManage::instance;
    // Without a tutorial manager the reset buttons keep their present visibility, since the lines
    // below are not reached.
    if (!tutorial) return;
    if (!tutorial->CheckEndTut(C_Enum::TUTORIAL::SAGE)) {
        tutorial->curTUT = static_cast<std::int32_t>(C_Enum::TUTORIAL::SAGE);
        tutorial->currentIndex = 1;
        tutorial->showDialoguePixie(true, true);
        tutorial->setPixieDiaLogue();
    }
    // Both reset buttons stay hidden until FIGHTING_13 is finished.
    const bool resets = tutorial->CheckEndTut(C_Enum::TUTORIAL::FIGHTING_13);
    ui_build::setShown(btnResetAllSkill, resets);
    ui_build::setShown(btnResetLastColumnSkill, resets);
}

void SageAcademy::OnDisable() {
    if (instance != this) return;
    if (MusicManager* music = MusicManager::Instance()) music->Stop();
}

void SageAcademy::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// Fills both lists from the table in step. Each early return comes before the two pushes, so the
// lists keep equal length and matching indexes even when the tree is cut short; nodes built up to
// that point remain usable.
void SageAcademy::buildTree() {
    listSkill.clear();
    listGO_Skill.clear();
    if (!dicsSageSkill) return;
    std::size_t j = 0;
    for (const auto& [id, configured] : *dicsSageSkill) {
        // An empty record uses up no anchor, because `j` advances only after a node is built.
        // Records A, empty, B therefore take anchors 0 and 1.
        if (!configured) continue;
        if (j >= skillSlot.size() || !skillSlot[j].get()) {
            engine::log::error("sage academy: no anchor for node ", j, " (", id, "); tree cut");
            return;
        }
        // The player's level is kept in the clone, so study steps and server replies don't write
        // to the configured record.
        std::shared_ptr<M_SageSkill> copy = configured->Clone();
        engine::GameObject* made =
            engine::Instantiate(SageSkill_Prefab::kTemplate, skillSlot[j]->transform());
        SageSkill_Prefab* object = made ? made->getComponent<SageSkill_Prefab>() : nullptr;
        if (!object) {
            engine::log::error("sage academy: node template ", SageSkill_Prefab::kTemplate,
                               " is missing");
            return;
        }
        listSkill.push_back(copy);
        listGO_Skill.emplace_back(made);
        updateSkill(copy, *object);
        ++j;
    }
}

// ---- Header -----------------------------------------------------------------------------

void SageAcademy::setData(M_SageAcademy academy) {
    m_SageAcademy = std::move(academy);
    updateUI();
}

float SageAcademy::progressFill() const {
    // No upper threshold to measure against, so the bar is drawn full.
    if (m_SageAcademy.maxExp < 1) return 1.0f;
    const float reached =
        static_cast<float>(M_SageAcademy::threshold(m_SageAcademy.lvl).value_or(0));
    const float span = static_cast<float>(m_SageAcademy.maxExp) - reached;
    // Equal thresholds leave nothing to fill: a full bar, never a division by zero.
    if (span <= 0.0f) return 1.0f;
    return std::clamp(static_cast<float>(m_SageAcademy.exp) / span, 0.0f, 1.0f);
}

void SageAcademy::updateUI() {
    const M_SageAcademy::Attribute& attribute = m_SageAcademy.attribute;
    // The order here decides which text shows which value: the index in this array is the index in
    // textAttribute. The attack is a plain number, the other three carry a percent sign.
    const std::array<std::string, 4> texts = {
        hero_text::numberText(attribute.attack), percent(attribute.Crit),
        percent(attribute.defencePenetration), percent(attribute.critBonus)};
    for (std::size_t i = 0; i < texts.size() && i < textAttribute.size(); ++i)
        ui_build::setText(textAttribute[i], texts[i]);
    if (!textLevel.empty())
        ui_build::setText(textLevel[0], GameManager::Translate("guild_level") + " " +
                                            std::to_string(m_SageAcademy.lvl));
    if (engine::Image* bar = progressLevel.get()) bar->setFillAmount(progressFill());
}

void SageAcademy::updateAttribute(const M_SageAcademy::Attribute& attribute) {
    // Refers to the stored attributes themselves, so the start values must be taken into `counts`
    // before the assignment at the end replaces them.
    const M_SageAcademy::Attribute& old = m_SageAcademy.attribute;
    const std::array<std::pair<float, float>, 4> counts = {
        std::pair{old.defencePenetration, attribute.defencePenetration},
        {old.Crit, attribute.Crit},
        {old.attack, attribute.attack},
        {old.critBonus, attribute.critBonus}};
    for (std::size_t i = 0; i < counts.size() && i < textAttribute.size(); ++i)
        C_Util::numTextEffect(textAttribute[i], counts[i].first, counts[i].second, 1.0f);
    m_SageAcademy.attribute = attribute;
}

// ---- Points and tree --------------------------------------------------------------------

void SageAcademy::PointSkill(std::int32_t points) {
    pointSkill = points;
    ui_build::setText(textPoint, GameManager::Translate("LB_Sage_RemanningSkillPoints:") + " " +
                                     std::to_string(points));
    if (NotiManager::instance) NotiManager::instance->RecNoti(points > 0, {kSkillBadge});
}

// The pointer is borrowed from listSkill and must not be kept past a rebuild of the tree. Null
// means the id is not in the tree, which callers must handle.
M_SageSkill* SageAcademy::node(const std::string& id) const {
    for (const auto& skill : listSkill)
        if (skill && skill->id == id) return skill.get();
    return nullptr;
}

// Matches by the skill the object currently holds, not by list index, and skips objects that are
// gone or have no skill yet.
SageSkill_Prefab* SageAcademy::nodeObject(const std::string& id) const {
    for (const auto& object : listGO_Skill) {
        SageSkill_Prefab* prefab =
            object.get() ? object->getComponent<SageSkill_Prefab>() : nullptr;
        if (prefab && prefab->skill() && prefab->skill()->id == id) return prefab;
    }
    return nullptr;
}

void SageAcademy::updateSkill(const std::shared_ptr<M_SageSkill>& skill, SageSkill_Prefab& object) {
    object.UpdateUI(skill);
    // The handler holds references that are checked at tap time instead of plain pointers, so a
    // tap after the academy or node is destroyed does nothing.
    const engine::ObjRef<SageAcademy> self = this;
    const engine::ObjRef<SageSkill_Prefab> tapped = &object;
    object.actionClick([self, tapped] {
        SageAcademy* academy = self.get();
        SageSkill_Prefab* node = tapped.get();
        if (academy && node) academy->onNodeTapped(*node);
    });
}

// Redraws every node and not just the changed one, because a new level can meet the dependency of
// another node.
void SageAcademy::RefreshList() {
    for (const auto& object : listGO_Skill)
        if (SageSkill_Prefab* prefab =
                object.get() ? object->getComponent<SageSkill_Prefab>() : nullptr)
            prefab->UpdateUI();
}

// `ids` is the complete set of nodes the server reported, with their levels already written.
// Handlers are bound again here, and the tutorial step comes last so that its extra handler is
// added to the finished node.
void SageAcademy::updateTree(const std::vector<std::string>& ids) {
    const std::set<std::string, std::less<>> reported(ids.begin(), ids.end());
    for (std::size_t i = 0; i < listSkill.size(); ++i) {
        const auto& skill = listSkill[i];
        if (!skill) continue;
        // The reply need not list unstudied nodes. After a reset this is what brings the old
        // levels down to zero.
        if (!reported.contains(skill->id)) skill->skilllevel = 0;
        if (i < listGO_Skill.size())
            if (SageSkill_Prefab* prefab = listGO_Skill[i].get()
                                               ? listGO_Skill[i]->getComponent<SageSkill_Prefab>()
                                               : nullptr)
                updateSkill(skill, *prefab);
    }
    TutorialManage* tutorial = runningSageTutorial();
    if (!tutorial) return;
    tutorial->Hand_Hide();
    // A node missing from the tree counts as level 0, so it can become the target;
    // OnClickSkill_Tutorial then logs it and stops.
    const auto at = [this](const char* id) {
        const M_SageSkill* skill = node(id);
        return skill ? skill->skilllevel : 0;
    };
    // Picks the first unfinished step from the levels themselves, so a tutorial left halfway
    // resumes at the right node. With SS0002 at 1 and SS0006 below kTutorialSS0006Level the target
    // is SS0006; when all steps are done it stays empty, which ends the tutorial.
    std::string target;
    if (at("SS0002") == 0)
        target = "SS0002";
    else if (at("SS0006") < kTutorialSS0006Level)
        target = "SS0006";
    else
        for (const char* id : {"SS0008", "SS0014", "SS0017", "SS0022", "SS0025", "SS0027"})
            if (at(id) == 0) {
                target = id;
                break;
            }
    OnClickSkill_Tutorial(target);
}

// ---- Buttons ----------------------------------------------------------------------------

void SageAcademy::BackScene() {
    UiManager* ui = UiManager::instance;
    if (!ui) return;
    ui->showSageAcademy(false);
    TutorialManage* tutorial = TutorialManage::instance;
    // A player who has not finished FIGHTING_13 is taken back to the campaign; otherwise the
    // academy just closes.
    if (tutorial && !tutorial->CheckEndTut(C_Enum::TUTORIAL::FIGHTING_13)) ui->showCampaign(true);
}

void SageAcademy::onSkillButtonClick() {
    MageSendUtil::sendGetSageSkill();
    // Counts distinct columns. The loop below relies on them being numbered from 0 without gaps:
    // columns 0, 1 and 2 give a count of 3, and the loop visits exactly those.
    std::set<std::int32_t> columns;
    for (const auto& skill : listSkill)
        if (skill) columns.insert(skill->column);
    const std::int32_t count = static_cast<std::int32_t>(columns.size());
    for (std::int32_t column = 0; column < count; ++column)
        for (std::size_t i = 0; i < listSkill.size() && i < listGO_Skill.size(); ++i)
            if (listSkill[i] && listSkill[i]->column == column && listGO_Skill[i].get())
                engine::tasks().run(
                    GUIAnim_Event::Anim_ScaleOpen(listGO_Skill[i], {0.0f, 0.0f, 0.0f}, 0.5f, 0.0f),
                    {});
}

void SageAcademy::onClickResetAllSkill() {
    if (!GameManager::instance) return;
    GameManager::instance->showNotiConfirm(
        GameManager::Translate("SageSkill_ResetAll"), gameObject(),
        [] {
            // The order matters: the tree is asked for after the reset, so the second reply can
            // carry the emptied levels. The handler captures nothing and so does not depend on the
            // academy still existing when the player confirms.
            MageSendUtil::sendSageResetSkill();
            MageSendUtil::sendGetSageSkill();
        },
        GameManager::Translate("Yes"), GameManager::Translate("No"), nullptr);
}

void SageAcademy::onClickResetLastColumnSkill() {
    if (!GameManager::instance) return;
    GameManager::instance->showNotiConfirm(
        GameManager::Translate("SageSkill_ResetLastColumn"), gameObject(),
        [] {
            // As with the full reset, the tree request must follow, since the reply to the reset
            // itself updates no node.
            MageSendUtil::sendSageResetLastColumnSkill();
            MageSendUtil::sendGetSageSkill();
        },
        GameManager::Translate("Yes"), GameManager::Translate("No"), nullptr);
}

void SageAcademy::posEquipButtonClick(int) {
    if (GameManager::instance) GameManager::instance->showNoti(kComingSoonCode, false);
}

void SageAcademy::DeSelectSkill() {
    // During a tutorial step the panel must stay open, so closing is refused until onLevelUp lifts
    // the lock.
    if (controlHideBoard) return;
    ui_build::setShown(BoardInfo_Skill, false);
    if (SageSkill_Prefab* cached = CacheSkill.get()) cached->DisplayBG_Choose(false);
    CacheSkill.reset();
}

// ---- The node panel ---------------------------------------------------------------------

std::string SageAcademy::requirementText(const M_SageSkill& skill) const {
    std::string text;
    if (skill.msps > 0)
        text = "- " + GameManager::Translate("Lb_sage_skill_point_spent") + ": " +
               std::to_string(skill.msps);
    if (skill.dependent.empty()) return text;
    std::string needs;
    for (const M_SageSkill::M_Dependent& need : skill.dependent) {
        const auto* configured = dicsSageSkill ? dicsSageSkill->find(need.skill) : nullptr;
        // A needed skill absent from the table is shown by its id. An entry reads like
        // "Name(Lv.2)".
        const std::string name = configured && *configured ? (*configured)->name : need.skill;
        needs += name + "(Lv." + std::to_string(need.level) + ")";
    }
    const std::string line = GameManager::Translate("SageSkill_Dependent");
    if (Extensions::getRegexPattern(line, R"(\[\d+\])").empty()) {
        engine::log::error("term SageSkill_Dependent has no placeholder");
        return text + line;
    }
    return text + Extensions::ReplaceRegexPattern(line, {needs});
}

// Names the other nodes that have at least one tag in common with this one. Tags {a, b} and {b, c}
// meet in b, so each node lists the other; a node without tags excludes nothing and gets an empty
// text.
std::string SageAcademy::exclusionText(const M_SageSkill& skill) const {
    std::string names;
    for (const auto& other : listSkill) {
        if (!other || other->id == skill.id) continue;
        const bool shares = std::any_of(other->tag.begin(), other->tag.end(), [&](const auto& t) {
            return std::find(skill.tag.begin(), skill.tag.end(), t) != skill.tag.end();
        });
        if (!shares) continue;
        if (!names.empty()) names += ", ";
        names += other->name;
    }
    if (names.empty()) return {};
    const std::string line = GameManager::Translate("SageSkill_ExtraCondition");
    // The term needs one placeholder for this skill's name and one for the list. With fewer, the
    // untouched term is returned.
    if (Extensions::getRegexPattern(line, R"(\[\d+\])").size() < 2) {
        engine::log::error("term SageSkill_ExtraCondition lacks its two placeholders");
        return line;
    }
    return Extensions::ReplaceRegexPattern(line, {skill.name, names});
}

void SageAcademy::onNodeTapped(SageSkill_Prefab& object) {
    const std::shared_ptr<M_SageSkill> skill = object.skill();
    if (!skill) return;
    // Leaves before anything is changed, so an earlier selection and its panel stay as they are.
    if (skill->status == 0) {
        if (GameManager::instance)
            GameManager::instance->showNoti(GameManager::Translate("ERR_5000"), true);
        return;
    }
    // Tapping the selected node again must not switch its mark off, hence the comparison.
    if (SageSkill_Prefab* previous = CacheSkill.get(); previous && previous != &object)
        previous->DisplayBG_Choose(false);
    // Set before refreshPanel below, which takes the level and description from CacheSkill.
    CacheSkill = &object;
    object.DisplayBG_Choose(true);
    ui_build::setText(txtName_IS, GameManager::Translate(skill->id + "_name"));
    ui_build::trySprite(avatar_IS, object.getSprite());
    ui_build::setText(txtLvlUpRequire_IS, requirementText(*skill));
    ui_build::setText(txtExtraCondition_IS, exclusionText(*skill));
    engine::GameObject* board = BoardInfo_Skill.get();
    if (engine::GameObject* content = contentBoardInfo.get(); content && board) {
        // Left of the screen's middle the panel opens to the node's right, else to its left.
        const float middle = board->transform()->position().x;
        const engine::Vec3 at = object.transform()->position();
        const engine::Vec3 own = content->transform()->position();
        // With the middle at 960, a node at 300 puts the panel at 700 and a node at 1500 puts it
        // at 1100. A node exactly in the middle opens to the left.
        const float x = at.x < middle ? at.x + kPanelOffset : at.x - kPanelOffset;
        content->transform()->setPosition({x, own.y, at.z});
    }
    ui_build::setShown(BoardInfo_Skill, true);
    refreshPanel();
    engine::Button* levelUp = btnLevelUp.get();
    engine::Button* maximum = btnMaxLevel.get();
    // Handlers from the previous node are dropped first; otherwise they would pile up and one
    // press would study several levels. If StudySkill refuses, the buttons are left without
    // handlers.
    if (levelUp) levelUp->onClick().removeAll();
    if (maximum) maximum->onClick().removeAll();
    // The callback uses this function's locals by reference, so StudySkill must call it before
    // returning and must not store it.
    skill->StudySkill(
        [&](bool allowed) {
            if (!allowed) return;
            const engine::ObjRef<SageAcademy> self = this;
            if (levelUp) {
                levelUp->setInteractable(true);
                levelUp->onClick().add([self] {
                    if (SageAcademy* academy = self.get()) academy->onLevelUp();
                });
            }
            if (maximum) {
                // The tutorial goes step by step through the level button, so the maximum button
                // is disabled while it runs.
                maximum->setInteractable(!runningSageTutorial());
                maximum->onClick().add([self] {
                    if (SageAcademy* academy = self.get()) academy->onMaxLevel();
                });
            }
        },
        true);
}

void SageAcademy::refreshPanel() {
    // Comes before the selection test, so the tree is redrawn even when no node is selected.
    RefreshList();
    SageSkill_Prefab* cached = CacheSkill.get();
    if (!cached || !cached->skill()) return;
    const M_SageSkill& skill = *cached->skill();
    ui_build::setText(txtLevel_IS, GameManager::Translate("Lb_sage_skill_current_level") + "." +
                                       std::to_string(skill.skilllevel) + "/" +
                                       std::to_string(skill.maxLevel()));
    ui_build::setText(txtDesc_IS, skill.levelDescription());
}

void SageAcademy::setPanelButtons(bool interactable) {
    if (engine::Button* levelUp = btnLevelUp.get()) levelUp->setInteractable(interactable);
    if (engine::Button* maximum = btnMaxLevel.get()) maximum->setInteractable(interactable);
}

void SageAcademy::onLevelUp() {
    SageSkill_Prefab* cached = CacheSkill.get();
    if (!cached || !cached->skill()) return;
    const std::shared_ptr<M_SageSkill> skill = cached->skill();
    // The step is applied before the server answers. If it is refused, MageHandle requests the
    // tree again, and that reply overwrites both level and points.
    skill->skilllevel += 1;
    MageSendUtil::sendSageStudySkill(skill->id);
    refreshPanel();
    PointSkill(pointSkill - 1);
    // Asked after level and points have changed, so the answer concerns the next step. A refusal
    // disables both buttons.
    skill->StudySkill(
        [this](bool allowed) {
            if (!allowed) setPanelButtons(false);
        },
        false);
    if (!controlHideBoard || !runningSageTutorial()) return;
    // This node takes several presses: the panel stays open until the level equals
    // kTutorialSS0006Level.
    if (skill->id == "SS0006" && skill->skilllevel != kTutorialSS0006Level) return;
    // The lock has to be lifted first, or DeSelectSkill would return without closing the panel.
    controlHideBoard = false;
    DeSelectSkill();
    if (TutorialManage* tutorial = runningSageTutorial()) tutorial->Hand_Hide();
    // skillID_Next was set when the node was tapped. The call locks the panel again for that node,
    // or finishes the tutorial when the id is empty.
    OnClickSkill_Tutorial(skillID_Next);
}

void SageAcademy::onMaxLevel() {
    SageSkill_Prefab* cached = CacheSkill.get();
    if (!cached || !cached->skill()) return;
    const std::shared_ptr<M_SageSkill> skill = cached->skill();
    // Repeats single steps until the maximum level, the last point or a refusal. From level 2 of 5
    // with 2 points, and each step allowed, it ends at level 4 with 0 points.
    while (skill->skilllevel < skill->maxLevel() && pointSkill > 0) {
        // Starts as false so that a StudySkill call that gives no answer ends the loop. The value
        // is read right after the call, so the answer must come synchronously.
        bool allowed = false;
        skill->StudySkill([&](bool answer) { allowed = answer; }, false);
        if (!allowed) break;
        skill->skilllevel += 1;
        PointSkill(pointSkill - 1);
    }
    // One request covers the whole run; the server receives the skill's id, not the number of
    // levels taken here.
    MageSendUtil::sendGetMaxSkill(skill->id);
    refreshPanel();
    setPanelButtons(false);
}

void SageAcademy::OnClickSkill_Tutorial(const std::string& id) {
    TutorialManage* tutorial = TutorialManage::instance;
    if (id.empty()) {
        if (tutorial)
            tutorial->UpdateListTutSuccess(static_cast<std::int32_t>(C_Enum::TUTORIAL::SAGE));
        return;
    }
    SageSkill_Prefab* object = nodeObject(id);
    // Tested before the lock is set, so a missing node does not leave the player with a panel that
    // can't be closed.
    if (!object) {
        engine::log::error("sage tutorial: node ", id, " is not in the tree");
        return;
    }
    controlHideBoard = true;
    if (tutorial)
        tutorial->ShowHandTut(object->gameObject(), std::span<engine::GameObject* const>{});
    engine::Button* button = object->button.get();
    if (!button) return;
    const engine::ObjRef<SageAcademy> self = this;
    // A copy is required: onLevelUp passes skillID_Next itself by reference, and the handler below
    // overwrites that field when it runs later.
    const std::string nodeId = id;
    // Runs after the node's own tap, which opens the panel.
    button->onClick().addOnce([self, nodeId] {
        SageAcademy* academy = self.get();
        if (!academy) return;
        // Stored at the tap so that onLevelUp knows where to go once this node's study is done.
        academy->skillID_Next = nextOnPath(nodeId);
        TutorialManage* running = runningSageTutorial();
        engine::GameObject* content = academy->contentBoardInfo.get();
        engine::Button* levelUp = academy->btnLevelUp.get();
        // The tutorial may have ended between arming and tap, so it is checked anew before the
        // hand moves from the node to the level button.
        if (running && content && levelUp) {
            engine::GameObject* lifted[] = {content};
            running->ShowHandTut(levelUp->gameObject(), lifted);
        }
    });
}
