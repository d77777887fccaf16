#pragma once
// A table read by a screen when it opens: a table that does not read is logged and the
// screen goes on with an empty result.

#include <type_traits>

#include "data/TableError.h"
#include "platform/core/Log.h"

namespace shop_tables {

template <class Load>
auto readOrEmpty(Load&& load) -> std::invoke_result_t<Load> {
    try {
        return load();
    } catch (const TableError& error) {
        engine::log::error(error.what());
        return {};
    }
}

}  // namespace shop_tables
