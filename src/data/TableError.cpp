#include "data/TableError.h"

namespace {

std::string describe(const std::string& table, const std::string& detail) {
    return table.empty() ? detail : "table " + table + ": " + detail;
}

}  // namespace

TableError::TableError(std::string table, std::string detail)
    : std::runtime_error(describe(table, detail)),
      table_(std::move(table)),
      detail_(std::move(detail)) {}
