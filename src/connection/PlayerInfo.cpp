/*
 * Runs the profile popup along two independent paths that start when it is enabled. The profile
 * request leads to setData, which parses the reply into a local ProfileReply and then writes the
 * widgets and the public state; the ping runs as a coroutine and writes its own line when done.
 * Edits go out through UserSendUtil, and a gender change is shown and stored at once without
 * waiting for an answer. Update keeps the time text running after a reply with a positive time
 * stamp. Widgets are reached through ObjRefs that are mostly checked first, so a missing one is
 * skipped.
 */
#include "connection/PlayerInfo.h"

#include <memory>

#include "connection/ProfilePictures.h"
#include "connection/ProfileWidgets.h"
#include "connection/ServersManager.h"
#include "connection/UserSendUtil.h"
#include "data/C_Util.h"
#include "data/DateFormat.h"
#include "data/QuickFunction.h"
#include "heroes/M_HeroCache.h"
#include "platform/config/BuildConfig.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/core/WallClock.h"
#include "platform/net/NameLookup.h"
#include "platform/net/ParamObject.h"
#include "platform/net/Ping.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RichText.h"
#include "shell/C_HeroLH.h"
#include "shell/GameManager.h"

PlayerInfo* PlayerInfo::instance = nullptr;

namespace {

/// A profile reply read whole, before anything is shown.
struct ProfileReply {
    std::int32_t power = 0;
    std::string dName;
    std::string aid;
    std::int32_t frame = 0;
    std::string sText;
    // 0 is shown as male, any other value as female.
    std::int16_t gender = 0;
    std::string alliance;
    std::string id;
    std::vector<ProfileHero> heroes;
    std::vector<std::string> avaList;
    std::vector<std::int32_t> frames;
    // Becomes the start value of clock; zero or less leaves the time text at the year.
    std::int32_t timestamp = 0;
    // Read from "amount" in the nested "cdnp" object and kept as changeAvaPrice.
    std::int64_t renamePrice = 0;
    std::string language;
};

std::optional<ProfileReply> readProfile(const engine::ParamObject& params) {
    // One catch serves the whole read: the first getter that throws abandons the half-filled local
    // reply, so setData sees either a complete one or nothing.
    try {
        ProfileReply reply;
        reply.power = params.getInt("power");
        reply.dName = params.getText("dName");
        reply.aid = params.getText("aid");
        reply.frame = params.getInt("avatar_frame");
        reply.sText = params.getText("sText");
        reply.gender = params.getShort("gender");
        reply.alliance = params.getText("alliance");
        reply.id = params.getText("id");
        const engine::ParamArray& heroes = params.getArray("p_heroes");
        for (std::size_t i = 0; i < heroes.size(); ++i) {
            const engine::ParamObject& hero = heroes.getObject(i);
            reply.heroes.push_back({.star = hero.getShort("star"),
                                    .level = hero.getShort("level"),
                                    .hash = hero.getText("hashHero"),
                                    .id = hero.getText("id")});
        }
        reply.avaList = params.getTextArray("avaList");
        reply.frames = params.getIntArray("af_list");
        reply.timestamp = params.getInt("timestamp_sv");
        reply.renamePrice = params.getObject("cdnp").getLong("amount");
        reply.language = params.getText("language");
        return reply;
    } catch (const engine::ParamReadError& error) {
        engine::log::error("profile reply not shown: ", error.what());
        return std::nullopt;
    }
}

// Does nothing when the text is unbound or gone, so callers need no check of their own.
void setText(const engine::ObjRef<engine::Text>& text, std::string value) {
    if (engine::Text* shown = text.get()) shown->setText(std::move(value));
}

std::string utcYear() {
    const auto now = static_cast<std::int64_t>(engine::WallClock::nowUtcSeconds());
    return DateFormat::format(now, "yyyy");
}

}  // namespace

void PlayerInfo::Awake() {
    // The newest popup takes over the pointer, even from one that still exists.
    instance = this;
}

void PlayerInfo::OnDestroy() {
    // The boxes read the state through `instance`; a destroyed popup must not be reached.
    if (instance == this) instance = nullptr;
}

