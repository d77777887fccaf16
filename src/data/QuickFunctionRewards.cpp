#include "data/QuickFunction.h"
#include "shell/C_Enum.h"
#include "shell/RepresentManager.h"

std::vector<DisplayRecord> QuickFunction::GetListObjectItem(const std::vector<M_ItemRes>& rewards) {
    std::vector<DisplayRecord> records;
    records.reserve(rewards.size());
    for (const M_ItemRes& reward : rewards) {
        switch (RepresentManager::fromID(reward.id)) {
            case C_Enum::Represent::MONEY:
            case C_Enum::Represent::SPECIAL_ITEM:
            case C_Enum::Represent::FRAGMENT_HERO:
            case C_Enum::Represent::RES: {
                M_ItemRes copy;
                copy.id = reward.id;
                copy.amount = reward.amount;
                records.emplace_back(std::move(copy));
                break;
            }
            case C_Enum::Represent::HERO: {
                M_Character hero;
                hero.id = reward.id;
                hero.type = C_Enum::CharacterType::Hero;
                hero.UpdateConfig();
                records.emplace_back(std::move(hero));
                break;
            }
            case C_Enum::Represent::WEAPON: {
                M_Item item;
                item.id = reward.id;
                item.UpdateItemById({}, false);
                records.emplace_back(std::move(item));
                break;
            }
            default:
                break;
        }
    }
    return records;
}
