#include "heroes/ItemAttribute.h"

#include <sstream>

#include "data/C_Params.h"
#include "platform/core/Templates.h"
#include "shell/UiBuild.h"

void ItemAttribute::SetData(std::int32_t id, double value) {
    const auto label = C_Params::AttrParams.find(id);
    std::ostringstream line;
    line << (label == C_Params::AttrParams.end() ? std::string() : label->second) << " : " << value;
    ui_build::setText(nameAttr, line.str());
}

engine::GameObject* ItemAttribute::build(const engine::Template&) {
    engine::GameObject* root = ui_build::sizedRoot("ItemAttribute", {300.0f, 36.0f});
    root->addComponent<ItemAttribute>()->nameAttr =
        ui_build::label(root->transform(), "Text", {}, 24);
    return root;
}
