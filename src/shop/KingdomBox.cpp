#include "shop/KingdomBox.h"

#include "heroes/HeroInfoSendUtil.h"
#include "platform/core/Log.h"

void KingdomBox::changeKingdom() {
    DATA_FAIL_IF_VOID(!m_Kingdom, "kingdom box without a kingdom");
    HeroInfoSendUtil::RequestChangeSummon(m_Kingdom->id);
}
