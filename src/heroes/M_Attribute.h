#pragma once
// One attribute value: the attribute number (an index of the attribute-name table,
// C_Params::AttrParams: 0 HP .. 15 TEN) and its value.

#include <cstdint>
#include <string>

#include "data/C_Params.h"

struct M_Attribute {
    int attr = 0;
    float param = 0;

    int Attr() const { return attr; }
    void Attr(int value) { attr = value; }
    float Param() const { return param; }
    void Param(float value) { param = value; }
    /// The short label of the attribute; empty for a number outside the table.
    std::string NameAttr() const {
        const auto found = C_Params::AttrParams.find(attr);
        return found == C_Params::AttrParams.end() ? std::string{} : found->second;
    }
};
