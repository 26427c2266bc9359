#include "engine/services/SqlitePrefs.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The type column keeps what the value was set as, so a getter of another
// type reads its default rather than a converted value.
constexpr const char* kInt = "int";
constexpr const char* kFloat = "float";
constexpr const char* kString = "string";

constexpr std::array<const char*, 3> kSidecars = {"-wal", "-shm", "-journal"};

// Stamped into every store this game makes (PRAGMA application_id), so a
// database some other program keeps at our path is never taken for ours.
constexpr long kApplicationId = 0x566F7270;  // "Vorp"

// How an open attempt ended: usable, a file that is not a readable store
// (moved aside, then a fresh start), or a failure that moving would not cure.
enum class Outcome { Ok, Unreadable, Failed };

bool IsUnreadable(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string Describe(sqlite3* db, int rc) {
  return fmt::format("{} (code {})", db ? sqlite3_errmsg(db) : sqlite3_errstr(rc), rc);
}

// Resets the statement and drops its bindings when a call is done with it,
// whichever way the call leaves.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* s) : s_(s) {}
  ~StatementUse() {
    sqlite3_reset(s_);
    sqlite3_clear_bindings(s_);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

 private:
  sqlite3_stmt* s_;
};

void BindKey(sqlite3_stmt* s, std::string_view key) {
  sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

void BindType(sqlite3_stmt* s, const char* type) { sqlite3_bind_text(s, 2, type, -1, SQLITE_STATIC); }

std::string QuarantineName(const std::filesystem::path& file) {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
  const std::string base = fmt::format("{}.unreadable-{}", file.string(), stamp);
  std::string name = base;
  // symlink_status: a dangling link is a name taken all the same.
  auto taken = [](const std::string& path) {
    std::error_code ec;
    return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found;
  };
  for (int n = 2; taken(name) || taken(name + "-wal"); ++n) name = fmt::format("{}-{}", base, n);
  return name;
}

// What is at `path` without following a link: nothing, a regular file, a
// folder, or something else (a link, a pipe, a device...).
enum class Entry { Absent, Regular, Folder, Other };

Entry Inspect(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return Entry::Absent;
  if (S_ISREG(st.st_mode)) return Entry::Regular;
  if (S_ISDIR(st.st_mode)) return Entry::Folder;
  return Entry::Other;
}

// The store and its sidecars must be plain files of their own: SQLite would
// follow a link and write (or create) its target, and a pipe would block.
// Returns the reason when one is not; a folder in the store's place is left
// for the open to report, since moving a folder aside would cure nothing.
std::string NotPlainFiles(const std::filesystem::path& file) {
  const Entry main = Inspect(file.string());
  if (main == Entry::Other) return "it is a symbolic link or not a regular file";
  for (const char* suffix : kSidecars)
    if (const Entry e = Inspect(file.string() + suffix); e != Entry::Absent && e != Entry::Regular)
      return fmt::format("its {} is a symbolic link or not a regular file", suffix);
  return {};
}

// chmod without following a link: only a regular file is touched.
void MakePrivate(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) ::fchmod(fd, 0600);
  ::close(fd);
}

// Makes the database file (0600) before SQLite does, so its -wal and -shm,
// which SQLite creates with the database file's mode, are private too.
bool PreCreate(const std::filesystem::path& file, std::string& error) {
  // O_NOFOLLOW: a link put in place since the check is refused, never
  // followed (a dangling one would otherwise create its target).
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = fmt::format("cannot open or create the preferences store {}: {}", file.string(), std::strerror(errno));
    return false;
  }
  ::fchmod(fd, 0600);  // an older file may have been made with a looser mode
  ::close(fd);
  for (const char* suffix : kSidecars) MakePrivate(file.string() + suffix);
  return true;
}

// The check's report can run to many lines under a "*** in database main
// ***" banner; the first finding is enough for one log line.
std::string FirstFinding(const std::string& report) {
  size_t start = 0;
  while (start < report.size()) {
    size_t end = report.find('\n', start);
    if (end == std::string::npos) end = report.size();
    if (report.compare(start, 3, "***") != 0) return report.substr(start, std::min(end - start, size_t{200}));
    start = end + 1;
  }
  return report.substr(0, 200);
}

