#pragma once
// The shared holder of the language document that legacy text labels read. Created on first
// use under a lock, so two threads never make two. Nothing fills the document: those labels
// keep the text of their template.

#include <mutex>
#include <string_view>

#include "platform/net/ParamObject.h"

class JsonData_M {
public:
    static JsonData_M& Instance();

    engine::ParamObject language;

    /// The legacy labels' language switch: their texts do not depend on it.
    void change_Language(std::string_view /*languageCode*/) {}

private:
    JsonData_M() = default;
    static std::mutex padlock;
};
