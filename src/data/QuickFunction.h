#pragma once
// Loading by resource path, and the repeat guard of screen actions.
//
// Every loader looks first among the built-in resources (the media content folder, content/
// by default) and then in the opened asset pack (AssetManager::dicsAsset) whose label the
// pack-label map (GameManager::dicsPADLabel) gives for the path's asset key. A loader returns
// nothing when neither has the asset, logging which lookup failed; it never throws.
// Paths with an id from outside (a server reply, another player) are built with pathWithId,
// so an id cannot walk out of its folder.
//
// The guard: a callback accepted at time t is refused, with the notice "C1002", until
// t + 450 ms of real time and accepted again from then on. Main thread only.

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "data/DisplayRecord.h"

namespace engine {
class AudioClip;
class GameObject;
struct Sprite;
class Template;
}  // namespace engine

class QuickFunction {
public:
    // Loaders.
    /// The template "Other/" + path (screens: "Scenes/" + name).
    static const engine::Template* getObject(std::string_view path);
    /// The text of the JSON table "Text/" + path + ".json" ("CFG_items/pay").
    static std::optional<std::string> getAssetJsons(std::string_view path);
    /// The sprite path for a UI image ("Sprites/moneys/MON1001"); a sprite found in a pack is
    /// added to the sprite catalog with its size.
    static std::optional<std::string> getAssetImages(std::string_view path);
    static std::shared_ptr<const engine::AudioClip> getSound(std::string_view path);
    /// The template registered at the path.
    static const engine::Template* getAssetPref(std::string_view path);
    /// A url engine::VideoPlayer plays: the built-in file path + ".mp4", or a pack's video
    /// copied to the data folder's "Cache/Videos" (players read files, not archives).
    static std::optional<std::string> getVideo(std::string_view path);
    /// The PNG at path + ".png" copied into a new RGBA32 texture, as a sprite over all of it
    /// with its pivot in the middle.
    static std::optional<engine::Sprite> getAssetTexture2D(std::string_view path);

    /// folder + "/" + id when the id is one plain name; nullopt (logged) for an empty id, a
    /// separator, "." or "..", so the caller's fallback applies.
    static std::optional<std::string> pathWithId(std::string_view folder, std::string_view id);

    /// The pack-label map's key for a path under a loader's folder: lower case, "\"-separated.
    static std::string AssetKey(std::string_view folder, std::string_view path);

    // The repeat guard.
    /// Who a guarded callback is: the same method on the same object is the same key.
    struct CallKey {
        const void* target = nullptr;
        std::string method;  // the member pointer's bytes and type, or a caller's name
        bool operator<(const CallKey& other) const {
            return target != other.target ? std::less<>{}(target, other.target)
                                          : method < other.method;
        }
    };
    static constexpr std::int64_t kGuardIntervalMicros = 450'000;

    /// Runs the callback now, or refuses it (notice "C1002") within the interval of its last
    /// accepted call. A refusal does not restart the interval.
    static void checkCall(const CallKey& key, const std::function<void()>& callback);
    template <class T>
    static void checkCall(T* target, void (T::*method)()) {
        checkCall(keyOf(target, method), [target, method] { (target->*method)(); });
    }
    template <class T>
    static CallKey keyOf(const T* target, void (T::*method)()) {
        std::array<char, sizeof method> bytes{};
        std::memcpy(bytes.data(), &method, sizeof method);
        return {target, std::string(typeid(T).name()) + std::string(bytes.data(), bytes.size())};
    }
    /// Forgets every guarded call (tests).
    static void resetGuard();

    /// A stat value rounded to at most two decimals without trailing zeros; the penetration
    /// and crit stats (indices 10 to 14) end in "%": (13, 5) -> "5%", (9, 5.5) -> "5.5".
    static std::string checkAttribute(int statIndex, float value);

    /// Sets the player's level from the sage experience: the level of the last entry of the
    /// sage level table whose threshold the experience reaches (the table's last level at or
    /// above its last threshold). Below the first threshold, or without a manager, the level
    /// stays as it was.
    static void updateUserLv(std::int32_t experience);

    /// The display records of a reward list, in its order: money, special items, fragments
    /// and resources as copies of id and amount, heroes as M_Character filled from the
    /// configuration, equipment as M_Item filled from the item table; other kinds are left out.
    static std::vector<DisplayRecord> GetListObjectItem(const std::vector<M_ItemRes>& rewards);

    /// Destroys every child of the object (as Extensions::removeAllChildren).
    static void removeAllChildren(engine::GameObject* object);

    /// Team-bonus index of a team's kingdoms or elements: -1 none, 0 three alike, 1 three and
    /// two alike, 2 four alike, 3 five alike.
    static int GetIdEffectTeam(const std::vector<std::string>& kinds);

    /// Runs the action and writes its duration to the developer log: "description: elapsed",
    /// or "Action Loss: elapsed" without a description.
    static void MeasureTime(const std::function<void()>& action, std::string_view description = {});
};
