#pragma once
// Requests of the hero list.

class ListHeroSendUtil {
public:
    /// "hero" {"cmdid": 16000}: the owned heroes.
    static void RequestGetHeros();
};
