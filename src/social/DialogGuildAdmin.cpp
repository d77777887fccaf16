/*
 * Shows the current guild's settings and offices and turns edits into settings requests. Enabling
 * the dialog copies the screen's guild record into guildInfo, then draws the card and the office
 * slots from that copy. Edits do not write the record: they pass through sendSettings, which
 * starts afresh from the screen's record. Officers take another path, through ShowDialogOfficer
 * and the officer chooser, which fills itemViceroy or an entry of listLeader directly. Update
 * polls for touches that may close the policy box.
 */
#include "social/DialogGuildAdmin.h"

#include <algorithm>

#include "data/C_Util.h"
#include "data/QuickFunction.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "shell/TermText.h"
#include "shell/UiBuild.h"
#include "social/DialogApplications.h"
#include "social/DialogChooseOfficer.h"
#include "social/EmptySpaceTouch.h"
#include "social/GuildAdminChoosers.h"
#include "social/GuildOffices.h"
#include "social/GuildSettingsRequest.h"
#include "social/GuildUI.h"
#include "social/ManagementInGuild.h"

namespace {

constexpr const char* kAnyone = "ANY_ONE_MAY_JOIN";
constexpr const char* kApproval = "REQUIRES_APPROVAL";

}  // namespace

// The request is first filled from the screen's record, so an edit touches just the field it
// changes and the rest go out as they stand. The edit runs before this returns, which is why
// callers may capture their locals by reference.
template <class Edit>
void DialogGuildAdmin::sendSettings(Edit edit) const {
    GuildUI* screen = GuildUI::instance;
    if (!screen) return;
    GuildSettingsRequest request =
        GuildSettingsRequest::fromGuild(screen->m_curtGuild, screen->lstRequire);
    edit(request);
    request.send();
}

void DialogGuildAdmin::Start() {
    if (DialogRequirement* chooser = dialogGuildRequirement.get()) chooser->SetDelegate(this);
    if (DialogChooseOfficer* chooser = dialogOfficer.get()) chooser->SetDelegate(this);
}

// The notice returns to reading mode, so an edit abandoned when the dialog was closed is not still
// open. buildSlots reads guildInfo, so the copy has to be taken before it runs.
void DialogGuildAdmin::OnEnable() {
    GuildUI* screen = GuildUI::instance;
    if (!screen) return;
    readingNotice(true);
    guildInfo = screen->m_curtGuild;
    showTexts();
    buildSlots();
}

void DialogGuildAdmin::showTexts() {
    if (GuildUI::instance) guildInfo = GuildUI::instance->m_curtGuild;
    const M_Guild& guild = guildInfo;
    ui_build::setText(gId, guild.dId);
    ui_build::setText(guildName, guild.name);
    ui_build::setText(gActPoint, C_Util::formatNumberDot(static_cast<double>(guild.point)));
    ui_build::setText(gLevel, std::to_string(guild.level));
    ui_build::setText(numbRequire, std::to_string(guild.reqLv));
    const GuildLanguage* language = GetLanguage(guild.language);
    ui_build::setText(txtLang, language ? language->shortcut : std::string());
    ui_build::setText(txtNotice, guild.notice);
    ui_build::setText(numbMem,
                      std::to_string(guild.members.size()) + "/" + std::to_string(guild.max));
    // A guild without an emblem id leaves the picture as it was.
    if (!guild.avarId.empty()) ui_build::trySpriteWithId(imgEmblem, kEmblemFolder, guild.avarId);
    showPolicy(guild.verif);
}

void DialogGuildAdmin::showPolicy(const std::string& verif) {
    // "0" is the open policy; every other value, an empty one included, reads as requiring
    // approval.
    TermText::show(txtVerify, verif == "0" ? kAnyone : kApproval);
}

// The viceroy's slot is made first and so comes first in the content, followed by the leaders. The
// old references are dropped along with the old rows, so OnChosen cannot pick a slot from an
// earlier build.
void DialogGuildAdmin::buildSlots() {
    QuickFunction::removeAllChildren(nodeContent.get());
    listLeader.clear();
    itemViceroy = nullptr;
    engine::GameObject* content = nodeContent.get();
    if (!content) return;
    const auto makeSlot = [&]() -> ManagementInGuild* {
        engine::GameObject* made = engine::Instantiate(itemManagerPrf, content->transform());
        auto* slot = made ? made->getComponent<ManagementInGuild>() : nullptr;
        if (slot) slot->parent = this;
        return slot;
    };
    if (ManagementInGuild* viceroy = makeSlot()) {
        viceroy->IsViceroy();
        if (!guildInfo.vice.empty())
            if (const M_MemberInGuild* holder = guildInfo.GetMemberById(guildInfo.vice.front()))
                viceroy->SetData(*holder);
        itemViceroy = viceroy;
    }
    for (std::size_t index = 0; index < guild_offices::kLeaderSlots; ++index) {
        ManagementInGuild* leader = makeSlot();
        if (!leader) continue;
        leader->IsLeader(static_cast<std::int32_t>(index));
        // The guild may have fewer leaders than slots. With one id in lead, index 0 gets its
        // member and the later slots are made without one; an id that matches no member is treated
        // the same way.
        if (index < guildInfo.lead.size())
            if (const M_MemberInGuild* holder = guildInfo.GetMemberById(guildInfo.lead[index]))
                leader->SetData(*holder);
        listLeader.emplace_back(leader);
    }
}

