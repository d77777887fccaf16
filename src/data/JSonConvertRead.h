#pragma once
// Private to the loaders: fetching and parsing a table, the row loop, and the readers of the
// small row shapes several tables share.
//
// A loader reads its rows straight from the parsed text, with no tree in between: a row is a
// `const engine::ParamJsonObject&` and a nested list a `const engine::ParamJsonArray&`, read
// with the ParamObject getters and rule (getText gives a std::string, keys() replaces
// entries()). Views live as long as the body of load().

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/JsonRecord.h"
#include "data/M_ItemRes.h"
#include "data/OrderedDict.h"
#include "data/TableError.h"
#include "platform/core/Log.h"
#include "platform/net/ParamJsonView.h"
#include "platform/net/ParamObject.h"

namespace table_read {

/// The table parsed by the typing rule into a tree, for callers that keep it; a missing table
/// or a parse failure is a TableError.
engine::ParamObject parse(std::string_view tablePath);

/// The table parsed by the typing rule, to be read in place; failures as parse. The last
/// table parsed is kept, so two loaders reading the same unchanged text parse it once.
std::shared_ptr<const engine::ParamJsonDocument> parseDocument(std::string_view tablePath);

/// Runs body(root) over the parsed table; any read failure becomes a TableError naming the
/// table.
template <class F>
auto load(std::string_view tablePath, F&& body) {
    try {
        const auto document = parseDocument(tablePath);
        return body(document->root());
    } catch (const TableError& error) {
        if (!error.table().empty()) throw;
        throw TableError(std::string(tablePath), error.detail());
    } catch (const engine::ParamReadError& error) {
        throw TableError(std::string(tablePath), error.what());
    } catch (const engine::ParamJsonError& error) {
        throw TableError(std::string(tablePath), error.what());
    }
}

/// Runs body(root) and logs a failure instead of passing it on; false when it failed.
template <class F>
bool loadCatching(std::string_view tablePath, F&& body) {
    try {
        load(tablePath, std::forward<F>(body));
        return true;
    } catch (const TableError& error) {
        engine::log::error(error.what());
        return false;
    }
}

/// The table's text; a missing table is a TableError.
std::string text(std::string_view tablePath);

/// The table read whole into a T by member name; failures are TableErrors naming the table.
template <JsonRecord T>
T readWhole(std::string_view tablePath) {
    try {
        return readJsonRecordText<T>(text(tablePath));
    } catch (const TableError& error) {
        if (!error.table().empty()) throw;
        throw TableError(std::string(tablePath), error.detail());
    }
}

/// As readWhole, but a failure is logged and gives a new empty record.
template <JsonRecord T>
T readWholeCatching(std::string_view tablePath) {
    try {
        return readWhole<T>(tablePath);
    } catch (const TableError& error) {
        engine::log::error(error.what());
        return T{};
    }
}

/// Calls row(object) for each element of the array under `key`, in order; an absent array
/// or an element that is not an object fails.
template <class F>
void forEachRow(const engine::ParamJsonArray& rows, F&& row) {
    for (std::size_t i = 0; i < rows.size(); ++i) row(rows.getObject(i));
}

template <class F>
void forEachRow(const engine::ParamJsonObject& table, std::string_view key, F&& row) {
    forEachRow(table.getArray(key), std::forward<F>(row));
}

/// {"id": text, "amount": int}
M_ItemRes readItemRes(const engine::ParamJsonObject& row);
/// The array under `key` of {"id", "amount"} rows.
std::vector<M_ItemRes> readItemResList(const engine::ParamJsonObject& row, std::string_view key);

/// Indexes records by their `id`; a repeated id fails.
template <class Dict, class List>
Dict indexById(const List& records) {
    Dict dict;
    for (const auto& record : records) dict.add(record->id, record);
    return dict;
}

}  // namespace table_read
