#pragma once
// A hero fragment kind: `need` fragments make the hero.

#include <string>

struct M_ItemPiece {
    std::string id;
    int count_piece = 0;  // fragments held, set by the screens that show it
    int start = 0;        // the star
    std::string border;   // frame picture "Sprites/BorderItem/bg_item_" + border
    int need = 0;
    std::string name;
    std::string desc;
};