void PlayerInfo::OnEnable() {
    QuickFunction::checkCall(this, &PlayerInfo::requestProfile);
    startPing();
}

void PlayerInfo::requestProfile() {
    UserSendUtil::RequestProfileInfo();
}

void PlayerInfo::startPing() {
    const ServersManager* servers = ServersManager::instance;
    if (!servers) return;
    m_curServer = servers->GetServerName();
    // No server in use, or one without a host, means no ping, and the ping text stays as it is.
    if (!m_curServer || m_curServer->Host.empty()) return;
    // In test mode the host goes to the ping as it stands, without a name lookup.
    if (ServersManager::isTest) {
        CheckPing(m_curServer->Host);
        return;
    }
    // A failed lookup is logged and ends the method here, so front() below is reached only after a
    // good one. The first address is the one pinged.
    const engine::NameLookupResult lookup = engine::lookupHost(m_curServer->Host);
    DATA_FAIL_IF_VOID(!lookup.ok(), "profile ping: no address for ", m_curServer->Host, ": ",
                      lookup.error);
    CheckPing(lookup.addresses.front());
}

void PlayerInfo::CheckPing(std::string address) {
    // This method is public and may be called before startPing has set a server; the port and the
    // initial below both come from it.
    if (!m_curServer || !isActiveAndEnabled()) return;
    // Stops the previous ping first, so a late result of an older one cannot overwrite the new
    // text.
    StopCoroutine(ping_);
    const auto port = static_cast<std::uint16_t>(m_curServer->TCPPort);
    // front() on an empty string is undefined, so an empty host gives a space.
    const char initial = m_curServer->Host.empty() ? ' ' : m_curServer->Host.front();
    ping_ = StartCoroutine(pingRoutine(std::move(address), port, initial));
}

// The arguments are copies made before the first wait, so a change of m_curServer while polling
// does not affect this ping.
engine::Routine PlayerInfo::pingRoutine(std::string address, std::uint16_t port, char hostInitial) {
    engine::Ping ping(std::move(address), port);
    while (!ping.isDone()) co_await engine::WaitForSecondsRealtime(kPingPollSeconds);
    // A time of 42 for a host that begins with "s" shows as "Ping: 42 - s".
    setText(txtPing, "Ping: " + std::to_string(ping.time()) + " - " + hostInitial);
}

void PlayerInfo::setData(const engine::ParamObject& params) {
    const std::optional<ProfileReply> reply = readProfile(params);
    if (!reply) return;
    GameManager* manager = GameManager::instance;
    setText(txtPower, C_Util::formatMoneyByText(reply->power));
    updateDname(reply->dName);
    // The vip value and the level further down come from the GameManager's user, not from the
    // reply; without a manager both texts keep what they had.
    if (manager) setText(txtHonor, std::to_string(manager->m_User.vip));
    CavaId = reply->aid;
    ProfilePictures::show(avatar.get(), ProfilePictures::avatar(CavaId));
    CframeId = reply->frame;
    ProfilePictures::show(frame.get(), ProfilePictures::frame(CframeId, false));
    if (manager) setText(txtLevel, std::to_string(manager->m_User.level));
    // Filled without notifying, so loading the saved status does not look like an edit by the
    // player.
    if (engine::InputField* status = Pstatus.get()) status->setTextWithoutNotify(reply->sText);
    showGender(reply->gender, "Male", "Female");
    // genderBtn flips this stored value, so it has to follow the server's.
    if (manager) manager->m_User.gender = reply->gender;
    setText(txtAlliance,
            GameManager::Translate("Alliance") + ": " + engine::escapeRichText(reply->alliance));
    setText(txtId, "ID: " + engine::escapeRichText(reply->id));
    showHeroes(reply->heroes);
    avaListAvail = reply->avaList;
    avaFrameListAvail = reply->frames;
    setText(txtVersion, engine::config::text("build", "app_version"));
    clock = reply->timestamp;
    // No real second equals -1, so the next showTime is sure to write, even within a second it has
    // already shown.
    shownSecond_ = -1;
    // A placeholder until the next Update writes the full date and time; it stays if the time
    // stamp is not positive.
    setText(txtTime, "UTC: " + utcYear());
    changeAvaPrice = reply->renamePrice;
    lang = reply->language;
    // Also stored in the preferences, so the language outlives the popup.
    engine::PlayerPrefs::SetString("language", lang);
}

