#pragma once
// A small member dialog with message and add-friend actions; both do nothing until a member
// was given. Main thread only.

#include <optional>

#include "platform/core/Behaviour.h"
#include "social/M_MemberInGuild.h"

class DialogMemberInfo : public engine::Behaviour {
public:
    std::optional<M_MemberInGuild> membInfo;

    void SetDataMember(const M_MemberInGuild& member) { membInfo = member; }
    /// Opens the chat screen and asks for the global chat.
    void OnTouchMessage();
    /// 61014 for the member.
    void RequestAddFriend();
};