// True for an empty file (a store not yet written) or one that starts with
// the SQLite header.
bool HasDatabaseHeader(const std::filesystem::path& file) {
  static constexpr char kHeader[] = "SQLite format 3";  // 16 bytes with its NUL
  const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return true;  // let SQLite report why it cannot open it
  char head[sizeof kHeader] = {};
  const ssize_t n = ::pread(fd, head, sizeof head, 0);
  ::close(fd);
  if (n == 0) return true;
  return n == static_cast<ssize_t>(sizeof head) && std::memcmp(head, kHeader, sizeof head) == 0;
}

}  // namespace

struct SqlitePrefs::Statements {
  sqlite3_stmt* set = nullptr;
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* has = nullptr;
  sqlite3_stmt* remove = nullptr;
  sqlite3_stmt* removeAll = nullptr;

  ~Statements() {
    for (sqlite3_stmt* s : {set, get, has, remove, removeAll}) sqlite3_finalize(s);
  }
};

namespace {

// Steps a one-row pragma and returns its text; classifies a failure.
Outcome PragmaText(sqlite3* db, const char* sql, std::string& text, std::string& reason) {
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
      const unsigned char* t = sqlite3_column_text(s, 0);
      text = t ? reinterpret_cast<const char*>(t) : "";
      rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
      rc = SQLITE_OK;
    }
  }
  if (rc != SQLITE_OK) reason = fmt::format("{}: {}", sql, Describe(db, rc));
  sqlite3_finalize(s);
  if (rc == SQLITE_OK) return Outcome::Ok;
  return IsUnreadable(rc) ? Outcome::Unreadable : Outcome::Failed;
}

Outcome Prepare(sqlite3* db, const char* sql, sqlite3_stmt** out, std::string& reason) {
  const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr);
  if (rc == SQLITE_OK) return Outcome::Ok;
  reason = fmt::format("{}: {}", sql, Describe(db, rc));
  return IsUnreadable(rc) ? Outcome::Unreadable : Outcome::Failed;
}

}  // namespace

