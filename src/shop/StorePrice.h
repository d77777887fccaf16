#pragma once
// The soft-currency shops' price rule: the configured price less the slot's discount.

#include <cstdint>

/// P - (P x D) / 100 with the division truncated toward zero when D >= 1, else P. The product
/// is taken in 64 bits, so a large price at a large discount cannot overflow; wherever the
/// product fits 32 bits the result is the same as in 32-bit arithmetic.
constexpr std::int64_t discountedPrice(std::int32_t price, std::int32_t discount) {
    if (discount < 1) return price;
    const std::int64_t taken = static_cast<std::int64_t>(price) * discount / 100;
    return price - taken;
}
