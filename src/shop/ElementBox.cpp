#include "shop/ElementBox.h"

#include "heroes/HeroInfoSendUtil.h"
#include "platform/core/Log.h"

void ElementBox::changeElement() {
    DATA_FAIL_IF_VOID(!m_Element, "element box without an element");
    HeroInfoSendUtil::RequestChangeSummon(m_Element->id);
}
