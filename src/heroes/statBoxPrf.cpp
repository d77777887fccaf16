#include "heroes/statBoxPrf.h"

#include "data/C_Params.h"
#include "data/QuickFunction.h"
#include "platform/core/Templates.h"
#include "shell/UiBuild.h"

void statBoxPrf::setData(std::int32_t id, std::int32_t before, std::int32_t after) {
    const auto label = C_Params::AttrParams.find(id);
    ui_build::setText(attrName,
                      label == C_Params::AttrParams.end() ? std::string() : label->second);
    ui_build::setText(attrBF, QuickFunction::checkAttribute(id, static_cast<float>(before)));
    ui_build::setText(attrAT, QuickFunction::checkAttribute(id, static_cast<float>(after)));
}

engine::GameObject* statBoxPrf::build(const engine::Template&) {
    using ui_build::at;
    engine::GameObject* root = ui_build::sizedRoot("statBoxPrf", {420.0f, 40.0f});
    auto* row = root->addComponent<statBoxPrf>();
    row->attrName = ui_build::label(root->transform(), "Name",
                                    at({0.0f, 0.5f}, {70.0f, 0.0f}, {140.0f, 36.0f}), 24);
    row->attrBF = ui_build::label(root->transform(), "Before",
                                  at({0.5f, 0.5f}, {0.0f, 0.0f}, {120.0f, 36.0f}), 24);
    row->attrAT = ui_build::label(root->transform(), "After",
                                  at({1.0f, 0.5f}, {-70.0f, 0.0f}, {120.0f, 36.0f}), 24);
    return root;
}
