#include "platform/config/BuildConfig.h"

#include <map>

#include "platform/core/Log.h"
#include "platform/core/LogPaths.h"
#include "platform/storage/Files.h"
#include "platform/storage/SafePath.h"

namespace engine::config {
namespace {

struct State {
    std::filesystem::path folder = "config";
    std::map<std::string, ParamObject, std::less<>> files;
};

State& state() {
    static State instance;
    return instance;
}

ParamObject readFile(std::string_view name) {
    const auto path = storage::resolveUnder(state().folder, std::string(name) + ".json",
                                            storage::Kind::PlainName);
    DATA_FAIL_IF(!path, ParamObject{}, "config: bad settings file name ", name);
    const auto text = files::readText(*path);
    DATA_FAIL_IF(!text, ParamObject{}, "config: ", text.error);
    std::string error;
    auto settings = ParamObject::fromJson(*text.value, &error);
    DATA_FAIL_IF(!settings, ParamObject{}, "config: ", path->string(), ": ", error);
    return std::move(*settings);
}

}  // namespace

void setFolder(const std::filesystem::path& folder) {
    state().folder = folder;
    state().files.clear();
    log::setShownFolder("config", folder);
}

const std::filesystem::path& folder() {
    return state().folder;
}

const ParamObject& file(std::string_view name) {
    auto& files = state().files;
    if (const auto it = files.find(name); it != files.end()) return it->second;
    return files.emplace(std::string(name), readFile(name)).first->second;
}

std::string text(std::string_view fileName, std::string_view key, std::string_view fallback) {
    const auto value = file(fileName).tryGetText(key);
    DATA_FAIL_IF(!value, std::string(fallback), "config: ", fileName, ".json has no text \"", key,
                 "\"");
    return std::string(*value);
}

bool flag(std::string_view fileName, std::string_view key, bool fallback) {
    const auto value = file(fileName).tryGetBool(key);
    DATA_FAIL_IF(!value, fallback, "config: ", fileName, ".json has no switch \"", key, "\"");
    return *value;
}

int integer(std::string_view fileName, std::string_view key, int fallback) {
    const auto value = file(fileName).tryGetInt(key);
    DATA_FAIL_IF(!value, fallback, "config: ", fileName, ".json has no integer \"", key, "\"");
    return *value;
}

void replaceForTests(std::string_view name, ParamObject settings) {
    state().files.insert_or_assign(std::string(name), std::move(settings));
}

void reset() {
    state() = State{};
}

}  // namespace engine::config
