#include "battle/C_Sage.h"

#include "battle/C_Magician.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/core/Transform.h"

std::string C_Sage::ultimateTemplate(const std::string& skillId) {
    const std::string own = kUltimateFolder + skillId;
    if (engine::Templates::has(own)) return own;
    if (engine::Templates::has(kFallbackUltimate)) return kFallbackUltimate;
    return {};
}

void C_Sage::set(const M_Sage& record) {
    if (!prb.empty() && content.get() && !PO.IsValid()) PO.Set(prb, content.get());
    sage = record;
    if (PO.IsValid()) {
        const int slots = static_cast<int>(sage.a_skills.size());
        for (int i = 0; i < slots; ++i) {
            C_ActiveSkill* button = PO.Get(i, slots);
            if (!button) continue;
            button->transform()->setSiblingIndex(i);
            const M_Magician& slot = sage.a_skills[static_cast<std::size_t>(i)];
            button->StartCoroutine(button->_set(slot, sage, i));
            if (slot.isEx) skillDic[slot.sageSkill.id] = button;
        }
        PO.Release(slots);
    }
    for (const M_Magician& slot : sage.u_skills) {
        const std::string path = ultimateTemplate(slot.sageSkill.id);
        if (path.empty()) {
            engine::log::error("ultimate ", slot.sageSkill.id, " has no template: left out");
            continue;
        }
        engine::GameObject* made = engine::Instantiate(path, ultimateSkillPos.get());
        C_Magician* ultimate = made ? made->getComponent<C_Magician>() : nullptr;
        if (!ultimate) {
            engine::log::error("ultimate template ", path, " has no C_Magician");
            if (made) engine::Destroy(made);
            continue;
        }
        magician = ultimate;
        ultimate->StartCoroutine(ultimate->_set(slot, sage));
        skillDic[slot.sageSkill.id] = ultimate;
    }
}

void C_Sage::Clear() {
    if (engine::Transform* parent = ultimateSkillPos.get()) {
        for (engine::Transform* child : parent->children()) engine::Destroy(child->gameObject());
    }
    skillDic.clear();
}

I_SageSkill* C_Sage::player(std::string_view skillId) const {
    const auto found = skillDic.find(skillId);
    if (found == skillDic.end()) return nullptr;
    return dynamic_cast<I_SageSkill*>(found->second.get());
}

bool C_Sage::CheckSkill(const engine::ParamValue& skill) {
    const std::string* id = skill.getIf<std::string>();
    const I_SageSkill* found = id ? player(*id) : nullptr;
    return found && found->Magician().sageSkill.type == C_Enum::SageType::Active;
}

void C_Sage::Play(const engine::ParamValue& par, bool, bool, const engine::ParamObject* extra) {
    const std::string* id = par.getIf<std::string>();
    I_SageSkill* found = id ? player(*id) : nullptr;
    if (!found) {
        // A skill this panel does not hold: the action is skipped.
        engine::log::error("sage ", sage.actor_id, " has no skill ", id ? *id : "(not a text)");
        return;
    }
    StartCoroutine(found->_Play(extra));
}

bool C_Sage::IsPlay() {
    check = 0;
    for (const auto& [id, ref] : skillDic) {
        auto* skill = dynamic_cast<I_SageSkill*>(ref.get());
        if (skill && !skill->IsPlay()) break;
        ++check;
    }
    turn = check >= static_cast<std::int32_t>(skillDic.size());
    check = 0;
    return turn;
}

void C_Sage::PushChangeEp(const M_Prop& prop) {
    if (C_Magician* ultimate = magician.get()) ultimate->PushChangeEp(prop);
}

void C_Sage::ChangeEp() {
    if (C_Magician* ultimate = magician.get()) ultimate->ChangeEp();
}

void C_Sage::ChangeEp(std::int32_t value) {
    M_Prop change;
    change.par8d0 = value;
    PushChangeEp(change);
    ChangeEp();
}

void C_Sage::ChangeEpAs(std::int32_t value, std::int32_t idx) {
    const auto& buttons = PO.inUse();
    const auto apply = [value](C_ActiveSkill* button) {
        if (button && button->magician.isEx) button->ChangeEp(value);
    };
    if (idx == -1) {
        for (const auto& button : buttons) apply(button.get());
    } else if (idx >= 0 && idx < static_cast<std::int32_t>(buttons.size())) {
        apply(buttons[static_cast<std::size_t>(idx)].get());
    }
}

engine::GameObject* C_Sage::GetASObj(std::int32_t idx) {
    const auto& buttons = PO.inUse();
    if (idx < 0 || idx >= static_cast<std::int32_t>(buttons.size())) return nullptr;
    C_ActiveSkill* button = buttons[static_cast<std::size_t>(idx)].get();
    return button ? button->gameObject() : nullptr;
}

engine::GameObject* C_Sage::GetPosSkill() {
    C_Magician* ultimate = magician.get();
    return ultimate ? ultimate->gameObject() : nullptr;
}

bool C_Sage::isRequestSageSkill() const {
    const C_Magician* ultimate = magician.get();
    return ultimate && ultimate->isRequestSageSkill();
}

void C_Sage::iRequestSageSkill() {
    if (C_Magician* ultimate = magician.get()) ultimate->iRequestSageSkill();
}
