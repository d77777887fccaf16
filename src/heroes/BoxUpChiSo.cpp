/*
 * Writes an attribute change into a text line, choosing sign and colour by whether the value is
 * below zero.
 */
#include "heroes/BoxUpChiSo.h"

#include "data/C_Params.h"
#include "data/QuickFunction.h"
#include "platform/core/Templates.h"
#include "shell/UiBuild.h"

namespace {

constexpr engine::Color kGain{0.5f, 1.0f, 0.004f, 0.8f};
constexpr engine::Color kLoss{1.0f, 0.9f, 0.0f, 0.8f};

std::string labelOf(int id) {
    // Looked up with find so that an unknown id yields an empty label and adds no entry to the
    // shared table.
    const auto found = C_Params::AttrParams.find(id);
    return found == C_Params::AttrParams.end() ? std::string() : found->second;
}

}  // namespace

void BoxUpChiSo::SetData(const M_Attribute& attribute) {
    engine::Text* text = txtIndex.get();
    if (!text) return;
    // Zero counts as a gain, so it is shown in green after " +".
    const bool gain = attribute.param >= 0.0f;
    text->setText(labelOf(attribute.attr) + (gain ? " +" : " ") +
                  QuickFunction::checkAttribute(attribute.attr, attribute.param));
    text->setColor(gain ? kGain : kLoss);
}

engine::GameObject* BoxUpChiSo::build(const engine::Template&) {
    engine::GameObject* root = ui_build::sizedRoot("BoxUpChiSo", {260.0f, 36.0f});
    root->addComponent<BoxUpChiSo>()->txtIndex = ui_build::label(root->transform(), "Text", {}, 26);
    return root;
}
