/*
 * Runs the own guild's box: header, tabs, experience bars and the flight of received rewards.
 * Opening a tab switches the boxes, redraws its bar and requests or passes on its data; lists go
 * to the chat box or to the GuildUI::panels hooks. The guild being shown comes from shownGuild(),
 * so bar updates change the screen's guild while a screen exists. A flight is prepared by
 * UpdateCheckIn or UpdateUIListGift and started by PlayAnimBezier, and destroyItemBezier clears
 * the last one before the next is prepared.
 */
#include "social/NodeGuildInfo.h"

#include <span>
#include <utility>

#include "data/C_Util.h"
#include "data/CacheManager.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "shell/Bezier.h"
#include "shell/GameManager.h"
#include "shell/UiBuild.h"
#include "shell/rewardPrf.h"
#include "social/EmptySpaceTouch.h"
#include "social/GuildLevel.h"
#include "social/GuildSendUtil.h"
#include "social/GuildUI.h"
#include "social/ItemEmblemGuild.h"
#include "social/NodeChatGuild.h"
#include "social/chat/ChatSendUtil.h"

namespace {

constexpr const char* kGuildCoin = "MON1014";
constexpr const char* kZoomClip = "BezierZoom";

void setInteractable(const engine::ObjRef<engine::Button>& button, bool on) {
    if (engine::Button* target = button.get()) target->setInteractable(on);
}

void showBar(const GuildLevelShown& shown, const engine::ObjRef<engine::Image>& bar,
             const engine::ObjRef<engine::Text>& expText,
             const engine::ObjRef<engine::Text>& levelText) {
    if (engine::Image* fill = bar.get()) fill->setFillAmount(shown.fill);
    ui_build::setText(expText, shown.expText);
    ui_build::setText(levelText, shown.levelText);
}

// A clip that is still playing is stopped first, so a second call starts the zoom again.
void zoom(const engine::ObjRef<engine::ClipPlayer>& clips) {
    engine::ClipPlayer* player = clips.get();
    if (!player) return;
    if (player->isPlaying()) player->stop();
    player->play(kZoomClip);
}

}  // namespace

// Returns a reference, so writes through it reach the screen's guild. The copy in m_guild then
// stays as SetData left it.
M_Guild& NodeGuildInfo::shownGuild() {
    return GuildUI::instance ? GuildUI::instance->m_curtGuild : m_guild;
}

void NodeGuildInfo::SetData(const M_Guild& guild) {
    // Stored before the chat tab opens, because without a screen shownGuild() falls back to this
    // copy.
    m_guild = guild;
    OnTouchChat();
    setInteractable(btnCheckIn, !guild.checkIn);
    // The id and name are escaped so that markup characters in them show as text instead of being
    // read as rich text tags.
    ui_build::setText(id, "ID: " + engine::escapeRichText(guild.dId));
    ui_build::setText(name, engine::escapeRichText(guild.name));
    // Opening the chat tab has already written this text through showBar, so the value written
    // here is the one that stays.
    ui_build::setText(level, "Lv." + std::to_string(guild.level));
    ui_build::setText(levelGift, "Lv." + std::to_string(guild.levelGift));
    // Without a GameManager nobody counts as master, and both buttons are hidden.
    const bool master = GameManager::instance && guild.master == GameManager::instance->m_User.uId;
    ui_build::setShown(btnRequest, master);
    ui_build::setShown(btnSetting, master);
    const auto [pattern, symbol] = guild_emblem::partsOrDefault(guild.avarId);
    if (ItemEmblemGuild* emblem = itemEmblem.get()) emblem->SetData(pattern, symbol);
    UpdateMoney();
}

// Boxes are compared by address, so callers must pass this object's own members; a copy of a
// highlight reference would leave its mark hidden. A box shared by two tabs is not hidden in
// between: going from chat to members leaves BoxLeftInfo shown throughout.
void NodeGuildInfo::showTab(const engine::ObjRef<engine::GameObject>& left,
                            const engine::ObjRef<engine::GameObject>& right,
                            const engine::ObjRef<engine::GameObject>& highlight) {
    for (const auto* box : {&BoxLeftInfo, &BoxLeftGift})
        if (box != &left) ui_build::setShown(*box, false);
    for (const auto* box : {&BoxRightChat, &BoxRightGift, &BoxRightMembers})
        if (box != &right) ui_build::setShown(*box, false);
    for (const auto* mark : {&boxSelectedChat, &boxSelectedGift, &boxSelectedMember})
        ui_build::setShown(*mark, mark == &highlight);
    ui_build::setShown(left, true);
    ui_build::setShown(right, true);
}

void NodeGuildInfo::OnTouchChat() {
    LoadUIBoxChat();
}
void NodeGuildInfo::OnTouchGift() {
    LoadUIBoxGift();
}
void NodeGuildInfo::OnTouchMember() {
    LoadUIBoxMember();
}

