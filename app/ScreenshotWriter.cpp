#include "ScreenshotWriter.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <system_error>

#include "platform/render/Renderer.h"
#include "platform/render/ScreenshotRequests.h"

ScreenshotWriter::ScreenshotWriter(std::filesystem::path folder) : folder_(std::move(folder)) {}

bool ScreenshotWriter::prepare() const {
    if (!enabled()) return true;
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error || !std::filesystem::is_directory(folder_)) {
        std::cerr << "quorlith: cannot create the screenshot folder " << folder_ << ": "
                  << error.message() << "\n";
        return false;
    }
    return true;
}

void ScreenshotWriter::write(engine::render::Renderer& renderer, std::string_view label) {
    if (!enabled()) return;
    renderer.drawChecked();
    char number[16];
    std::snprintf(number, sizeof number, "%04d-", ++taken_);
    const auto file = folder_ / (number + engine::render::screenshotLabel(label) + ".png");
    if (renderer.saveScreenshot(file)) ++written_;
}
