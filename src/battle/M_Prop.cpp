#include "battle/M_Prop.h"

#include "platform/core/Log.h"
#include "platform/net/ParamArray.h"

namespace {

void readSkill(M_Prop& prop, const engine::ParamArray& props) {
    prop.par0d0 = props.at(0);
    prop.par0d2 = props.getBool(2);
    if (!prop.par0d2) {
        prop.par0d1 = props.getTextArray(1);
        prop.par0d3 = props.getTextArray(3);
    }
    // Only a board skill's extra data is read; the others carry an empty object or null.
    if (props.size() > 4) {
        if (const engine::ParamObject* extra = props.tryGetObject(4)) prop.pard04 = *extra;
    }
}

void readEffect(M_Prop& prop, const engine::ParamArray& props, bool apply) {
    prop.apply = apply;
    prop.id_effect = props.getText(0);
    prop.rs_effect = prop.id_effect;
    if (props.size() >= 2) {
        prop.rs_effect += '_';
        prop.rs_effect += props.getText(1);
    }
}

}  // namespace

M_Prop::M_Prop(idAction id, const engine::ParamArray& props) {
    switch (id) {
        case idAction::SKILLING:
            readSkill(*this, props);
            break;
        case idAction::BEATEN:
        case idAction::DODGE:
        case idAction::DIE:
            break;
        case idAction::APPLY_EFFECT:
            readEffect(*this, props, true);
            break;
        case idAction::REMOVED_EFFECT:
            readEffect(*this, props, false);
            break;
        case idAction::HEALTH_CHANGE:
            par7d0 = props.getInt(0);
            par7d1 = props.getBool(1);
            if (props.size() >= 3) par7d2 = props.getBool(2);
            break;
        case idAction::ENERGY_CHANGE:
            par8d0 = props.getInt(0);
            break;
        case idAction::TANK:
            par9d0 = props.getText(0);
            break;
        case idAction::RETURN:
            par10d0 = props.getInt(0);
            break;
        case idAction::ARMOR_CHANGE:
            par11d0 = props.getInt(0);
            if (par11d0 > 0) par11d1 = props.getText(1);
            break;
        default:
            ENGINE_LOG_DEV("action id ", static_cast<std::int32_t>(id),
                           " has no parameters: ", props.toJson());
            break;
    }
}

std::int32_t M_Prop::heroAnimation() const {
    const std::int32_t* skill = par0d0.getIf<std::int32_t>();
    return skill ? *skill + 2 : 0;
}
