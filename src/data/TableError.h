#pragma once
// The failure of a configuration-table loader: which table and what went wrong there (the key
// that did not read, the id that repeated). Loaders that do not catch let it pass to the
// caller of the load.

#include <stdexcept>
#include <string>

class TableError : public std::runtime_error {
public:
    TableError(std::string table, std::string detail);

    /// Empty while the error has not yet been tied to a table.
    const std::string& table() const { return table_; }
    const std::string& detail() const { return detail_; }

private:
    std::string table_;
    std::string detail_;
};
