#pragma once
// A scripted dialogue: who speaks, who stands where, and its lines resolved to text.

#include <string>
#include <vector>

struct M_Dialogue {
    int active = 0;
    std::string id_dialog;
    std::string nameNPC;
    std::string left;
    std::string middle;
    std::string right;
    std::string start;
    bool skip = true;
    std::vector<std::string> sentences;
};
