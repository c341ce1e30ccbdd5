/*
 * Turns SQLite's C calls and result codes into owning C++ objects and ECatalogueError exceptions.
 * A connection opens and closes the database handle; a statement is compiled on it, bound, stepped
 * row by row, and reset before it runs again. A statement holds a plain pointer to its connection
 * object and fetches error texts through it, so that object must stay in place while the statement
 * is in use. A move leaves the source with a null handle, so each handle has one owner.
 */
#include "catalogue/Sqlite.h"

#include <sqlite3.h>

#include <utility>

namespace kestrane {

// Example: the name a"b becomes "a""b", which SQL reads back as one identifier with a single inner
// quote.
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
    // NOMUTEX opens the connection without a lock of its own, so only one thread at a time may use
    // it and its statements.
    int flags = (access == TAccess::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    if (access == TAccess::ReadWriteCreate) flags |= SQLITE_OPEN_CREATE;
    // Names are file-system paths only: no URI interpretation of user text.
    int rc = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
    // SQLite usually hands out a handle even when opening fails. The error text must be copied
    // before the handle is closed, and the close must happen here because the destructor does not
    // run after a throwing constructor.
    if (rc != SQLITE_OK) {
        std::string text = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        sqlite3_close(db_);
        db_ = nullptr;
        throw ECatalogueError("Cannot open the table file '" + path + "': " + text);
    }
    sqlite3_extended_result_codes(db_, 1);
}

TSqliteConnection::~TSqliteConnection() {
    Close();
}

TSqliteConnection::TSqliteConnection(TSqliteConnection&& other) noexcept : db_(std::exchange(other.db_, nullptr)) {}

TSqliteConnection& TSqliteConnection::operator=(TSqliteConnection&& other) noexcept {
    if (this != &other) {
        // The handle held so far is closed before the new one is taken over; the self-check keeps
        // a self-move from closing the very handle it should keep.
        Close();
        db_ = std::exchange(other.db_, nullptr);
    }
    return *this;
}

void TSqliteConnection::Close() {
    if (db_ == nullptr) return;
    // Statements are owned by their TSqliteStatement objects, which the
    // owners finalise first; close_v2 defers the close if one remains.
    sqlite3_close_v2(db_);
    // The null handle makes a second Close return at once and IsOpen report false.
    db_ = nullptr;
}

// The text is that of the latest call on the connection, so call this directly after the failing
// call, before another one replaces it.
void TSqliteConnection::Fail(const std::string& what) const {
    throw ECatalogueError(what + ": " + (db_ ? sqlite3_errmsg(db_) : "no open table"));
}

void TSqliteConnection::Execute(const std::string& sql) {
    if (db_ == nullptr) throw ECatalogueError("The table is not open.");
    char* message = nullptr;
    int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        // The message is allocated by SQLite and is copied before it is freed. It can be null, in
        // which case the result code supplies the text; sqlite3_free accepts null.
        std::string text = message ? message : sqlite3_errstr(rc);
        sqlite3_free(message);
        throw ECatalogueError(text);
    }
}

TSqliteStatement TSqliteConnection::Prepare(const std::string& sql) {
    return TSqliteStatement(*this, sql);
}

bool TSqliteConnection::InTransaction() const {
    // SQLite switches autocommit off at BEGIN and on again at COMMIT or ROLLBACK, so zero means
    // that a transaction is open.
    return db_ != nullptr && sqlite3_get_autocommit(db_) == 0;
}

std::int64_t TSqliteConnection::LastInsertRowId() const {
    return sqlite3_last_insert_rowid(db_);
}

TSqliteStatement::TSqliteStatement(TSqliteConnection& connection, const std::string& sql) : connection_(&connection) {
    if (!connection.IsOpen()) throw ECatalogueError("The table is not open.");
    // The length counts the terminating zero, which spares SQLite a copy of the text. When
    // compiling fails stmt_ stays null, so the throw leaves nothing to finalise.
    if (sqlite3_prepare_v3(connection.Handle(), sql.c_str(), static_cast<int>(sql.size()) + 1,
                           SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) != SQLITE_OK)
        connection.Fail("Cannot prepare a table statement");
}

