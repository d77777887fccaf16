#include "connection/SvGroupPrf.h"

#include "connection/SelectServer.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void SvGroupPrf::setData(std::int32_t first, std::int32_t last, const std::string& highlighted) {
    begin = first;
    finish = last;
    if (GroupName) GroupName->setText("S" + std::to_string(first) + " - S" + std::to_string(last));
    const bool active = highlighted == gameObject()->name();
    if (background) background->setSprite(active ? HL : N);
    if (imgActived) imgActived->setActive(active);
}

void SvGroupPrf::onClick() {
    if (SelectServer::instance)
        SelectServer::instance->loadAllServer(begin, finish, gameObject()->name());
}
