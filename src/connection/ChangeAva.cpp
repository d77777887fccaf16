#include "connection/ChangeAva.h"

#include "connection/AvaPrf.h"
#include "connection/FramePrf.h"
#include "connection/PlayerInfo.h"
#include "connection/ProfilePictures.h"
#include "connection/ProfileWidgets.h"
#include "connection/UserSendUtil.h"
#include "data/QuickFunction.h"
#include "platform/core/Templates.h"
#include "shell/GameManager.h"
#include "shell/playerGUIPrf.h"

ChangeAva* ChangeAva::instance = nullptr;

void ChangeAva::Awake() {
    instance = this;
}

void ChangeAva::OnDestroy() {
    // The rows ask the picker for its choice; a destroyed picker must not be reached.
    if (instance == this) instance = nullptr;
}

void ChangeAva::OnEnable() {
    if (const PlayerInfo* profile = PlayerInfo::instance) {
        avaId = profile->CavaId;
        frameId = profile->CframeId;
    }
    showPreview();
    setListAva();
}

void ChangeAva::showPreview() {
    ProfilePictures::show(previewAvatar.get(), ProfilePictures::avatar(avaId));
    ProfilePictures::show(previewFrame.get(), ProfilePictures::frame(frameId, false));
}

namespace {

/// Empties the list and adds one row from the template per entry, set by `fill`.
template <class Row, class Entries, class Fill>
void rebuildList(const engine::ObjRef<engine::GameObject>& list, const std::string& rowTemplate,
                 const Entries& entries, Fill fill) {
    engine::GameObject* parent = list.get();
    if (!parent) return;
    QuickFunction::removeAllChildren(parent);
    const engine::Template* source = engine::Templates::find(rowTemplate);
    if (!source) return;  // logged by find
    for (const auto& entry : entries) {
        engine::GameObject* object = engine::Instantiate(source, parent->transform());
        if (Row* row = object ? object->getComponent<Row>() : nullptr) fill(*row, entry);
    }
}

}  // namespace

void ChangeAva::setListAva() {
    static const std::vector<std::string> none;
    const auto& owned = PlayerInfo::instance ? PlayerInfo::instance->avaListAvail : none;
    rebuildList<AvaPrf>(avaList, avaPrf, owned,
                        [](AvaPrf& row, const std::string& id) { row.setData(id); });
}

void ChangeAva::setListFrame() {
    static const std::vector<std::int32_t> none;
    const auto& owned = PlayerInfo::instance ? PlayerInfo::instance->avaFrameListAvail : none;
    rebuildList<FramePrf>(frameList, framePrf, owned,
                          [](FramePrf& row, std::int32_t number) { row.setData(number); });
}

void ChangeAva::updateCava(const std::string& avatarId) {
    avaId = avatarId;
    showPreview();
    setListAva();
}

void ChangeAva::updateCframe(std::int32_t frameNumber) {
    frameId = frameNumber;
    showPreview();
    setListFrame();
}

void ChangeAva::confirmChange() {
    if (avaId.empty() && frameId == 0) return;
    UserSendUtil::RequestsUpdateAvatar(avaId, frameId);
    pending().push_back(shownNow());
    show({avaId, frameId});
}

std::deque<ChangeAva::Choice>& ChangeAva::pending() {
    static std::deque<Choice> changes;
    return changes;
}

ChangeAva::Choice ChangeAva::shownNow() {
    if (const PlayerInfo* profile = PlayerInfo::instance)
        return {profile->CavaId, profile->CframeId};
    if (const GameManager* manager = GameManager::instance)
        return {manager->m_User.avaId, manager->m_User.frameId};
    return {};
}

void ChangeAva::show(const Choice& choice) {
    if (PlayerInfo* profile = PlayerInfo::instance)
        profile->updateAva(choice.avaId, choice.frameId);
    if (playerGUIPrf* header = playerGUIPrf::instance) {
        header->updateAvatar(choice.avaId, choice.frameId);  // also stores them in m_User
    } else if (GameManager* manager = GameManager::instance) {
        manager->m_User.avaId = choice.avaId;
        manager->m_User.frameId = choice.frameId;
    }
}

void ChangeAva::onChangeReply(bool accepted) {
    auto& changes = pending();
    if (changes.empty()) return;  // no change of this run is waiting (sent before a re-login)
    const Choice before = std::move(changes.front());
    changes.pop_front();
    if (accepted) return;
    if (!changes.empty()) {
        // A later change is on screen: if that one is refused too, go back past both.
        changes.front() = before;
        return;
    }
    show(before);
    if (ChangeAva* picker = instance) {
        picker->avaId = before.avaId;
        picker->frameId = before.frameId;
        picker->showPreview();
    }
}

engine::GameObject* ChangeAva::build(const engine::Template&) {
    using namespace profile_widgets;
    engine::GameObject* root = popup("ChangeAva", {900.0f, 600.0f});
    auto* picker = root->addComponent<ChangeAva>();
    picker->previewAvatar =
        widget<engine::Image>(*root, "previewAvatar", {{-330.0f, 160.0f}, {140.0f, 140.0f}});
    picker->previewFrame =
        widget<engine::Image>(*root, "previewFrame", {{-330.0f, 160.0f}, {160.0f, 160.0f}});
    picker->avaList = child(*root, "avaList", {{100.0f, 130.0f}, {600.0f, 250.0f}});
    picker->frameList = child(*root, "frameList", {{100.0f, -140.0f}, {600.0f, 250.0f}});
    button(*root, "frameTab", "LB_Frame", {{-330.0f, -90.0f}, {160.0f, 50.0f}})
        ->onClick()
        .add(bind(picker, &ChangeAva::setListFrame));
    button(*root, "confirmBtn", "LB_Confirm", {{-330.0f, -220.0f}, {180.0f, 60.0f}})
        ->onClick()
        .add(bind(picker, &ChangeAva::confirmChange));
    return root;
}