std::unique_ptr<SqlitePrefs> SqlitePrefs::Open(const std::filesystem::path& file, std::string& error,
                                               const SqlitePrefsOptions& options) {
  // One attempt: open, probe, configure, prepare. Returns the outcome and
  // leaves db/statements filled on success.
  auto attempt = [&](sqlite3*& db, std::unique_ptr<Statements>& st, std::string& reason) -> Outcome {
    if (reason = NotPlainFiles(file); !reason.empty()) return Outcome::Unreadable;
    if (!PreCreate(file, reason)) return Outcome::Failed;
    // Anything that does not start with the SQLite header is not a store;
    // finding that out here keeps SQLite from touching it or its sidecars
    // (it discards a journal it cannot read).
    if (!HasDatabaseHeader(file)) {
      reason = "not an SQLite database";
      return Outcome::Unreadable;
    }
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr);
    if (rc != SQLITE_OK) {
      reason = fmt::format("cannot open {}: {}", file.string(), Describe(db, rc));
      return IsUnreadable(rc) ? Outcome::Unreadable : Outcome::Failed;
    }
    sqlite3_extended_result_codes(db, 1);
    // Another copy of the game may hold the lock for a moment; wait rather
    // than fail (and never take a busy file for a broken one).
    sqlite3_busy_timeout(db, 2000);

    std::string text;
    if (Outcome o = PragmaText(db, "PRAGMA quick_check", text, reason); o != Outcome::Ok) return o;
    if (text != "ok") {
      reason = fmt::format("quick_check: {}", FirstFinding(text));
      return Outcome::Unreadable;
    }
    // Checked before anything below writes to the file, so a database that
    // is not ours is moved aside exactly as it was found. Ours carries our
    // application id; one without an id is ours only when it is empty or
    // holds nothing but a prefs table of our layout (a store made before
    // stores were stamped), and is stamped below.
    if (Outcome o = PragmaText(db, "PRAGMA application_id", text, reason); o != Outcome::Ok) return o;
    const long id = std::strtol(text.c_str(), nullptr, 10);
    if (id != 0 && id != kApplicationId) {
      reason = fmt::format("another program's database (application id {:#x})", id);
      return Outcome::Unreadable;
    }
    if (id == 0) {
      if (Outcome o = PragmaText(db, "SELECT group_concat(name, ',') FROM sqlite_schema WHERE tbl_name <> 'prefs'",
                                 text, reason);
          o != Outcome::Ok)
        return o;
      if (!text.empty()) {
        reason = fmt::format("another program's database (it holds {})", text);
        return Outcome::Unreadable;
      }
    }
    if (Outcome o = PragmaText(db, "SELECT group_concat(name, ',') FROM pragma_table_info('prefs')", text, reason);
        o != Outcome::Ok)
      return o;
    if (!text.empty() && text != "key,type,value") {
      reason = fmt::format("a prefs table with the columns {}", text);
      return Outcome::Unreadable;
    }
    if (Outcome o = PragmaText(db, "PRAGMA journal_mode=WAL", text, reason); o != Outcome::Ok) return o;
    if (text != "wal") {
      // A file system without shared memory keeps a rollback journal; with
      // synchronous=FULL that is still durable, only slower.
      Log::Warning("Preferences store {}: WAL is not available here (journal mode {})", file.string(), text);
    }
    if (Outcome o = PragmaText(db, "PRAGMA synchronous=FULL", text, reason); o != Outcome::Ok) return o;
    if (Outcome o = PragmaText(db,
                               "CREATE TABLE IF NOT EXISTS prefs("
                               "key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)",
                               text, reason);
        o != Outcome::Ok)
      return o;
    if (id == 0) {
      const std::string stamp = fmt::format("PRAGMA application_id = {}", kApplicationId);
      if (Outcome o = PragmaText(db, stamp.c_str(), text, reason); o != Outcome::Ok) return o;
    }

    st = std::make_unique<Statements>();
    for (auto [sql, out] : {std::pair{"INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                                      "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                                      &st->set},
                            std::pair{"SELECT type, value FROM prefs WHERE key = ?1", &st->get},
                            std::pair{"SELECT 1 FROM prefs WHERE key = ?1", &st->has},
                            std::pair{"DELETE FROM prefs WHERE key = ?1", &st->remove},
                            std::pair{"DELETE FROM prefs", &st->removeAll}}) {
      if (Outcome o = Prepare(db, sql, out, reason); o != Outcome::Ok) return o;
    }
    if (!options.afterOpenSql.empty()) {
      char* message = nullptr;
      rc = sqlite3_exec(db, options.afterOpenSql.c_str(), nullptr, nullptr, &message);
      if (rc != SQLITE_OK) {
        reason = fmt::format("{}: {}", options.afterOpenSql, message ? message : sqlite3_errstr(rc));
        sqlite3_free(message);
        return Outcome::Failed;
      }
    }
    return Outcome::Ok;
  };
  auto discard = [](sqlite3*& db, std::unique_ptr<Statements>& st) {
    st.reset();
    sqlite3_close_v2(db);
    db = nullptr;
  };

  sqlite3* db = nullptr;
  std::unique_ptr<Statements> st;
  std::string reason;
  Outcome outcome = attempt(db, st, reason);
  if (outcome == Outcome::Unreadable) {
    // Closing the last connection would checkpoint the WAL into the broken
    // file and delete it; keep both as they were found.
    if (db) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    discard(db, st);
    const std::string dest = QuarantineName(file);
    // The sidecars go first: a stray -wal left beside a fresh database
    // would be replayed into it.
    for (const char* suffix : kSidecars) {
      const std::string from = file.string() + suffix;
      if (Inspect(from) == Entry::Absent) continue;  // lstat: a dangling link moves too
      if (::rename(from.c_str(), (dest + suffix).c_str()) != 0) {
        error = fmt::format("cannot move the unreadable preferences store {} aside: {}", from, std::strerror(errno));
        return nullptr;
      }
    }
    if (::rename(file.c_str(), dest.c_str()) != 0) {
      error = fmt::format("cannot move the unreadable preferences store {} aside: {}", file.string(),
                          std::strerror(errno));
      return nullptr;
    }
    Log::Error("Preferences store {} is not readable ({}); moved it to {} and started a fresh store",
               file.string(), reason, dest);
    reason.clear();
    outcome = attempt(db, st, reason);
  }
  if (outcome != Outcome::Ok) {
    discard(db, st);
    error = fmt::format("preferences store {}: {}", file.string(), reason);
    return nullptr;
  }
  return std::unique_ptr<SqlitePrefs>(new SqlitePrefs(db, std::move(st), file));
}

SqlitePrefs::SqlitePrefs(sqlite3* db, std::unique_ptr<Statements> statements, std::filesystem::path file)
    : db_(db), statements_(std::move(statements)), file_(std::move(file)), owner_(::getpid()) {}

SqlitePrefs::~SqlitePrefs() {
  if (::getpid() != owner_) {
    // A forked child must not close the parent's connection: closing runs a
    // checkpoint and removes the WAL under the parent's feet. Leave it.
    (void)statements_.release();
    return;
  }
  statements_.reset();
  sqlite3_close_v2(db_);
}