void NodeGuildInfo::LoadUIBoxChat() {
    showTab(BoxLeftInfo, BoxRightChat, boxSelectedChat);
    // Passing the guild's own value back changes nothing in it and serves to redraw the bar, which
    // may have missed changes while another tab was open.
    UpdateExp(shownGuild().exp);
    ChatSendUtil::LoadChatSceneGuild();
    UpdateEmblemGuild();
}

void NodeGuildInfo::LoadUIBoxGift() {
    showTab(BoxLeftGift, BoxRightGift, boxSelectedGift);
    GuildSendUtil::RequestListGuildGift();
    UpdateExpGift(shownGuild().expGift);
}

// Sends no request, unlike the chat and gift tabs: the rows come from the members already held in
// shownGuild().
void NodeGuildInfo::LoadUIBoxMember() {
    showTab(BoxLeftInfo, BoxRightMembers, boxSelectedMember);
    UpdateExp(shownGuild().exp);
    LoadDataMembers();
    UpdateEmblemGuild();
}

// Takes the new total, not a gain, and stores it before carryOver works out the bar and its texts
// from the level table.
void NodeGuildInfo::UpdateExp(std::int64_t experience) {
    M_Guild& guild = shownGuild();
    guild.exp = experience;
    // An empty table stands in when there is no screen, so carryOver still gets a valid span.
    const std::vector<GuildUpLevel> none;
    const auto& rows = GuildUI::instance ? GuildUI::instance->guildLevelUp : none;
    showBar(guild_level::carryOver(guild.level, guild.exp, std::span<const GuildUpLevel>(rows)),
            expBarGuild, exp, level);
}

// Works as UpdateExp does, but with the gift level, the gift experience and the gift table.
void NodeGuildInfo::UpdateExpGift(std::int64_t giftExperience) {
    M_Guild& guild = shownGuild();
    guild.expGift = giftExperience;
    const std::vector<M_GiftGuild> none;
    const auto& rows = GuildUI::instance ? GuildUI::instance->listGuildGift : none;
    showBar(
        guild_level::carryOver(guild.levelGift, guild.expGift, std::span<const M_GiftGuild>(rows)),
        expBarGift, expGift, levelGift);
}

void NodeGuildInfo::UpdateEmblemGuild() {
    const auto [pattern, symbol] = guild_emblem::partsOrDefault(shownGuild().avarId);
    if (ItemEmblemGuild* emblem = itemEmblem.get()) emblem->SetData(pattern, symbol);
}

void NodeGuildInfo::UpdateMoney() {
    ui_build::setText(txtMoney,
                      C_Util::formatMoneyByText(CacheManager::Moneys.heldAmount(kGuildCoin)));
}

// The member rows are drawn by whoever set the hook; while it is unset the call does nothing.
void NodeGuildInfo::UpdateListMember(const M_Guild& guild) {
    if (GuildUI::panels.members) GuildUI::panels.members(guild.members);
}

void NodeGuildInfo::LoadDataMembers() {
    UpdateListMember(shownGuild());
}

void NodeGuildInfo::UpdateListGuildGift(const std::vector<M_GiftGuildBox>& gifts) {
    if (GuildUI::panels.gifts) GuildUI::panels.gifts(gifts);
}

void NodeGuildInfo::UpdateUIListChat(const std::vector<M_MessageChat>& messages) {
    if (NodeChatGuild* chat = chatGuild.get()) chat->_setData(messages);
}

void NodeGuildInfo::SetRecordMess(const M_MessageChat& message) {
    if (NodeChatGuild* chat = chatGuild.get()) chat->_setRecordChat(message);
}

void NodeGuildInfo::UpdateUIMemberRequest(const std::vector<M_MemberInGuild>& applicants) {
    if (GuildUI::panels.applications) GuildUI::panels.applications(applicants);
}

void NodeGuildInfo::OnTouchRequest() {
    ui_build::setShown(DialogMembersRequire, true);
}

void NodeGuildInfo::OnTouchCheckIn() {
    GuildSendUtil::RequestCheckInGuild();
}

// The same button opens and closes the box.
void NodeGuildInfo::OnTouchSetting() {
    if (engine::GameObject* box = BoxSettings.get()) box->setActive(!box->activeSelf());
}

