#include "catalogue/Sqlite.h"

#include <sqlite3.h>

#include <utility>

namespace kestrane {

std::string QuoteIdentifier(std::string_view name) {
    std::string quoted = "\"";
    for (char c : name) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

TSqliteConnection::TSqliteConnection(const std::string& path, TAccess access) {
    int flags = (access == TAccess::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    if (access == TAccess::ReadWriteCreate) flags |= SQLITE_OPEN_CREATE;
    // Names are file-system paths only: no URI interpretation of user text.
    int rc = sqlite3_open_v2(path.c_str(), &Db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        std::string text = Db_ ? sqlite3_errmsg(Db_) : sqlite3_errstr(rc);
        sqlite3_close(Db_);
        Db_ = nullptr;
        throw ECatalogueError("Cannot open the table file '" + path + "': " + text);
    }
    sqlite3_extended_result_codes(Db_, 1);
}

TSqliteConnection::~TSqliteConnection() {
    Close();
}

TSqliteConnection::TSqliteConnection(TSqliteConnection&& other) noexcept : Db_(std::exchange(other.Db_, nullptr)) {}

TSqliteConnection& TSqliteConnection::operator=(TSqliteConnection&& other) noexcept {
    if (this != &other) {
        Close();
        Db_ = std::exchange(other.Db_, nullptr);
    }
    return *this;
}

void TSqliteConnection::Close() {
    if (Db_ == nullptr) return;
    // Statements are owned by their TSqliteStatement objects, which the
    // owners finalise first; close_v2 defers the close if one remains.
    sqlite3_close_v2(Db_);
    Db_ = nullptr;
}

void TSqliteConnection::Fail(const std::string& what) const {
    throw ECatalogueError(what + ": " + (Db_ ? sqlite3_errmsg(Db_) : "no open table"));
}

void TSqliteConnection::Execute(const std::string& sql) {
    if (Db_ == nullptr) throw ECatalogueError("The table is not open.");
    char* message = nullptr;
    int rc = sqlite3_exec(Db_, sql.c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        std::string text = message ? message : sqlite3_errstr(rc);
        sqlite3_free(message);
        throw ECatalogueError(text);
    }
}

TSqliteStatement TSqliteConnection::Prepare(const std::string& sql) {
    return TSqliteStatement(*this, sql);
}

bool TSqliteConnection::InTransaction() const {
    return Db_ != nullptr && sqlite3_get_autocommit(Db_) == 0;
}

std::int64_t TSqliteConnection::LastInsertRowId() const {
    return sqlite3_last_insert_rowid(Db_);
}

TSqliteStatement::TSqliteStatement(TSqliteConnection& connection, const std::string& sql) : Connection_(&connection) {
    if (!connection.IsOpen()) throw ECatalogueError("The table is not open.");
    if (sqlite3_prepare_v3(connection.Handle(), sql.c_str(), static_cast<int>(sql.size()) + 1,
                           SQLITE_PREPARE_PERSISTENT, &Stmt_, nullptr) != SQLITE_OK)
        connection.Fail("Cannot prepare a table statement");
}

TSqliteStatement::~TSqliteStatement() {
    sqlite3_finalize(Stmt_);
}

TSqliteStatement::TSqliteStatement(TSqliteStatement&& other) noexcept
    : Stmt_(std::exchange(other.Stmt_, nullptr)), Connection_(other.Connection_) {}

TSqliteStatement& TSqliteStatement::operator=(TSqliteStatement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(Stmt_);
        Stmt_ = std::exchange(other.Stmt_, nullptr);
        Connection_ = other.Connection_;
    }
    return *this;
}

void TSqliteStatement::BindNull(int index) {
    if (sqlite3_bind_null(Stmt_, index) != SQLITE_OK) Connection_->Fail("Cannot bind a value");
}

void TSqliteStatement::BindInt64(int index, std::int64_t value) {
    if (sqlite3_bind_int64(Stmt_, index, value) != SQLITE_OK) Connection_->Fail("Cannot bind a value");
}

void TSqliteStatement::BindDouble(int index, double value) {
    if (sqlite3_bind_double(Stmt_, index, value) != SQLITE_OK) Connection_->Fail("Cannot bind a value");
}

void TSqliteStatement::BindText(int index, std::string_view value) {
    if (sqlite3_bind_text64(Stmt_, index, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8) != SQLITE_OK)
        Connection_->Fail("Cannot bind a value");
}

void TSqliteStatement::BindTextUnowned(int index, std::string_view value) {
    if (sqlite3_bind_text64(Stmt_, index, value.data(), value.size(), SQLITE_STATIC, SQLITE_UTF8) != SQLITE_OK)
        Connection_->Fail("Cannot bind a value");
}

bool TSqliteStatement::Step() {
    int rc = sqlite3_step(Stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    std::string text = sqlite3_errmsg(Connection_->Handle());
    sqlite3_reset(Stmt_);
    throw ECatalogueError(text);
}

void TSqliteStatement::Reset() {
    sqlite3_reset(Stmt_);
}

int TSqliteStatement::ColumnCount() const {
    return sqlite3_column_count(Stmt_);
}

TSqliteStatement::TColumnType TSqliteStatement::ColumnType(int column) const {
    switch (sqlite3_column_type(Stmt_, column)) {
        case SQLITE_INTEGER: return TColumnType::Integer;
        case SQLITE_FLOAT: return TColumnType::Real;
        case SQLITE_TEXT: return TColumnType::Text;
        case SQLITE_BLOB: return TColumnType::Blob;
        default: return TColumnType::Null;
    }
}

bool TSqliteStatement::ColumnIsNull(int column) const {
    return sqlite3_column_type(Stmt_, column) == SQLITE_NULL;
}

bool TSqliteStatement::ColumnIsText(int column) const {
    return sqlite3_column_type(Stmt_, column) == SQLITE_TEXT;
}

std::int64_t TSqliteStatement::ColumnInt64(int column) const {
    return sqlite3_column_int64(Stmt_, column);
}

double TSqliteStatement::ColumnDouble(int column) const {
    return sqlite3_column_double(Stmt_, column);
}

std::string_view TSqliteStatement::ColumnText(int column) const {
    const unsigned char* text = sqlite3_column_text(Stmt_, column);
    if (text == nullptr) return {};
    return {reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_column_bytes(Stmt_, column))};
}

}  // namespace kestrane
