// The default scenario is one coherent player's world: it resolves its fights, and everything its
// answers name is in the shipped content: the heroes, items, quests and conditions of the tables
// (a currency by its icon), the sprites of avatars, guild emblems, frames, backgrounds and chests,
// the terms of mail texts and error codes, and the campaign's stations. A scenario naming something
// the content lacks shows an empty or broken screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "devserver/Scenario.h"
#include "platform/net/ParamArray.h"
#include "platform/net/ParamObject.h"

namespace {

// Loads the default scenario with the dev server's own loader and walks the JSON it holds, failing
// for each name that the content tables, sprite lists, English terms or campaign areas lack. The
// lookup sets are read from the source tree once, into a ContentCheck; the test then feeds it the
// scenario file's own parts, the replies and pushes of the scripts, and last the packets stored
// inside the arena's recorded fights. The check goes by key: a value is looked up only under a key
// that scalar() knows, so a new kind of reference needs a branch there to be covered.
const std::filesystem::path kSource = QUORLITH_SOURCE_DIR;
const std::filesystem::path kWorld = kSource / "tools/devserver/scenarios/default.json";

// A file that cannot be opened gives an empty text rather than an error, so it is for the callers
// to notice.
std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// A scenario's text, whose keys may carry their kind ("ec:short").
std::optional<engine::ParamObject> objectOf(const std::string& annotatedJson) {
    std::string error;
    auto object = engine::ParamObject::fromAnnotatedJson(annotatedJson, &error);
    // EXPECT and not ASSERT, since a function that returns a value cannot hold an ASSERT. The
    // failure is recorded with the parser's message and the empty optional goes on to the caller,
    // who has to test it.
    EXPECT_TRUE(object) << error;
    return object;
}

/// A content file or a recording: plain JSON.
std::optional<engine::ParamObject> plainObjectOf(const std::string& json) {
    std::string error;
    auto object = engine::ParamObject::fromJson(json, &error);
    EXPECT_TRUE(object) << error;
    return object;
}

/// Every id the content's tables define ("id": "QD01", "sId": "SS0001", ...).
std::set<std::string> contentIds() {
    // Takes letters or underscores followed by digits and then the closing quote: "QD01" is
    // collected, an id without digits is not. The opening quote is part of the pattern, so keys
    // that merely end in "id" do not match.
    static const std::regex kDefinition(R"re("(?:id|sId)"\s*:\s*"([A-Za-z_]+[0-9]+)")re");
    std::set<std::string> ids;
    // A missing folder makes the iterator throw, which fails the test at once instead of giving an
    // empty set.
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(kSource / "content/Text")) {
        if (entry.path().extension() != ".json") continue;
        // The match iterator points into this text, so it needs a named variable that outlives the
        // loop; a temporary would leave it dangling.
        const std::string text = fileText(entry.path());
        for (std::sregex_iterator it(text.begin(), text.end(), kDefinition), end; it != end; ++it)
            ids.insert((*it)[1]);
    }
    return ids;
}