TSqliteStatement::~TSqliteStatement() {
    // Finalising null does nothing, which covers default-constructed and moved-from statements.
    sqlite3_finalize(stmt_);
}

TSqliteStatement::TSqliteStatement(TSqliteStatement&& other) noexcept
    : stmt_(std::exchange(other.stmt_, nullptr)), connection_(other.connection_) {}

TSqliteStatement& TSqliteStatement::operator=(TSqliteStatement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(stmt_);
        stmt_ = std::exchange(other.stmt_, nullptr);
        connection_ = other.connection_;
    }
    return *this;
}

// As with the other binds, this fails on a statement that has been stepped and not yet reset, so
// call Reset before binding for another run.
void TSqliteStatement::BindNull(int index) {
    if (sqlite3_bind_null(stmt_, index) != SQLITE_OK) connection_->Fail("Cannot bind a value");
}

void TSqliteStatement::BindInt64(int index, std::int64_t value) {
    if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) connection_->Fail("Cannot bind a value");
}

void TSqliteStatement::BindDouble(int index, double value) {
    if (sqlite3_bind_double(stmt_, index, value) != SQLITE_OK) connection_->Fail("Cannot bind a value");
}

void TSqliteStatement::BindText(int index, std::string_view value) {
    // SQLITE_TRANSIENT makes SQLite copy the text before the call returns. A view whose data
    // pointer is null binds SQL NULL, not an empty text.
    if (sqlite3_bind_text64(stmt_, index, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8) != SQLITE_OK)
        connection_->Fail("Cannot bind a value");
}

void TSqliteStatement::BindTextUnowned(int index, std::string_view value) {
    if (sqlite3_bind_text64(stmt_, index, value.data(), value.size(), SQLITE_STATIC, SQLITE_UTF8) != SQLITE_OK)
        connection_->Fail("Cannot bind a value");
}

bool TSqliteStatement::Step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // The text is copied first because the reset is itself a call on the connection. The reset
    // ends the failed run, so the statement can be bound and stepped again.
    std::string text = sqlite3_errmsg(connection_->Handle());
    sqlite3_reset(stmt_);
    throw ECatalogueError(text);
}

void TSqliteStatement::Reset() {
    // The result is ignored: sqlite3_reset repeats the error of the last step, which Step has
    // already thrown.
    sqlite3_reset(stmt_);
}

int TSqliteStatement::ColumnCount() const {
    return sqlite3_column_count(stmt_);
}

// Ask for the type before reading the value: once a read has converted the column, SQLite leaves
// the reported type undefined.
TSqliteStatement::TColumnType TSqliteStatement::ColumnType(int column) const {
    switch (sqlite3_column_type(stmt_, column)) {
        case SQLITE_INTEGER: return TColumnType::Integer;
        case SQLITE_FLOAT: return TColumnType::Real;
        case SQLITE_TEXT: return TColumnType::Text;
        case SQLITE_BLOB: return TColumnType::Blob;
        default: return TColumnType::Null;
    }
}

bool TSqliteStatement::ColumnIsNull(int column) const {
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

bool TSqliteStatement::ColumnIsText(int column) const {
    return sqlite3_column_type(stmt_, column) == SQLITE_TEXT;
}

std::int64_t TSqliteStatement::ColumnInt64(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

double TSqliteStatement::ColumnDouble(int column) const {
    return sqlite3_column_double(stmt_, column);
}

std::string_view TSqliteStatement::ColumnText(int column) const {
    const unsigned char* text = sqlite3_column_text(stmt_, column);
    if (text == nullptr) return {};
    // The byte count is taken after the text, so it measures the UTF-8 form. The view points into
    // SQLite's memory and ends with the next Step, Reset or destruction of the statement. NULL
    // gives an empty view too; ColumnIsNull tells them apart.
    return {reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))};
}

}  // namespace kestrane
