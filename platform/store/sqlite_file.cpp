/*
 * Opens SQLite connections, runs statements on them, carries settings between rows and
 * SettingsValue, and judges whether a database holds the game's kv table. Raw handles go straight
 * into owning objects, so an early return releases them. Work that finishes reports SQLITE_OK,
 * even though SQLite ends a statement with SQLITE_DONE; failures keep their SQLite code, which
 * Reason puts into words.
 */
#include "platform/store/sqlite_file.h"

#include <sqlite3.h>

#include <array>
#include <tuple>

namespace sr::sqlite_file {

namespace {

std::string Text(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  // SQLite gives a null pointer for a NULL column, and a std::string must not be built from one.
  return text ? text : "";
}

// A name from someone else's file, fit for a warning: printable, and short.
std::string Quoted(const std::string& name) {
  constexpr std::size_t kMaxLength = 40;
  std::string shown;
  for (const char c : name.substr(0, kMaxLength)) shown += c >= ' ' && c < 0x7F ? c : '?';
  if (name.size() > kMaxLength) shown += "...";
  return "\"" + shown + "\"";
}

// What sqlite_schema calls an object, as a warning names it.
std::string Kind(const std::string& type) {
  for (const char* known : {"table", "view", "trigger"})
    if (type == known) return std::string("a ") + known;
  return type == "index" ? "an index" : "something";
}

Shape Unreadable(sqlite3* db, int code) {
  return {Shape::Kind::kUnreadable, Reason(db, code), code};
}

Shape Foreign(std::string reason) {
  return {Shape::Kind::kForeign, std::move(reason), 0};
}

}  // namespace

void ConnectionCloser::operator()(sqlite3* db) const {
  // With statements still open, sqlite3_close would refuse; this form puts off the closing until
  // the last of them is finalized.
  sqlite3_close_v2(db);
}

void StatementFinalizer::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

Connection OpenConnection(const std::string& name, int flags, int& code) {
  sqlite3* raw = nullptr;
  // SQLITE_OPEN_NOMUTEX leaves out SQLite's own lock on the connection, so callers must keep two
  // threads from using it at once.
  code = sqlite3_open_v2(name.c_str(), &raw, flags | SQLITE_OPEN_NOMUTEX, nullptr);
  // A failed open usually still yields a handle, which has to be closed and can explain the
  // failure, so it is owned whatever the code says.
  Connection db(raw);
  // Later codes carry detail in their upper bits; compare code & 0xFF to match a primary code such
  // as SQLITE_BUSY.
  if (db) sqlite3_extended_result_codes(db.get(), 1);
  return db;
}

std::string ImmutableUri(const std::string& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (const unsigned char c : path) {
    // An unescaped '?' or '#' would end the path and a '%' would start an escape: "a b?.db"
    // becomes "file:a%20b%3F.db?immutable=1". The byte is unsigned so that c >> 4 stays within
    // kHex.
    if (c == '%' || c == '?' || c == '#' || c <= ' ' || c >= 0x7F) {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    } else {
      uri += static_cast<char>(c);
    }
  }
  // With immutable=1 SQLite takes no locks and does not look for changes by others. The name must
  // be opened with URI handling on, or it is taken as a plain file name.
  return uri + "?immutable=1";
}

// Runs the first statement in `sql`; text after it is ignored. `first` gets column 0 of the first
// row and stays untouched when there is no row.
int Run(sqlite3* db, const char* sql, std::string* first) {
  int code = SQLITE_OK;
  Statement statement = Prepare(db, sql, code);
  if (!statement) return code;
  bool firstRow = true;
  while ((code = sqlite3_step(statement.get())) == SQLITE_ROW) {
    if (first && firstRow) *first = Text(statement.get(), 0);
    firstRow = false;
  }
  return code == SQLITE_DONE ? SQLITE_OK : code;
}

Statement Prepare(sqlite3* db, const char* sql, int& code) {
  sqlite3_stmt* raw = nullptr;
  code = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  Statement statement(raw);
  // SQLite reports success for blank text, so without this a caller returning the code on a null
  // statement would report success too.
  if (code == SQLITE_OK && !statement) code = SQLITE_MISUSE;  // an empty statement
  if (code != SQLITE_OK) statement.reset();
  return statement;
}

SettingsValue ColumnValue(sqlite3_stmt* statement, int column, bool withText) {
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
      return static_cast<std::int64_t>(sqlite3_column_int64(statement, column));
    case SQLITE_FLOAT:
      return sqlite3_column_double(statement, column);
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
      // The empty string here marks the kind as text; it is not the stored content.
      if (!withText) return std::string();
      // The pointer is fetched before the size, the order SQLite asks for. A zero-length blob
      // gives null, and taking the size keeps any zero bytes inside the text.
      const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
      const int size = sqlite3_column_bytes(statement, column);
      return bytes ? std::string(bytes, static_cast<std::size_t>(size)) : std::string();
    }
    default:
      return std::monostate{};
  }
}

