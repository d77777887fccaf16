#pragma once
// An amount of one currency or item, as rewards and mail attachments name them.

#include <cstdint>
#include <string>

namespace devserver {

struct Amount {
    std::string id;
    std::int64_t amount = 0;
};

}  // namespace devserver
