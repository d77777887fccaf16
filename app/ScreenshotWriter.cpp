#include "ScreenshotWriter.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <system_error>

#include "ScreenLayoutFile.h"
#include "platform/render/Renderer.h"
#include "platform/render/ScreenshotRequests.h"

ScreenshotWriter::ScreenshotWriter(std::filesystem::path folder, bool layouts)
    : folder_(std::move(folder)), layouts_(layouts) {}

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
    const std::string name = number + engine::render::screenshotLabel(label);
    if (renderer.saveScreenshot(folder_ / (name + ".png"))) ++written_;
    if (layouts_) writeScreenLayout(renderer, folder_ / (name + ".screen.json"));
}