// The terms are translation keys and differ by caller: setData passes "Male" and "Female",
// genderBtn "LB_Male" and "LB_Female".
void PlayerInfo::showGender(std::int32_t gender, const char* maleTerm, const char* femaleTerm) {
    const bool male = gender == 0;
    setText(txtGender, GameManager::Translate(male ? maleTerm : femaleTerm));
    if (engine::Image* icon = genderIcon.get()) {
        // build leaves the icon disabled until there is a gender to show.
        icon->setEnabled(true);
        icon->setSprite(male ? Male : Female);
        // Must follow setSprite, as the size is taken from the sprite just set.
        icon->setNativeSize();
    }
}

void PlayerInfo::showHeroes(const std::vector<ProfileHero>& heroes) {
    engine::GameObject* layout = heroLayout.get();
    if (!layout) return;
    // Old cells go first; otherwise a second reply would add its heroes after those of the last
    // one.
    QuickFunction::removeAllChildren(layout);
    const engine::Template* cellTemplate = engine::Templates::find(heroPrf);
    for (const ProfileHero& shown : heroes) {
        engine::GameObject* cellObject = engine::Instantiate(cellTemplate, layout->transform());
        // The cells already made stay; the remaining heroes are given up, since they use the same
        // template.
        if (!cellObject) return;  // logged by Instantiate
        // Profile cells only show their hero: they take no touch.
        if (auto* touch = cellObject->getComponent<engine::Button>()) engine::Destroy(touch);
        auto* cell = cellObject->getComponent<C_HeroLH>();
        // An object without the cell component stays in the layout as its template made it.
        if (!cell) continue;
        // Each cell gets a cache object of its own holding just the four values of the reply; its
        // other fields keep their defaults.
        auto owned = std::make_shared<M_HeroCache>();
        owned->star = shown.star;
        owned->level = shown.level;
        owned->hash = shown.hash;
        owned->id = shown.id;
        cell->Set(owned, false);
    }
}

void PlayerInfo::Update() {
    // clock serves as the switch for the time text: what is shown comes from WallClock in
    // showTime, not from this sum.
    if (clock <= 0.0) return;
    clock += engine::Time::deltaTime();
    showTime();
}

void PlayerInfo::showTime() {
    const auto now = static_cast<std::int64_t>(engine::WallClock::nowUtcSeconds());
    if (now == shownSecond_) return;  // the text changes once a second
    shownSecond_ = now;
    setText(txtTime, "UTC: " + DateFormat::format(now, "d/M/yyyy HH:mm:ss"));
}

void PlayerInfo::genderBtn() {
    GameManager* manager = GameManager::instance;
    if (!manager) return;
    // 0 becomes 1, and any other value becomes 0.
    const std::int16_t gender = manager->m_User.gender != 0 ? 0 : 1;
    showGender(gender, "LB_Male", "LB_Female");
    UserSendUtil::RequestsUpdateGender(gender);
    manager->m_User.gender = gender;
}

// Sends the value without showing or storing it, unlike genderBtn.
void PlayerInfo::updategender(std::int16_t gender) {
    UserSendUtil::RequestsUpdateGender(gender);
}

void PlayerInfo::updateStatus() {
    if (const engine::InputField* status = Pstatus.get())
        UserSendUtil::RequestsUpdateStatus(status->text());
}

// Changes the local state and pictures only and sends nothing, which lets the picker use it for a
// rollback as well.
void PlayerInfo::updateAva(const std::string& avatarId, std::int32_t frameNumber) {
    CavaId = avatarId;
    CframeId = frameNumber;
    ProfilePictures::show(avatar.get(), ProfilePictures::avatar(CavaId));
    ProfilePictures::show(frame.get(), ProfilePictures::frame(CframeId, false));
}

void PlayerInfo::updateDname(const std::string& name) {
    // Dname keeps the raw name for the boxes that read it; only the shown text is escaped.
    Dname = name;
    setText(txtName, engine::escapeRichText(name));
}

