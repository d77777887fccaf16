#pragma once
// One item of the recycling-list demo.

struct M_SmartItem {
    int idx = 0;
};