// SQLITE_STATIC makes no copy: the key's bytes must stay alive until the statement has run and its
// bindings are cleared.
int BindKey(sqlite3_stmt* statement, std::string_view key) {
  // A non-null pointer even for the empty key, so it binds as '' rather than NULL.
  return sqlite3_bind_text64(statement, 1, key.empty() ? "" : key.data(), key.size(), SQLITE_STATIC,
                             SQLITE_UTF8);
}

namespace {

int Bind(sqlite3_stmt* statement, std::string_view key, const SettingsValue& value) {
  int code = BindKey(statement, key);
  if (code != SQLITE_OK) return code;
  return std::visit(
      [statement](const auto& stored) {
        using T = std::decay_t<decltype(stored)>;
        if constexpr (std::is_same_v<T, std::int64_t>) {
          return sqlite3_bind_int64(statement, 2, stored);
        } else if constexpr (std::is_same_v<T, double>) {
          return sqlite3_bind_double(statement, 2, stored);
        } else if constexpr (std::is_same_v<T, std::string>) {
          // Text is bound without a copy as well, so `value` must outlive the step. c_str() is
          // never null, so an empty string is stored as '' and not as NULL.
          return sqlite3_bind_text64(statement, 2, stored.c_str(), stored.size(), SQLITE_STATIC,
                                     SQLITE_UTF8);
        } else {
          return sqlite3_bind_null(statement, 2);
        }
      },
      value);
}

// Runs a bound statement to its end and readies it for the next use.
int Step(sqlite3_stmt* statement) {
  int code = sqlite3_step(statement);
  // Resetting ends the statement's hold on the database, and clearing drops the pointers to the
  // caller's key and text. The code was taken first, so a failed step is still reported.
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return code == SQLITE_DONE ? SQLITE_OK : code;
}

}  // namespace

int Upsert(sqlite3* db, sqlite3_stmt* update, sqlite3_stmt* insert, std::string_view key,
           const SettingsValue& value) {
  int code = Bind(update, key, value);
  if (code == SQLITE_OK) code = Step(update);
  // The count belongs to the latest finished write, so it is read straight after the update: 1
  // means the key had a row and the work is done, 0 sends it on to the insert.
  if (code != SQLITE_OK || sqlite3_changes(db) > 0) return code;
  code = Bind(insert, key, value);
  return code == SQLITE_OK ? Step(insert) : code;
}

// Fills `out` with every key, but leaves texts and blobs as an empty optional: known to exist, not
// loaded. After a failure `out` keeps the rows read so far.
int ListSettings(sqlite3* db, Listing& out) {
  // typeof() reads a row's header, never its value, so only numbers are read here.
  int code = SQLITE_OK;
  Statement rows = Prepare(db,
                           "SELECT key, CASE WHEN typeof(value) IN ('integer', 'real', 'null') "
                           "THEN 1 END, CASE WHEN typeof(value) IN ('integer', 'real') THEN "
                           "value END FROM kv",
                           code);
  if (!rows) return code;
  while ((code = sqlite3_step(rows.get())) == SQLITE_ROW) {
    // Exactly kMostSettings keys are accepted; one row more ends the listing.
    if (out.size() >= kMostSettings) return SQLITE_TOOBIG;
    const auto* key = static_cast<const char*>(sqlite3_column_blob(rows.get(), 0));
    const auto size = static_cast<std::size_t>(sqlite3_column_bytes(rows.get(), 0));
    std::optional<SettingsValue> value;
    // Column 1 marks values worth reading: an integer 7 gives 1 and 7, a stored null gives 1 and
    // NULL and so becomes monostate, and the text "007" gives NULL and stays an empty optional.
    if (sqlite3_column_type(rows.get(), 1) != SQLITE_NULL) value = ColumnValue(rows.get(), 2, false);
    out.insert_or_assign(std::string(key ? key : "", size), std::move(value));
  }
  return code == SQLITE_DONE ? SQLITE_OK : code;
}

