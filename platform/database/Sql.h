#pragma once

// Between the database's descriptions and SQLite. Only names from a description and numbers ever become SQL text;
// values are bound. Every failure sets the last error.

#include <optional>
#include <string>

#include "platform/base/Sqlite.h"
#include "platform/database/Schema.h"

namespace sql {

/// The end of a statement's rows becomes ERROR_NO_MORE_ITEMS.
void SetLastErrorFrom(int result);

bool Execute(sqlite::Connection& connection, const std::string& text);
std::optional<sqlite::Statement> Prepare(sqlite::Connection& connection, const std::string& text,
                                         std::span<const CEPROPVAL> values = {});
bool NextRow(sqlite::Statement& statement);
CEPROPVAL Value(const sqlite::Statement& statement, int column, CEPROPID property);

/// Adds the order of texts that CollatedColumn names.
bool AddCollation(sqlite::Connection& connection);

std::optional<int> IndexOf(const CEDBASEINFOEX& info, CEPROPID property);

std::string Quote(std::string_view name);
std::string Column(const CEDBASEINFOEX& info, CEPROPID property);
std::string CollatedColumn(const CEDBASEINFOEX& info, CEPROPID property);
std::string Direction(const SortKey& key);

/// The commands that make a database's table and indexes.
std::string Definition(const CEDBASEINFOEX& info);

/// The texts of some items, with commas between them.
std::string List(const auto& items, const auto& textOf) {
    std::string list;
    for (const auto& item : items)
        list.append(list.empty() ? "" : ", ").append(textOf(item));
    return list;
}

}  // namespace sql
