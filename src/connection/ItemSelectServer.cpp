#include "connection/ItemSelectServer.h"

#include "connection/ChooseServer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

void ItemSelectServer::setData(const M_Server& row) {
    server = row;
    if (txtName) txtName->setText(engine::escapeRichText(row.Name));
    if (imgStatus)
        imgStatus->setColor(row.Status == 1 ? engine::Color{0.0f, 1.0f, 0.0f, 1.0f}
                                            : engine::Color{1.0f, 0.0f, 0.0f, 1.0f});
}

void ItemSelectServer::onClick() {
    if (ChooseServer::instance) ChooseServer::instance->onSelect(server);
}
