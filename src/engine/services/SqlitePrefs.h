#pragma once
// The preferences store in one SQLite file, table prefs(key, type, value).
//
// Durability: WAL with synchronous=FULL, and every set is one autocommit
// statement, so a value is on disk when the setter returns; a killed process
// loses nothing it was told was saved. A failed write (disk full, I/O error)
// is logged and rolled back, so the earlier value stays.
//
// Open-time checks: sqlite3_open_v2 accepts any file, and garbage only shows
// at the first statement, so the file is probed with PRAGMA quick_check. A
// file that is not a readable store is moved aside with its -wal, -shm and
// -journal (never deleted: a hot journal must stay with its database), one
// error line is written, and a fresh store starts in its place.
//
// Ownership: the store touches only its own file. No link is followed: a
// store path or sidecar that is a symbolic link or not a regular file is
// moved aside (the link itself, its target untouched). Stores are stamped
// with the game's PRAGMA application_id; a database with another id, or an
// unstamped one holding tables other than ours, is another program's and is
// moved aside as it was found, never written.
//
// Files are 0600: the database is created here before SQLite opens it, and
// SQLite gives its -wal and -shm the database file's mode.
//
// A connection must never cross fork(): a store used from a process other
// than the one that opened it refuses the call and logs an error.
#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/services/Prefs.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

struct SqlitePrefsOptions {
  // SQL run on the connection once it is set up. Tests use it to take the
  // journal away (the kill test's control) or to cap the file size.
  std::string afterOpenSql;
};

class SqlitePrefs final : public Prefs {
 public:
  // Opens the store at `file`, creating it when absent. Returns null and fills
  // `error` when the file cannot be used at all (the folder is not writable,
  // the file is locked, an I/O error...).
  static std::unique_ptr<SqlitePrefs> Open(const std::filesystem::path& file, std::string& error,
                                           const SqlitePrefsOptions& options = {});
  ~SqlitePrefs() override;
  SqlitePrefs(const SqlitePrefs&) = delete;
  SqlitePrefs& operator=(const SqlitePrefs&) = delete;

  void SetInt(std::string_view key, int value) override;
  int GetInt(std::string_view key, int defaultValue = 0) const override;
  void SetFloat(std::string_view key, float value) override;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
  void SetString(std::string_view key, std::string_view value) override;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
  bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;

  const std::filesystem::path& File() const { return file_; }

 private:
  struct Statements;
  SqlitePrefs(sqlite3* db, std::unique_ptr<Statements> statements, std::filesystem::path file);

  // False (with an error line) when called from a forked child.
  bool SameProcess() const;
  // Runs a prepared write; logs a failure naming the key.
  void RunWrite(sqlite3_stmt* statement, std::string_view what, std::string_view key);
  // Steps a bound read; true with the row current when the key exists.
  bool ReadRow(sqlite3_stmt* statement, std::string_view key) const;
  // Reads the key's value when it was stored with `type`, else `fallback`.
  template <class T, class Read>
  T ReadTyped(std::string_view key, const char* type, int columnType, T fallback, Read read) const;

  sqlite3* db_;
  std::unique_ptr<Statements> statements_;
  std::filesystem::path file_;
  pid_t owner_;
  // An int stored past the int range (by another program or an older build)
  // is read clamped; the first such read is logged.
  mutable bool clampLogged_ = false;
};

}  // namespace engine
