#pragma once
// Numbered PNG screenshots in one folder: "0001-scene-HomeGame.png", "0002-final.png", ...
// so a listing shows them in the order taken.

#include <filesystem>
#include <string_view>

namespace engine::render {
class Renderer;
}

class ScreenshotWriter {
public:
    /// An empty folder switches screenshots off. With `layouts` each screenshot gets its
    /// screen description beside it ("0042-shop.screen.json").
    explicit ScreenshotWriter(std::filesystem::path folder, bool layouts = false);

    bool enabled() const { return !folder_.empty(); }
    /// Creates the folder; false (printed) when it cannot.
    bool prepare() const;
    /// Writes the current frame (drawn first where anything differs from the shown one);
    /// `label` is made safe for a file name.
    void write(engine::render::Renderer& renderer, std::string_view label);
    int written() const { return written_; }
    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
    bool layouts_;
    int taken_ = 0;
    int written_ = 0;
};
