#include "shell/TestScript.h"

#include <cstdio>

#include "platform/core/Log.h"

std::string TestScript::percentText(double value) {
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.2f", value);
    std::string text(digits);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text + "%";
}

void TestScript::Start() {
    engine::log::info(percentText(7.01));
}
