#pragma once
// A record with a text id (resources, fighters, owned items and gems, item kinds).

#include <string>

class I_ID {
public:
    virtual ~I_ID() = default;
    virtual const std::string& getId() const = 0;
    virtual void setId(std::string value) = 0;
};
