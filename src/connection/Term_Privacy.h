#pragma once
// The terms buttons: both open the terms-of-service page in the system's browser.

#include "platform/core/Behaviour.h"

class Term_Privacy : public engine::Behaviour {
public:
    void TermBtn();
    void PrivacyBtn();
};