std::string Brief(std::string text) {
  // Without a line break find gives npos, and substr then keeps the whole text.
  text = text.substr(0, text.find('\n'));
  constexpr std::size_t kMaxLength = 160;
  if (text.size() > kMaxLength) text = text.substr(0, kMaxLength) + "...";
  return text;
}

std::string Reason(sqlite3* db, int code) {
  // The connection's message says more but describes its latest call, so ask before using it
  // again. The code's general text serves when there is no connection or it saw no error, as with
  // the SQLITE_MISUSE that Prepare sets itself.
  return Brief(db && sqlite3_errcode(db) != SQLITE_OK ? sqlite3_errmsg(db) : sqlite3_errstr(code));
}

Shape CheckShape(sqlite3* db) {
  int code = SQLITE_OK;
  Statement objects = Prepare(db, "SELECT type, name FROM sqlite_schema", code);
  if (!objects) return Unreadable(db, code);
  bool table = false;
  while ((code = sqlite3_step(objects.get())) == SQLITE_ROW) {
    const std::string type = Text(objects.get(), 0);
    const std::string name = Text(objects.get(), 1);
    if (type == "table" && name == "kv") {
      table = true;
    } else if (!(type == "table" && name.rfind("sqlite_stat", 0) == 0)) {
      return Foreign("it holds " + Kind(type) + " " + Quoted(name) + " the game did not make");
    }
  }
  if (code != SQLITE_DONE) return Unreadable(db, code);
  if (!table) return {Shape::Kind::kEmpty, {}, 0};

  using Column = std::tuple<std::string, std::string, int, int>;  // name, type, not null, key
  constexpr std::array<std::tuple<const char*, const char*, int, int>, 2> kColumns{
      {{"key", "TEXT", 1, 1}, {"value", "ANY", 0, 0}}};
  // table_xinfo also lists hidden and generated columns, which table_info would leave out.
  Statement columns =
      Prepare(db, "SELECT name, type, \"notnull\", pk FROM pragma_table_xinfo('kv')", code);
  if (!columns) return Unreadable(db, code);
  std::size_t count = 0;
  while ((code = sqlite3_step(columns.get())) == SQLITE_ROW) {
    const Column column{Text(columns.get(), 0), Text(columns.get(), 1),
                        sqlite3_column_int(columns.get(), 2), sqlite3_column_int(columns.get(), 3)};
    // The count is tested first, so a third column is refused before it could index past kColumns.
    // Order matters too: key must precede value.
    if (count >= kColumns.size() || column != Column(kColumns[count]))
      return Foreign("its kv table is not the game's");
    ++count;
  }
  if (code != SQLITE_DONE) return Unreadable(db, code);
  if (count != kColumns.size()) return Foreign("its kv table is not the game's");

  Statement kind = Prepare(db, "SELECT strict, wr FROM pragma_table_list('kv')", code);
  if (!kind) return Unreadable(db, code);
  code = sqlite3_step(kind.get());
  if (code != SQLITE_ROW) return Unreadable(db, code);
  // Both flags must be 1: the table is STRICT, so key holds text alone, and WITHOUT ROWID.
  if (sqlite3_column_int(kind.get(), 0) != 1 || sqlite3_column_int(kind.get(), 1) != 1)
    return Foreign("its kv table is not the game's");
  return {Shape::Kind::kOurs, {}, 0};
}

}  // namespace sr::sqlite_file