// Reward number n goes to slot n of the effect, and a skipped reward leaves its slot untouched
// instead of moving the later ones up. With 3 slots and 5 rewards, of which the second is filtered
// out, slots 0 and 2 are filled, slot 1 stays null and the last two rewards do not fly. Call
// destroyItemBezier first, or slots skipped now would keep their earlier templates.
void NodeGuildInfo::prepareFlight(const std::vector<M_ItemRes>& rewards, bool skipDisplayed) {
    Bezier* effect = bezier.get();
    if (!effect) return;
    const std::size_t slots = effect->prf.size();
    for (std::size_t position = 0; position < rewards.size() && position < slots; ++position) {
        const M_ItemRes& reward = rewards[position];
        if (skipDisplayed && reward.fx) continue;
        engine::GameObject* icon = engine::Instantiate(itemRewardPrf, effect->transform());
        if (!icon) continue;
        if (auto* cell = icon->getComponent<rewardPrf>()) cell->UpdateUI(reward);
        // Hidden until PlayAnimBezier shows the icons together.
        icon->setActive(false);
        lstOBjBezier.emplace_back(icon);
        // The template's function runs later, so it captures copies of the path and the reward,
        // not this object or the caller's list.
        const std::string source = itemRewardPrf;
        flightTemplates_.push_back(std::make_unique<engine::Template>(
            "guild reward flight",
            [source, reward](const engine::Template&) -> engine::GameObject* {
                engine::GameObject* made = engine::Instantiate(source);
                if (auto* cell = made ? made->getComponent<rewardPrf>() : nullptr)
                    cell->UpdateUI(reward);
                return made;
            },
            std::string()));
        // The slot only borrows the template; flightTemplates_ owns it. Holding it by unique_ptr
        // keeps its address fixed when the vector grows.
        effect->prf[position] = flightTemplates_.back().get();
    }
}

// Redraws both bars from the values already in shownGuild(), so new experience must be stored
// there before this call. The button stays off until SetData gets a guild that has not checked in.
void NodeGuildInfo::UpdateCheckIn(const std::vector<M_ItemRes>& rewards) {
    UpdateExp(shownGuild().exp);
    UpdateExpGift(shownGuild().expGift);
    setInteractable(btnCheckIn, false);
    // Icons of an earlier flight would fly again beside the new ones.
    destroyItemBezier();
    prepareFlight(rewards, false);
}

void NodeGuildInfo::UpdateUIListGift(const std::string& hash, const M_ItemRes& shown,
                                     std::int64_t bonusExp, const std::vector<M_ItemRes>& rewards) {
    UpdateExpGift(shownGuild().expGift);
    UpdateExp(shownGuild().exp);
    if (GuildUI::panels.giftOpened) GuildUI::panels.giftOpened(hash, shown, bonusExp);
    destroyItemBezier();
    // Rewards whose fx is set are left out of this flight, whereas check-in flies them all.
    prepareFlight(rewards, true);
}

// Nothing is cleared when the flight starts, so icons and templates live on until
// destroyItemBezier.
void NodeGuildInfo::PlayAnimBezier() {
    for (const auto& icon : lstOBjBezier) ui_build::setShown(icon, true);
    if (Bezier* effect = bezier.get()) effect->bezierAnim();
}

void NodeGuildInfo::destroyItemBezier() {
    for (const auto& icon : lstOBjBezier)
        if (engine::GameObject* shown = icon.get()) engine::Destroy(shown);
    lstOBjBezier.clear();
    // The slots point into flightTemplates_, so they are emptied before the templates are freed;
    // the other order would leave them dangling for a moment.
    if (Bezier* effect = bezier.get())
        for (const engine::Template*& slot : effect->prf) slot = nullptr;
    flightTemplates_.clear();
}

void NodeGuildInfo::bezierZoom() {
    zoom(bzIcGuild);
    zoom(bzMnGuild);
}

// The leave request sits in a callback handed to the confirm dialog, so touching the button does
// not send it by itself.
void NodeGuildInfo::onTouchLeaveGuild() {
    GameManager* manager = GameManager::instance;
    if (!manager) return;
    manager->showNotiConfirm(GameManager::Translate("LB_exit_guild"), nullptr,
                             [] { GuildSendUtil::RequestLeaveGuild(0); },
                             GameManager::Translate("Yes"), GameManager::Translate("No"), {});
}

void NodeGuildInfo::UpdateSettingGuild() {
    if (GuildUI::panels.updateSettings) GuildUI::panels.updateSettings();
    UpdateEmblemGuild();
}

void NodeGuildInfo::RemoveALlGift() {
    if (GuildUI::panels.removeOpenedGifts) GuildUI::panels.removeOpenedGifts();
}

// The list view is shown first and its guilds are requested after that.
void NodeGuildInfo::OnTouchGuildOther() {
    if (GuildUI* screen = GuildUI::instance) {
        screen->OnShowListGuid();
        screen->GetListGuild();
    }
}

void NodeGuildInfo::touchBegan(engine::Vec2 screenPoint) {
    engine::GameObject* box = BoxSettings.get();
    // The collider test comes last, so it runs only while the box is open.
    if (box && box->activeSelf() && empty_space_touch::hitsNoCollider(screenPoint))
        box->setActive(false);
}

void NodeGuildInfo::Update() {
    // Empty on frames in which no touch begins, so holding or dragging a finger does not close the
    // box.
    if (const auto began = empty_space_touch::beganThisFrame()) touchBegan(*began);
}
