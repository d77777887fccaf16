/*
 * Looks up the icon's animation components once in Awake; InCre then prefers the state machine,
 * and does nothing when neither component exists.
 */
#include "battle/C_IconCandy.h"

#include "platform/anim/Animator.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/core/GameObject.h"

void C_IconCandy::Awake() {
    anim = getComponent<engine::Animator>();
    clips_ = getComponent<engine::ClipPlayer>();
}

void C_IconCandy::InCre() {
    if (engine::Animator* machine = anim.get())
        machine->SetTrigger(kIncrease);
    else if (engine::ClipPlayer* player = clips_.get())
        player->play(kIncrease);
}
