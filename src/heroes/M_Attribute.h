#pragma once
// One attribute value: the attribute number (an index of the attribute-name table) and its
// value.

struct M_Attribute {
    int attr = 0;
    float param = 0;
};
