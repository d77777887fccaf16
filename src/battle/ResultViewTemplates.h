#pragma once
// The templates of the result views: the result canvas (result screen, banners, dark-gate
// panel, statistics panel), the result screen's reward cell, the statistics rows and the
// reward rows of the dark-gate panel.

struct ResultViewTemplates {
    static void registerAll();
};
