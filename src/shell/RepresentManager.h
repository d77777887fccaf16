#pragma once
// Item kinds from item ids, and the game manager's dictionaries that describe each kind.
// Main thread only (the dictionaries belong to GameManager).

#include <string_view>

#include "data/GameManagerTables.h"
#include "shell/C_Enum.h"

class RepresentManager {
public:
    /// The kind of an item id by its prefix, letter case ignored: "MON" MONEY, "SPI"
    /// SPECIAL_ITEM, "FRA" FRAGMENT_HERO, "EQU" WEAPON, "GEM" STONE, "EXP" EXP, "RES" RES, a
    /// leading "T" HERO; NULL_ for anything else and for ids shorter than three characters.
    static C_Enum::Represent fromID(std::string_view itemId);

    // The game manager's dictionary of each kind; null while there is no manager.
    static const RecordDict<std::string, M_ItemSpecial>* getSpecialItem();
    static const RecordDict<std::string, M_Hero>* getHero();
    static const RecordDict<std::string, M_ItemPiece>* getFragmentHero();
    static const RecordDict<std::string, M_Item>* getHeroEquipmentItem();
    static const RecordDict<std::string, M_Ngoc>* GetStone();
    static const RecordDict<std::string, M_Kingdom>* getKingDom();
    static const RecordDict<std::string, M_Element>* getElement();
};
