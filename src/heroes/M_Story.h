#pragma once
// The story of a hero kind, stored under "T" + the kind's id; `des` is shown as written.

#include <string>
#include <utility>

struct M_Story {
    std::string id;
    std::string des;

    M_Story() = default;
    M_Story(std::string storyId, std::string text) : id(std::move(storyId)), des(std::move(text)) {}
};
