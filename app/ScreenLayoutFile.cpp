#include "ScreenLayoutFile.h"

#include <fstream>
#include <iostream>
#include <string>

#include "platform/net/ParamArray.h"
#include "platform/net/ParamObject.h"
#include "platform/render/Renderer.h"

bool writeScreenLayout(const engine::render::Renderer& renderer,
                       const std::filesystem::path& file) {
    engine::ParamArray elements;
    for (const engine::render::ScreenElement& element : renderer.describeScreen()) {
        engine::ParamObject row;
        row.putText("path", element.path);
        row.putFloat("x", element.box.x);
        row.putFloat("y", element.box.y);
        row.putFloat("w", element.box.width);
        row.putFloat("h", element.box.height);
        row.putBool("control", element.control);
        row.putBool("hit", element.hitTarget);
        if (!element.text.empty()) row.putText("text", element.text);
        row.putFloat("alpha", element.alpha);
        row.putLong("batch", element.batch);
        if (element.mask) row.putBool("mask", true);
        elements.addObject(std::move(row));
    }
    engine::ParamObject screen;
    const engine::Vec2 size = renderer.size();
    screen.putInt("width", static_cast<std::int32_t>(size.x));
    screen.putInt("height", static_cast<std::int32_t>(size.y));
    screen.putArray("elements", std::move(elements));
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << screen.toJson() << '\n';
    if (!out) {
        std::cerr << "quorlith: cannot write the screen layout " << file.filename() << "\n";
        return false;
    }
    return true;
}