bool SqlitePrefs::SameProcess() const {
  if (::getpid() == owner_) return true;
  Log::Error("Preferences store {}: used in a forked child; a child must open its own store", file_.string());
  return false;
}

void SqlitePrefs::RunWrite(sqlite3_stmt* s, std::string_view what, std::string_view key) {
  StatementUse use(s);
  const int rc = sqlite3_step(s);
  if (rc == SQLITE_DONE) return;
  // The statement is its own transaction: on failure SQLite rolls it back,
  // so whatever the store held before is still there.
  Log::Error("Preferences store {}: could not {} \"{}\": {}", file_.string(), what, key, Describe(db_, rc));
}

bool SqlitePrefs::ReadRow(sqlite3_stmt* s, std::string_view key) const {
  const int rc = sqlite3_step(s);
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE)
    Log::Error("Preferences store {}: could not read \"{}\": {}", file_.string(), key, Describe(db_, rc));
  return false;
}

void SqlitePrefs::SetInt(std::string_view key, int value) {
  if (!SameProcess()) return;
  sqlite3_stmt* s = statements_->set;
  BindKey(s, key);
  BindType(s, kInt);
  sqlite3_bind_int(s, 3, value);
  RunWrite(s, "save", key);
}

void SqlitePrefs::SetFloat(std::string_view key, float value) {
  if (!SameProcess()) return;
  sqlite3_stmt* s = statements_->set;
  BindKey(s, key);
  BindType(s, kFloat);
  sqlite3_bind_double(s, 3, static_cast<double>(value));  // a float widens exactly
  RunWrite(s, "save", key);
}

void SqlitePrefs::SetString(std::string_view key, std::string_view value) {
  if (!SameProcess()) return;
  sqlite3_stmt* s = statements_->set;
  BindKey(s, key);
  BindType(s, kString);
  sqlite3_bind_text(s, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
  RunWrite(s, "save", key);
}

template <class T, class Read>
T SqlitePrefs::ReadTyped(std::string_view key, const char* type, int columnType, T fallback, Read read) const {
  if (!SameProcess()) return fallback;
  sqlite3_stmt* s = statements_->get;
  StatementUse use(s);
  BindKey(s, key);
  if (!ReadRow(s, key)) return fallback;
  // A value keeps the type it was set with: any other getter reads the default.
  const auto* stored = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
  if (!stored || std::strcmp(stored, type) != 0 || sqlite3_column_type(s, 1) != columnType) return fallback;
  return read(s);
}

int SqlitePrefs::GetInt(std::string_view key, int defaultValue) const {
  return ReadTyped(key, kInt, SQLITE_INTEGER, defaultValue, [&](sqlite3_stmt* s) {
    // sqlite3_column_int keeps the low 32 bits of a 64-bit value: read it
    // whole and hold it to the int range instead.
    const sqlite3_int64 stored = sqlite3_column_int64(s, 1);
    const int value = static_cast<int>(std::clamp<sqlite3_int64>(stored, INT_MIN, INT_MAX));
    if (value != stored && !clampLogged_) {
      clampLogged_ = true;
      Log::Warning("preferences: '{}' holds {}, past the range of a whole number; read as {}", key, stored, value);
    }
    return value;
  });
}

float SqlitePrefs::GetFloat(std::string_view key, float defaultValue) const {
  return ReadTyped(key, kFloat, SQLITE_FLOAT, defaultValue,
                   [](sqlite3_stmt* s) { return static_cast<float>(sqlite3_column_double(s, 1)); });
}

std::string SqlitePrefs::GetString(std::string_view key, std::string_view defaultValue) const {
  return ReadTyped(key, kString, SQLITE_TEXT, std::string(defaultValue), [](sqlite3_stmt* s) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, 1)));
  });
}

bool SqlitePrefs::HasKey(std::string_view key) const {
  if (!SameProcess()) return false;
  sqlite3_stmt* s = statements_->has;
  StatementUse use(s);
  BindKey(s, key);
  return ReadRow(s, key);
}

void SqlitePrefs::DeleteKey(std::string_view key) {
  if (!SameProcess()) return;
  sqlite3_stmt* s = statements_->remove;
  BindKey(s, key);
  RunWrite(s, "delete", key);
}

void SqlitePrefs::DeleteAll() {
  if (!SameProcess()) return;
  RunWrite(statements_->removeAll, "delete", "every key");
}

}  // namespace engine