namespace {

/// A box of the popup, made from its template and hidden until its button opens it.
engine::GameObject* box(engine::GameObject& popup, const char* templatePath) {
    engine::GameObject* made = engine::Instantiate(templatePath, popup.transform());
    if (!made) return nullptr;  // logged by Instantiate
    // The box exists from the start but stays hidden, so opening it later is a matter of making it
    // active.
    made->setActive(false);
    profile_widgets::closeButton(*made);
    return made;
}

}  // namespace

engine::GameObject* PlayerInfo::build(const engine::Template&) {
    using namespace profile_widgets;
    engine::GameObject* root = popup("PlayerInfo", {1000.0f, 640.0f});
    // From here on the local name hides the popup() helper used on the line above, so that call
    // has to come first.
    auto* popup = root->addComponent<PlayerInfo>();
    popup->avatar = widget<engine::Image>(*root, "avatar", {{-380.0f, 200.0f}, {140.0f, 140.0f}});
    // Same centre as the avatar but 160 against 140 in size, so it reaches 10 beyond the picture
    // on each side.
    popup->frame = widget<engine::Image>(*root, "frame", {{-380.0f, 200.0f}, {160.0f, 160.0f}});
    // The text lines share one size and differ in name and position.
    const auto line = [&](const char* name, float x, float y) {
        return label(*root, name, {{x, y}, {300.0f, 36.0f}});
    };
    popup->txtName = line("txtName", -100.0f, 250.0f);
    popup->txtId = line("txtId", -100.0f, 205.0f);
    popup->txtLevel = line("txtLevel", -100.0f, 160.0f);
    popup->txtHonor = line("txtHonor", -100.0f, 115.0f);
    popup->txtPower = line("txtPower", 250.0f, 250.0f);
    popup->txtAlliance = line("txtAlliance", 250.0f, 205.0f);
    popup->txtGender = line("txtGender", 250.0f, 160.0f);
    popup->txtVersion = line("txtVersion", -300.0f, -290.0f);
    popup->txtTime = line("txtTime", 0.0f, -290.0f);
    popup->txtPing = line("txtPing", 300.0f, -290.0f);
    popup->genderIcon =
        widget<engine::Image>(*root, "genderIcon", {{370.0f, 160.0f}, {36.0f, 36.0f}});
    // The pictures draw once the profile names them.
    ProfilePictures::show(popup->avatar.get(), std::nullopt);
    ProfilePictures::show(popup->frame.get(), std::nullopt);
    // Hides the icon until showGender gives it a sprite.
    popup->genderIcon->setEnabled(false);
    button(*root, "genderBtn", "LB_Change", {{440.0f, 160.0f}, {100.0f, 44.0f}})
        ->onClick()
        .add(bind(popup, &PlayerInfo::genderBtn));
    auto* status = widget<engine::InputField>(*root, "Pstatus", {{0.0f, 40.0f}, {700.0f, 50.0f}});
    // The label is made inside the input field's own object and moves with it.
    status->setTextComponent(label(*status->gameObject(), "Text", {{}, {680.0f, 44.0f}}));
    popup->Pstatus = status;
    button(*root, "statusBtn", "LB_Save", {{420.0f, 40.0f}, {100.0f, 50.0f}})
        ->onClick()
        .add(bind(popup, &PlayerInfo::updateStatus));
    popup->heroLayout = child(*root, "heroLayout", {{0.0f, -130.0f}, {900.0f, 130.0f}});
    // A box that could not be made arrives here as null, with the error already logged.
    openButton(*root, "renameBtn", "LB_Rename", box(*root, "Prefabs/Profile/Rename"),
               {{40.0f, 250.0f}, {110.0f, 44.0f}});
    openButton(*root, "avatarBtn", "LB_Avatar", box(*root, "Prefabs/Profile/ChangeAva"),
               {{-380.0f, 80.0f}, {140.0f, 50.0f}});
    openButton(*root, "honorBtn", "LB_Honor", box(*root, "Prefabs/Profile/Honor"),
               {{40.0f, 115.0f}, {110.0f, 44.0f}});
    return root;
}
