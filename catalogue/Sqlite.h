#pragma once
// A thin owning layer over the SQLite C API: a connection and its prepared
// statements. Every SQL text here is fixed by the program; values that come
// from users or files are bound as parameters, and names that must appear in
// SQL text go through QuoteIdentifier.

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/Errors.h"

struct sqlite3;
struct sqlite3_stmt;

namespace kestrane {

// Errors of the table engine: opening, creating, deleting, reading and writing tables.
class ECatalogueError : public Exception {
public:
    using Exception::Exception;
};

// `name` as an SQL identifier: in double quotes, inner double quotes doubled.
std::string QuoteIdentifier(std::string_view name);

class TSqliteStatement;

class TSqliteConnection {
public:
    enum class TAccess { ReadOnly, ReadWrite, ReadWriteCreate };

    TSqliteConnection() = default;
    // Opens the database file `path`; ECatalogueError naming the file when that fails.
    TSqliteConnection(const std::string& path, TAccess access);
    ~TSqliteConnection();
    TSqliteConnection(TSqliteConnection&& other) noexcept;
    TSqliteConnection& operator=(TSqliteConnection&& other) noexcept;
    TSqliteConnection(const TSqliteConnection&) = delete;
    TSqliteConnection& operator=(const TSqliteConnection&) = delete;

    bool IsOpen() const { return db_ != nullptr; }
    void Close();
    // Runs SQL text without parameters (schema statements, pragmas, BEGIN/COMMIT).
    void Execute(const std::string& sql);
    TSqliteStatement Prepare(const std::string& sql);
    bool InTransaction() const;
    std::int64_t LastInsertRowId() const;
    sqlite3* Handle() const { return db_; }
    // Raises ECatalogueError with the connection's current error text.
    [[noreturn]] void Fail(const std::string& what) const;

private:
    sqlite3* db_ = nullptr;
};

class TSqliteStatement {
public:
    TSqliteStatement() = default;
    TSqliteStatement(TSqliteConnection& connection, const std::string& sql);
    ~TSqliteStatement();
    TSqliteStatement(TSqliteStatement&& other) noexcept;
    TSqliteStatement& operator=(TSqliteStatement&& other) noexcept;
    TSqliteStatement(const TSqliteStatement&) = delete;
    TSqliteStatement& operator=(const TSqliteStatement&) = delete;

    bool IsPrepared() const { return stmt_ != nullptr; }

    // Parameters are numbered from 1; text is copied by SQLite.
    void BindNull(int index);
    void BindInt64(int index, std::int64_t value);
    void BindDouble(int index, double value);
    void BindText(int index, std::string_view value);
    // Without a copy: `value` must stay unchanged until the statement has
    // run and is bound anew.
    void BindTextUnowned(int index, std::string_view value);

    // Steps once: true on a row, false when the statement is done.
    bool Step();
    // Makes the statement ready to run again; bound values stay.
    void Reset();

    // Columns are numbered from 0 and valid while the statement stands on a row.
    int ColumnCount() const;
    enum class TColumnType { Integer, Real, Text, Blob, Null };
    TColumnType ColumnType(int column) const;
    bool ColumnIsNull(int column) const;
    bool ColumnIsText(int column) const;
    std::int64_t ColumnInt64(int column) const;
    double ColumnDouble(int column) const;
    std::string_view ColumnText(int column) const;

private:
    sqlite3_stmt* stmt_ = nullptr;
    TSqliteConnection* connection_ = nullptr;
};

}  // namespace kestrane