/// The sprite paths the client can draw: the stand-in art and the content's own pictures.
std::set<std::string> spritePaths() {
    // The path is taken as written up to the next quote, with no JSON unescaping.
    static const std::regex kPath(R"re("path"\s*:\s*"([^"]+)")re");
    std::set<std::string> paths;
    // A path found in either list counts as drawable.
    for (const std::filesystem::path& manifest : {std::filesystem::path(QUORLITH_ART_MANIFEST),
                                                  kSource / "content/Sprites/manifest.json"}) {
        const std::string text = fileText(manifest);
        // Names the unreadable list here; otherwise it would only show as a long row of missing
        // sprites.
        EXPECT_FALSE(text.empty()) << "no sprite list at " << manifest;
        for (std::sregex_iterator it(text.begin(), text.end(), kPath), end; it != end; ++it)
            paths.insert((*it)[1]);
    }
    return paths;
}

// Only the keys of the "terms" table matter, not their texts. A file that does not parse, or has
// no such table, gives an empty set, which contentRead() reports once before the walk starts. The
// keys are copied into strings because the parsed object is gone when the set is returned.
std::set<std::string> englishTerms() {
    const auto language = plainObjectOf(fileText(kSource / "content/Localization/en.json"));
    std::set<std::string> terms;
    if (const engine::ParamObject* table = language ? language->tryGetObject("terms") : nullptr)
        for (const std::string_view term : table->keys()) terms.emplace(term);
    return terms;
}

/// The number of stations of each campaign area.
std::vector<std::size_t> campaignStations() {
    const auto table = plainObjectOf(fileText(kSource / "content/Text/CFG_GamePlay/main.json"));
    std::vector<std::size_t> stations;
    const engine::ParamArray* areas = table ? table->tryGetArray("area") : nullptr;
    for (std::size_t i = 0; areas && i < areas->size(); ++i) {
        const engine::ParamArray* list = areas->getObject(i).tryGetArray("station");
        // An area without a station list still adds a 0, so that the position in the vector stays
        // the area's number.
        stations.push_back(list ? list->size() : 0);
    }
    return stations;
}

// Walks the world's answers and reports what they name that the content lacks.
class ContentCheck {
public:
    // Reads all the files, so one checker should serve the whole walk.
    ContentCheck()
        : ids_(contentIds()),
          sprites_(spritePaths()),
          terms_(englishTerms()),
          stations_(campaignStations()) {}

    // Probes one known entry of each source. Without this gate an unread table would turn each
    // reference to it into a failure of its own and hide the real cause.
    bool contentRead() const {
        return ids_.contains("QD01") && sprites_.contains("Sprites/moneys/MON1001") &&
               terms_.contains("ERR_1313") && !stations_.empty();
    }

    // Starts with no area known; `where` is only the label that the failures carry.
    void check(const engine::ParamObject& object, const std::string& where) {
        walk(object, where, std::nullopt);
    }

private:
    // The area travels by value: an object's own "area" holds for itself and what is nested in it,
    // and does not leak to its siblings. In {"area": 2, "list": [{"station": 5}]} station 5 is
    // checked against area 2.
    void walk(const engine::ParamObject& object, const std::string& where,
              std::optional<std::int64_t> area) {
        // Read before the loop over the keys, so that "station" finds its area whichever of the
        // two comes first.
        if (const auto own = object.tryGetLong("area")) area = *own;
        for (const std::string_view key : object.keys()) {
            if (const engine::ParamObject* inner = object.tryGetObject(key)) {
                walk(*inner, where, area);
            } else if (const engine::ParamArray* list = object.tryGetArray(key)) {
                // Objects in a list are walked; its plain values are checked under the list's own
                // key, so each entry of "avaList" is treated as one avatar.
                for (std::size_t i = 0; i < list->size(); ++i) {
                    if (const engine::ParamObject* item = list->tryGetObject(i))
                        walk(*item, where, area);
                    else
                        scalar(key, list->tryGetText(i), list->tryGetLong(i), where, area);
                }
            } else if (object.kindOf(key) == engine::ParamKind::TextArray) {
                // Typed arrays are a separate kind that tryGetArray() does not cover here; their
                // entries too are checked under the array's key.
                for (const std::string& text : object.getTextArray(key))
                    scalar(key, text, std::nullopt, where, area);
            } else if (object.kindOf(key) == engine::ParamKind::IntArray) {
                for (const std::int32_t number : object.getIntArray(key))
                    scalar(key, std::nullopt, number, where, area);
            } else {
                // The value is offered both as text and as a number, and each branch of scalar()
                // uses the form it needs.
                scalar(key, object.tryGetText(key), object.tryGetLong(key), where, area);
            }
        }
    }

    // Looks one value up by the key it stands under. The table ids are tested first, on their own;
    // the chain after it picks at most one further check. A value that lacks the form a branch
    // asks for is passed over without a failure.
    void scalar(std::string_view key, std::optional<std::string_view> text,
                std::optional<std::int64_t> number, const std::string& where,
                std::optional<std::int64_t> area) {
        // The whole text has to match, capitals then digits. Free text or a bare number under "id"
        // is therefore not taken for a table id.
        static const std::regex kTableId("[A-Z]+[0-9]+");
        static const std::set<std::string_view> kIdKeys = {"id", "idI", "condition", "mType",
                                                           "boss_id"};
        static const std::string kEmblems = "Sprites/Guild/Emblem/";
        if (text && kIdKeys.contains(key) &&
            std::regex_match(text->begin(), text->end(), kTableId)) {
            const std::string id(*text);
            // A currency is in no table, so its icon vouches for it: "MON1001" passes through
            // "Sprites/moneys/MON1001".
            if (!ids_.contains(id) && !sprites_.contains("Sprites/moneys/" + id))
                ADD_FAILURE() << where << " names " << id << ", which the content does not define";
        }
        if (key == "aid" || key == "avaList") {
            // A guild's "aid" is its emblem ("pat1_sym2"): a pattern under a symbol.
            if (text && text->starts_with("pat")) {
                // For "pat1_sym2" the cut is 4, which gives the pattern "pat1" and the symbol
                // "sym2". Without an underscore the cut is npos, the whole text is the pattern and
                // no symbol is looked up.
                const std::size_t cut = text->find('_');
                needSprite(kEmblems + std::string(text->substr(0, cut)), where);
                if (cut != std::string_view::npos) {
                    const std::string_view symbol = text->substr(cut + 1);
                    // The symbol ends at the next underscore, so anything after it is ignored:
                    // "pat1_sym2_x" still asks for "sym2".
                    needSprite(kEmblems + std::string(symbol.substr(0, symbol.find('_'))), where);
                }
            } else if (text) {
                // Any other text is a player's avatar: "5" asks for
                // "Sprites/Avatar/Av_profile/st5".
                needSprite("Sprites/Avatar/Av_profile/st" + std::string(*text), where);
            }
        } else if (key == "avatar_frame" || key == "frame" || key == "af_list") {
            if (number)
                needSprite("Sprites/AvatarFrame/ava_frame_" + std::to_string(*number), where);
        } else if (key == "bg") {
            if (text) needSprite("Sprites/Campaign/BG_Play/" + std::string(*text), where);
        } else if (key == "chest") {
            if (text) needSprite("Sprites/Tavern/chest/" + std::string(*text), where);
        } else if (key == "title" || key == "content") {
            // A mail text "Key|value|..." is shown through the term "Mail_" + Key.
            if (text) needTerm("Mail_" + std::string(text->substr(0, text->find('|'))), where);
        } else if (key == "ec") {
            // Code 0 means success and shows no message; 1313 asks for the term "ERR_1313".
            if (number && *number != 0) needTerm("ERR_" + std::to_string(*number), where);
        } else if (key == "station" && number) {
            // A station with no area around it is taken to be in area 0. A negative area becomes a
            // huge index and fails the size test below.
            const std::size_t index = static_cast<std::size_t>(area.value_or(0));
            // The order matters: the index is proved before stations_ is read with it, and a
            // negative station is caught before its cast. With ten stations in the area, 0 to 9
            // pass and 10 fails.
            if (index >= stations_.size() || *number < 0 ||
                static_cast<std::size_t>(*number) >= stations_[index])
                ADD_FAILURE() << where << " names station " << *number << " of area "
                              << area.value_or(0) << ", which the campaign does not have";
        }
    }

    void needSprite(const std::string& path, const std::string& where) {
        // ADD_FAILURE does not stop the walk, so one run lists everything that is missing.
        if (!sprites_.contains(path)) ADD_FAILURE() << where << " shows " << path << ", no sprite";
    }
    void needTerm(const std::string& term, const std::string& where) {
        if (!terms_.contains(term)) ADD_FAILURE() << where << " shows " << term << ", no term";
    }

    std::set<std::string> ids_;
    std::set<std::string> sprites_;
    std::set<std::string> terms_;
    // Indexed by area number; a valid station runs from 0 to one less than the value.
    std::vector<std::size_t> stations_;
};

/// The recorded packets (the join and the server's answers) of the arena records the world's
/// answers list, each with where it comes from.
std::vector<std::pair<std::string, std::string>> recordedPackets(const devserver::Scenario& world) {
    std::vector<std::pair<std::string, std::string>> packets;
    // Replies are keyed by a name and a command number. A world without this one gives no packets,
    // and the test reports that.
    const auto records = world.replies.find({"arena", 38006});
    if (records == world.replies.end()) return packets;
    for (const devserver::ScriptedStep& step : records->second.steps) {
        // `list` points into this reply, so the reply has to stay alive for the whole inner loop.
        // Steps without a reply are passed over.
        const auto reply = step.replyJson ? objectOf(*step.replyJson) : std::nullopt;
        const engine::ParamArray* list = reply ? reply->tryGetArray("list") : nullptr;
        for (std::size_t i = 0; list && i < list->size(); ++i) {
            const std::string id = list->getObject(i).getText("id");
            // The record's id is also its file name in the battle folder.
            const auto recording = plainObjectOf(fileText(world.battleDir / id));
            EXPECT_TRUE(recording) << "the record " << id << " is in " << world.battleDir;
            // The expectation above only records the failure, so this keeps the missing recording
            // from being dereferenced and goes on with the next.
            if (!recording) continue;
            // Packets are stored as JSON texts inside the recording's JSON, which is why they are
            // returned as strings and parsed a second time by the test.
            if (const auto join = recording->tryGetText("InitPackage"))
                packets.emplace_back("the record " + id, std::string(*join));
            // Either list may be absent from a recording, as may the join; only what is there is
            // collected.
            for (const char* answers : {"MovePuzzle_Fighting", "ReqSkill"}) {
                const engine::ParamArray* texts = recording->tryGetArray(answers);
                for (std::size_t j = 0; texts && j < texts->size(); ++j)
                    if (const auto text = texts->tryGetText(j))
                        packets.emplace_back("the record " + id + " " + answers,
                                             std::string(*text));
            }
        }
    }
    return packets;
}

TEST(WorldScenario, ResolvesFightsAndNamesOnlyIdsTheShippedContentDefines) {
    std::string error;
    const auto world = devserver::loadScenarioFile(kWorld, &error);
    // Fatal, because everything below dereferences the world.
    ASSERT_TRUE(world) << error;
    EXPECT_TRUE(world->resolvedFights);
    EXPECT_TRUE(world->state) << "the world keeps the player's state";
    EXPECT_GT(world->replies.size(), 100u) << "the feature scenarios are included";

    ContentCheck content;
    ASSERT_TRUE(content.contentRead()) << "the tables, sprites, terms and campaign were read";
    // The file's own parts (the player record, the state, the chat), then every answer.
    const auto own = objectOf(fileText(kWorld));
    // The file is parsed a second time as a plain object, since the checker walks ParamObjects and
    // not the loaded Scenario.
    ASSERT_TRUE(own);
    // A part that the file does not have is skipped without a failure.
    for (const char* part : {"player", "state", "fightEnd"})
        if (const engine::ParamObject* object = own->tryGetObject(part))
            content.check(*object, part);
    if (const engine::ParamArray* chat = own->tryGetArray("chat"))
        for (std::size_t i = 0; i < chat->size(); ++i) content.check(chat->getObject(i), "chat");
    for (const auto& [key, script] : world->replies) {
        // Labels failures with the reply's key, for example "arena 38006".
        const std::string where = key.first + " " + std::to_string(key.second);
        for (const devserver::ScriptedStep& step : script.steps) {
            if (step.replyJson)
                if (const auto reply = objectOf(*step.replyJson)) content.check(*reply, where);
            // Pushes are checked under the label of the answer that sends them.
            for (const devserver::ScriptedPush& push : step.pushes)
                if (const auto params = objectOf(push.paramsJson)) content.check(*params, where);
        }
    }
    const auto recorded = recordedPackets(*world);
    // Without a record the loop below would check nothing and still pass.
    EXPECT_FALSE(recorded.empty()) << "the arena lists a record";
    // Recorded packets are plain JSON, unlike the replies and pushes above, whose keys may carry a
    // kind.
    for (const auto& [where, packet] : recorded)
        if (const auto params = plainObjectOf(packet)) content.check(*params, where);
}

}  // namespace
