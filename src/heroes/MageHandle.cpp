/*
 * Turns a server packet into records and hands them to the academy screen. onMessage picks a
 * branch by command number, checks the error code and only then calls a reader. The readers build
 * whole values without touching shared state, and the handle functions pass these to
 * SageAcademy::instance when it is set. The skill tree reply works differently: it writes levels
 * straight into the academy's own nodes, then sets the points left and has the tree redrawn. A
 * standard exception raised while reading ends in onMessage as a log line and does not reach the
 * caller.
 */
#include "heroes/MageHandle.h"

#include "connection/CmdDefine.h"
#include "connection/ErrorCode.h"
#include "connection/GameHandleExtension.h"
#include "heroes/MageSendUtil.h"
#include "heroes/SageAcademy.h"
#include "platform/core/Log.h"
#include "platform/net/ParamObject.h"
#include "shell/GameManager.h"

namespace {

/// Logs a non-zero "ec" (with its listed text); `toast` also shows it. True on success.
bool succeeded(const engine::ParamObject& packet, bool toast) {
    // Zero is the one success value. Callers must test the result before they read other fields,
    // since a refused reply need not carry them.
    const std::int16_t code = packet.getShort("ec");
    if (code == 0) return true;
    const std::string key = std::to_string(code);
    ENGINE_LOG_DEV("mage reply ", packet.getInt(CmdDefine::CMDID), " failed with ", key, ": ",
                   ErrorCode::description(key).value_or("unlisted code"));
    // The notification is given the code as text, not the description that went to the log.
    // Without a GameManager the refusal is only logged.
    if (toast && GameManager::instance) GameManager::instance->showNoti(key, false);
    return false;
}

// Appends to `out` and never clears it, so entries already present stay in front. A missing "attr"
// list counts as no attributes, not as an unreadable reply.
void appendAttributes(const engine::ParamObject& element, std::vector<M_Attribute>& out) {
    const engine::ParamArray* list = element.tryGetArray("attr");
    if (!list) return;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const engine::ParamObject& attribute = list->getObject(i);
        out.push_back(
            M_Attribute{.attr = attribute.getInt("id"), .param = attribute.getFloat("param")});
    }
}

M_SageAcademy::Equipment readEquipment(const engine::ParamObject& element) {
    M_SageAcademy::Equipment equipment;
    equipment.id = element.getText("id");
    equipment.hash = element.getText("hash");
    // Runs once the id and hash are in place. Power is assigned afterwards, so the reply's value
    // stands whatever the configuration step does to that field.
    equipment.updateConfig();
    equipment.power = element.getInt("power");
    appendAttributes(element, equipment.Attribute);
    return equipment;
}

M_SageAcademy::Stone readStone(const engine::ParamObject& element) {
    M_SageAcademy::Stone stone;
    stone.exp = element.getLong("exp");
    stone.id = element.getText("id");
    stone.lv = element.getShort("lv");
    // The id and level are filled in before this call so that the configuration step can work from
    // them; the reply's attributes are appended after it.
    stone.updateConfig();
    appendAttributes(element, stone.Attribute);
    return stone;
}

}  // namespace

void MageHandle::registerHandler() {
    GameHandleExtension::registerHandler(ResponseHandler::MageHandle, &onMessage);
}

// Command numbers without a case fall through the switch and are ignored silently. Each case
// returns by itself, so a new one needs its own return and its own call of succeeded.
void MageHandle::onMessage(const engine::ParamObject& packet) {
    if (engine::log::enabled(engine::LogChannel::Developer))
        ENGINE_LOG_DEV("mage reply: ", packet.dump());
    try {
        switch (packet.getInt(CmdDefine::CMDID)) {
            case CmdDefine::Load_Scene_User_Mage:
                if (succeeded(packet, false)) handleLoadScene(packet);
                return;
            case CmdDefine::Equip_Stone_Mage:
            case CmdDefine::Equip_Mage_Equipment:
            case CmdDefine::Unequip_Mage_Equipment:
                if (succeeded(packet, false)) handleAttributeChange(packet);
                return;
            case CmdDefine::Get_Bage_Mage_Equipment:
                // Nothing keeps the bag yet: read for its checks only.
                if (succeeded(packet, false)) readBagEquipment(packet);
                return;
            case CmdDefine::Get_User_Mage_Skin:
                if (succeeded(packet, false)) readSkins(packet);
                return;
            case CmdDefine::Equip_Mage_Skin:
                // The result is dropped on purpose: the call is made for its log line, and an
                // accepted skin changes nothing here.
                succeeded(packet, false);
                return;
            case CmdDefine::Sage_Get_Skill:
                if (succeeded(packet, false)) getSageSkill(packet);
                return;
            case CmdDefine::Sage_Skill_Study:
            case CmdDefine::Sage_Skill_MaxSkill:
                // The academy raised the levels before the answer: take the server's tree back.
                if (!succeeded(packet, false)) MageSendUtil::sendGetSageSkill();
                return;
            case CmdDefine::Sage_Skill_ResetAll:
            case CmdDefine::Sage_Skill_ResetLastColumn:
                // Only a refusal is shown to the player. A successful reset needs no work here,
                // because the academy sends a tree request right after the reset request and that
                // reply redraws the nodes.
                succeeded(packet, true);
                return;
        }
    } catch (const std::exception& error) {
        // The command number may itself be the unreadable part, so it is read again as an optional
        // value and logged as -1 when absent.
        engine::log::error("mage reply ", packet.tryGetInt(CmdDefine::CMDID).value_or(-1),
                           " unreadable: ", error.what());
    }
}

