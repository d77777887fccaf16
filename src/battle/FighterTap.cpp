#include "battle/FighterTap.h"

#include "battle/C_Hero.h"

void FighterTap::OnPointerClick(engine::PointerEventData&) {
    if (C_Hero* tapped = fighter.get()) tapped->OnClick();
}
