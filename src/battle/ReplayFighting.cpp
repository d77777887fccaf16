#include "battle/ReplayFighting.h"

#include <algorithm>

#include "board/ReplayPuzzleIO.h"
#include "platform/core/Log.h"
#include "platform/net/ParamObject.h"

namespace {

engine::ParamArray textArray(const std::deque<std::string>& texts) {
    engine::ParamArray array;
    array.reserve(texts.size());
    for (const std::string& text : texts) array.addText(text);
    return array;
}

std::deque<std::string> readTexts(const engine::ParamObject& stored, std::string_view key) {
    const std::vector<std::string> texts = stored.getTextArray(key);
    return {texts.begin(), texts.end()};
}

bool knownStep(std::int32_t value) {
    return value >= static_cast<std::int32_t>(ReplayFighting::TT::Init) &&
           value <= static_cast<std::int32_t>(ReplayFighting::TT::ReqSkill);
}

}  // namespace

void ReplayFighting::startFight(std::string initPackage) {
    queueTT.clear();
    MovePuzzle_Fighting.clear();
    ReqSkill.clear();
    InitPackage = std::move(initPackage);
    queueTT.push_back(TT::Init);
}

std::string ReplayFighting::toJson() const {
    engine::ParamObject stored;
    engine::ParamArray steps;
    steps.reserve(queueTT.size());
    for (const TT step : queueTT) steps.addInt(static_cast<std::int32_t>(step));
    stored.putArray("queueTT", std::move(steps));
    PuzzleGamePlay::ReplayPuzzleIO::writeQueue(queuePuzzle, stored);
    stored.putArray("MovePuzzle_Fighting", textArray(MovePuzzle_Fighting));
    stored.putArray("ReqSkill", textArray(ReqSkill));
    if (InitPackage)
        stored.putText("InitPackage", *InitPackage);
    else
        stored.putNull("InitPackage");
    return stored.toJson();
}

std::optional<ReplayFighting> ReplayFighting::fromJson(std::string_view text) {
    std::string error;
    const std::optional<engine::ParamObject> stored = engine::ParamObject::fromJson(text, &error);
    DATA_FAIL_IF(!stored, std::nullopt, "battle recording is no JSON object: ", error);
    try {
        ReplayFighting record;
        for (const std::int32_t step : stored->getIntArray("queueTT")) {
            DATA_FAIL_IF(!knownStep(step), std::nullopt, "battle recording step ", step,
                         " is no step kind");
            record.queueTT.push_back(static_cast<TT>(step));
        }
        auto moves = PuzzleGamePlay::ReplayPuzzleIO::loadReplay_SFSOBject(*stored);
        if (!moves) return std::nullopt;  // logged by the reader
        for (const auto& move : *moves) record.queuePuzzle.push_back(move);
        record.MovePuzzle_Fighting = readTexts(*stored, "MovePuzzle_Fighting");
        record.ReqSkill = readTexts(*stored, "ReqSkill");
        if (const auto init = stored->tryGetText("InitPackage"))
            record.InitPackage = std::string(*init);
        return record;
    } catch (const engine::ParamReadError& failure) {
        engine::log::error("battle recording not read: ", failure.what());
        return std::nullopt;
    }
}

bool ReplayFighting::operator==(const ReplayFighting& other) const {
    return queueTT == other.queueTT && MovePuzzle_Fighting == other.MovePuzzle_Fighting &&
           ReqSkill == other.ReqSkill && InitPackage == other.InitPackage &&
           std::equal(queuePuzzle.begin(), queuePuzzle.end(), other.queuePuzzle.begin(),
                      other.queuePuzzle.end());
}
