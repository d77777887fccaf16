#include "connection/Term_Privacy.h"

#include "connection/ExternalPages.h"

void Term_Privacy::TermBtn() {
    ExternalPages::open(ExternalPages::kTermsOfService);
}

void Term_Privacy::PrivacyBtn() {
    ExternalPages::open(ExternalPages::kTermsOfService);
}