// Label with edit button and field with submit button are switched as two pairs, so one pair is on
// show at a time.
void DialogGuildAdmin::readingNotice(bool reading) {
    ui_build::setShown(txtNotice, reading);
    ui_build::setShown(ipNotice, !reading);
    ui_build::setShown(btnEditNotice, reading);
    ui_build::setShown(btnSubmitNotice, !reading);
}

// The present notice appears as the field's placeholder, not as its text, so submitting without
// typing does not send it again.
void DialogGuildAdmin::OnTouchEditNotice() {
    readingNotice(false);
    if (engine::InputField* input = ipNotice.get())
        if (auto* hint = dynamic_cast<engine::Text*>(input->placeholder().get()))
            hint->setText(guildInfo.notice);
}

// Once the field is emptied the placeholder goes too, otherwise the old notice would reappear and
// look as if it were still there.
void DialogGuildAdmin::OnTouchInputChange(const std::string& text) {
    if (!text.empty()) return;
    if (engine::InputField* input = ipNotice.get())
        if (auto* hint = dynamic_cast<engine::Text*>(input->placeholder().get())) hint->setText({});
}

// The typed text is shown at once, without waiting for a reply. A later showTexts replaces it with
// the notice in the guild's record.
void DialogGuildAdmin::OnTouchSubmitNotice() {
    readingNotice(true);
    const std::string notice = ipNotice.get() ? ipNotice->text() : std::string();
    ui_build::setText(txtNotice, notice);
    sendSettings([&notice](GuildSettingsRequest& request) {
        request.desc = notice;
        request.setsNotice = true;
    });
}

void DialogGuildAdmin::OnTouchEditRequirement() {
    DialogRequirement* chooser = dialogGuildRequirement.get();
    if (!chooser) return;
    chooser->gameObject()->setActive(true);
    chooser->SetDelegate(this);
    chooser->ShowListItem();
}

void DialogGuildAdmin::OnTouchEditLanguage() {
    DialogGuildLanguage* chooser = dialogLanguage.get();
    if (!chooser) return;
    chooser->gameObject()->setActive(true);
    chooser->SetDelegate(this);
    chooser->ShowListItem();
}

void DialogGuildAdmin::sendLanguage(const std::string& languageId) {
    sendSettings([&languageId](GuildSettingsRequest& request) { request.language = languageId; });
}

void DialogGuildAdmin::OnTouchEditTypeVerify() {
    // Starts false to match the box, which is built hidden. Whatever else hides the box must reset
    // this flag, as touchBegan does, or the next tap would only bring the flag back in line.
    isShow = !isShow;
    ui_build::setShown(boxChooseType, isShow);
}

void DialogGuildAdmin::SelectAnyoneMayJoin() {
    showPolicy("0");
    sendSettings([](GuildSettingsRequest& request) { request.verif = "0"; });
}

void DialogGuildAdmin::SelectRequiresApproval() {
    showPolicy("1");
    sendSettings([](GuildSettingsRequest& request) { request.verif = "1"; });
}

void DialogGuildAdmin::onTouchApplications() {
    // The applications dialog asks for its list itself when it is shown.
    ui_build::setShown(dialogApplications, true);
}

void DialogGuildAdmin::ShowDialogOfficer(std::int32_t pos, std::int32_t idx) {
    DialogChooseOfficer* chooser = dialogOfficer.get();
    if (!chooser) return;
    chooser->gameObject()->setActive(true);
    // SetData copies the office and index into every row, so SetPos has to come first.
    chooser->SetPos(pos, idx);
    chooser->SetData();
}

void DialogGuildAdmin::HideDialogAdmin() {
    gameObject()->setActive(false);
}

// The pointer refers to an element of the screen's lstLang, so use it at once and do not keep it
// past a change to that list.
const GuildLanguage* DialogGuildAdmin::GetLanguage(const std::string& id) {
    if (!GuildUI::instance) return nullptr;
    const auto& languages = GuildUI::instance->lstLang;
    const auto found = std::find_if(languages.begin(), languages.end(),
                                    [&id](const GuildLanguage& l) { return l.id == id; });
    return found == languages.end() ? nullptr : &*found;
}

void DialogGuildAdmin::SetDataApplication(const std::vector<M_MemberInGuild>& applicants) {
    if (DialogApplications* dialog = dialogApplications.get()) dialog->SetData(applicants);
}

void DialogGuildAdmin::OnTouchChoosePosition(std::int32_t index) {
    engine::log::debug("guild admin position ", index);
}

void DialogGuildAdmin::touchBegan(engine::Vec2 screenPoint) {
    engine::GameObject* box = boxChooseType.get();
    // A touch on the box itself hits the collider given to it by buildPolicyBox, so its two
    // buttons can be used without the box closing first.
    if (!box || !box->activeSelf() || !empty_space_touch::hitsNoCollider(screenPoint)) return;
    box->setActive(false);
    isShow = false;
}

void DialogGuildAdmin::Update() {
    if (const auto began = empty_space_touch::beganThisFrame()) touchBegan(*began);
}