// Builds the whole academy in a local value, so an exception halfway leaves the screen's earlier
// state untouched. "attr" is read as required, while "stone" and "equipment" may be absent and
// then leave their lists empty.
M_SageAcademy MageHandle::readAcademy(const engine::ParamObject& packet) {
    M_SageAcademy academy;
    const engine::ParamObject& attr = packet.getObject("attr");
    // These short keys belong to the full state reply. An attribute change spells the same four
    // values differently, as readChangedAttribute shows, so the two readers can't share their
    // keys.
    academy.attribute.attack = attr.getFloat("atk");
    academy.attribute.Crit = attr.getFloat("crit");
    academy.attribute.critBonus = attr.getFloat("critD");
    academy.attribute.defencePenetration = attr.getFloat("dpen");
    academy.lvl = packet.getShort("lv");
    academy.exp = packet.getLong("exp");
    // Must follow the level and experience, which the configuration step can then use.
    academy.updateConfig();
    academy.skinUse = packet.getText("skin");
    if (const engine::ParamObject* stone = packet.tryGetObject("stone")) {
        academy.stoneUse = stone->getText("use");
        if (const engine::ParamArray* list = stone->tryGetArray("list"))
            for (std::size_t i = 0; i < list->size(); ++i)
                academy.listStone.push_back(readStone(list->getObject(i)));
    }
    if (const engine::ParamArray* list = packet.tryGetArray("equipment"))
        for (std::size_t i = 0; i < list->size(); ++i)
            academy.listEquipment.push_back(readEquipment(list->getObject(i)));
    return academy;
}

M_SageAcademy::Attribute MageHandle::readChangedAttribute(const engine::ParamObject& packet) {
    const engine::ParamObject& attr = packet.getObject("attr");
    return M_SageAcademy::Attribute{.defencePenetration = attr.getFloat("defencePenetration"),
                                    .Crit = attr.getFloat("crit"),
                                    .critBonus = attr.getFloat("critBonus"),
                                    .attack = attr.getFloat("attack")};
}

std::vector<M_SageAcademy::Equipment> MageHandle::readBagEquipment(
    const engine::ParamObject& packet) {
    std::vector<M_SageAcademy::Equipment> bag;
    const engine::ParamArray& list = packet.getArray("list");
    for (std::size_t i = 0; i < list.size(); ++i) bag.push_back(readEquipment(list.getObject(i)));
    return bag;
}

std::vector<M_SageAcademy::Skin> MageHandle::readSkins(const engine::ParamObject& packet) {
    std::vector<M_SageAcademy::Skin> skins;
    for (const std::string& id : packet.getTextArray("list")) {
        // The reply lists ids only. The name starts empty and updateConfig runs with the id
        // already set.
        M_SageAcademy::Skin skin{.id = id, .name = {}};
        skin.updateConfig();
        skins.push_back(std::move(skin));
    }
    return skins;
}

void MageHandle::handleLoadScene(const engine::ParamObject& packet) {
    // Parsing comes before the instance test, so an unreadable reply is logged even when no
    // academy exists to receive it.
    M_SageAcademy academy = readAcademy(packet);
    if (SageAcademy::instance) SageAcademy::instance->setData(std::move(academy));
}

void MageHandle::handleAttributeChange(const engine::ParamObject& packet) {
    const M_SageAcademy::Attribute attribute = readChangedAttribute(packet);
    if (SageAcademy::instance) SageAcademy::instance->updateAttribute(attribute);
}

void MageHandle::getSageSkill(const engine::ParamObject& packet) {
    SageAcademy* academy = SageAcademy::instance;
    DATA_FAIL_IF_VOID(!academy, "skill tree reply without an open academy: skipped");
    // Sum of the levels in the reply, taken as one point per level. With a maximum of 10 and nodes
    // at levels 3 and 2, spent is 5 and PointSkill receives 5.
    std::int32_t spent = 0;
    std::vector<std::string> ids;
    const engine::ParamArray& skills = packet.getArray("skills");
    for (std::size_t i = 0; i < skills.size(); ++i) {
        const engine::ParamObject& skill = skills.getObject(i);
        const std::string& id = skill.getText("id");
        const std::int32_t level = skill.getInt("level");
        // The server counted the level as spent, known node or not.
        spent += level;
        M_SageSkill* node = academy->node(id);
        if (!node) {
            engine::log::error("skill tree reply: \"", engine::log::outside(id),
                               "\" is not a node of the tree; skipped");
            continue;
        }
        node->skilllevel = level;
        // Only ids found in the tree are collected. updateTree sets each node outside this list
        // back to level 0, so an id left out here would lose the level just written.
        ids.push_back(id);
    }
    academy->PointSkill(packet.getInt("max_skill_point") - spent);
    // Runs after the loop because it redraws the nodes from the levels written there.
    academy->updateTree(ids);
}
