/*
 * Exercises the SQLite-backed preference store against real files in scratch folders: typed reads
 * and writes, durability settings, file modes, and what happens when something unusable sits at
 * the store's path. A test typically opens a store through OpenOrFail, acts on it, then judges the
 * result from outside: through a second store, a raw sqlite3 connection, or the names and bytes
 * left in the folder. The two quarantine tests share one shape: spoil the path, snapshot it, open,
 * compare what was moved, open again. Stores are often closed by a scope or reset() before the
 * file is examined, because an open WAL store can hold its latest commits outside the main file.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/MemoryPrefs.h"
#include "engine/services/SqlitePrefs.h"
#include "support/ScratchDir.h"

using namespace engine;
using testing_support::ScratchDir;

namespace {

// A failed open is recorded as a non-fatal failure and the null pointer is still returned, so a
// test that must stop there asserts on the result itself.
std::unique_ptr<SqlitePrefs> OpenOrFail(const std::filesystem::path& file, const SqlitePrefsOptions& options = {}) {
  std::string error;
  auto store = SqlitePrefs::Open(file, error, options);
  EXPECT_TRUE(store) << error;
  return store;
}

// A missing file reads as an empty string, which the quarantine test uses to tell that a case left
// no WAL.
std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Patches bytes in place at offset `at` and leaves the rest of an existing file as it was, so a
// test can damage one page and keep the others.
void WriteAll(const std::filesystem::path& p, const std::string& bytes, std::streamoff at = 0) {
  std::fstream out(p, std::ios::binary | std::ios::in | std::ios::out);
  // Opening with both in and out fails when the file does not exist; opening again with out alone
  // creates it.
  if (!out) out.open(p, std::ios::binary | std::ios::out);
  out.seekp(at);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Sorting puts the main file first: its sidecars carry the same moved name plus a suffix such as
// "-journal", and a longer name sorts after its own prefix. Callers rely on that when they use
// front() and append the suffix to it.
std::vector<std::filesystem::path> Moved(const ScratchDir& dir) {
  std::vector<std::filesystem::path> out;
  for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
    if (e.path().filename().string().find(".unreadable-") != std::string::npos) out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

// stat() follows links, so for a link this is the mode of the target. The struct starts zeroed, so
// a path that cannot be examined gives 0.
unsigned Mode(const std::filesystem::path& p) {
  struct stat st {};
  ::stat(p.c_str(), &st);
  return st.st_mode & 0777;
}

}  // namespace

// Both stores keep a value's type: another getter reads its default, as the
// platform store does. One table over the file store and the memory store.
TEST(Prefs, AValueKeepsItsType) {
  ScratchDir dir;
  auto file = OpenOrFail(dir / "prefs.sqlite3");
  MemoryPrefs memory;
  // Both stores are driven through the base interface with the same calls, so a difference between
  // them fails here.
  for (Prefs* p : std::vector<Prefs*>{file.get(), &memory}) {
    p->SetInt("i", 7);
    p->SetFloat("f", 0.1f);
    p->SetString("s", "12");
    struct Case {
      const char* key;
      int asInt;
      float asFloat;
      std::string asString;
    };
    // Each row reads one key through all three getters. The string "12" must not be parsed into an
    // int, and 0.1f must come back exactly, since EXPECT_EQ on floats allows no tolerance.
    for (const Case& c : {Case{"i", 7, -1.0f, "d"}, Case{"f", -1, 0.1f, "d"}, Case{"s", -1, -1.0f, "12"},
                          Case{"absent", -1, -1.0f, "d"}}) {
      EXPECT_EQ(p->GetInt(c.key, -1), c.asInt) << c.key;
      EXPECT_EQ(p->GetFloat(c.key, -1.0f), c.asFloat) << c.key;
      EXPECT_EQ(p->GetString(c.key, "d"), c.asString) << c.key;
    }
    // Setting another type replaces the value and its type.
    p->SetString("i", "now text");
    EXPECT_EQ(p->GetInt("i", -1), -1);
    EXPECT_EQ(p->GetString("i"), "now text");
  }
}

TEST(SqlitePrefs, ValuesAreOnDiskAndReadThroughWithNoCache) {
  ScratchDir dir;
  const auto path = dir / "prefs.sqlite3";
  auto a = OpenOrFail(path);
  auto b = OpenOrFail(path);  // a second connection, as another process would have
  a->SetInt("BestScore", 120);
  a->SetFloat("Volume", 0.75f);
  // The explicit length of 5 keeps the embedded NUL and the letter after it; built from the bare
  // literal, the string would end at "Ann".
  a->SetString("PlayerName", std::string("Ann\0e", 5));
  a->SetInt("Gone", 1);
  EXPECT_EQ(b->GetInt("BestScore"), 120);
  b->SetInt("BestScore", 130);
  EXPECT_EQ(a->GetInt("BestScore"), 130) << "a get must read the store, not a cache";
  a->DeleteKey("Gone");
  EXPECT_FALSE(b->HasKey("Gone"));
  // With both connections closed, what the third store reads can only have come from disk.
  a.reset();
  b.reset();

  auto c = OpenOrFail(path);
  EXPECT_EQ(c->GetInt("BestScore"), 130);
  EXPECT_EQ(c->GetFloat("Volume"), 0.75f);
  EXPECT_EQ(c->GetString("PlayerName"), std::string("Ann\0e", 5));
  EXPECT_TRUE(c->HasKey("Volume"));
  EXPECT_FALSE(c->HasKey("Gone"));
  // The smallest positive float, one near the negative limit and one with no short decimal form:
  // values that a round trip through rounded text could lose.
  const float extremes[] = {std::nextafter(0.0f, 1.0f), -3.4e38f, 1.0f / 3.0f};
  for (float v : extremes) {
    c->SetFloat("x", v);
    EXPECT_EQ(c->GetFloat("x"), v);
  }
  c->DeleteAll();
  EXPECT_FALSE(c->HasKey("BestScore"));
  EXPECT_EQ(c->GetInt("BestScore", 5), 5);
}

// Keys and values are bound parameters: quotes and SQL in them are just text.
TEST(SqlitePrefs, KeysAndValuesNeverChangeWhatAStatementDoes) {
  ScratchDir dir;
  auto p = OpenOrFail(dir / "prefs.sqlite3");
  p->SetInt("keep", 1);
  // The last two keys differ only after a NUL. If keys were bound as C strings, both would be "a",
  // and the 16 written for the last would replace the 15 written for the one before it.
  const std::vector<std::string> keys = {"x'); DROP TABLE prefs;--", "\" OR 1=1 --", "%", "_", "",
                                         std::string("a\0b", 3), "a"};
  // All the writes come before the reads, so two keys that land on one row show up as a wrong
  // number.
  for (size_t i = 0; i < keys.size(); ++i) p->SetInt(keys[i], static_cast<int>(i) + 10);
  p->SetString("v", "'); DELETE FROM prefs;--");
  for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(p->GetInt(keys[i]), static_cast<int>(i) + 10) << i;
  EXPECT_EQ(p->GetString("v"), "'); DELETE FROM prefs;--");
  // As a LIKE pattern "%" would match every key, so "_" and "keep" surviving shows that the delete
  // compares for equality.
  p->DeleteKey("%");
  EXPECT_TRUE(p->HasKey("_")) << "a key is matched exactly, never as a pattern";
  EXPECT_EQ(p->GetInt("keep"), 1);
}

// WAL with synchronous=FULL: what makes a set durable when it returns.
TEST(SqlitePrefs, OpensInWalWithFullSync) {
  ScratchDir dir;
  auto p = OpenOrFail(dir / "prefs.sqlite3");
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir / "prefs.sqlite3").c_str(), &db), SQLITE_OK);
  // Returns the first column of the first row, or an empty string if there is none. The text is
  // copied into `out` before finalize, because SQLite frees the column's buffer with the
  // statement.
  auto text = [&](const char* sql) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    std::string out = sqlite3_step(s) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(s, 0)) : "";
    sqlite3_finalize(s);
    return out;
  };
  EXPECT_EQ(text("PRAGMA journal_mode"), "wal");  // persistent in the file
  EXPECT_EQ(text("SELECT group_concat(name, ',') FROM pragma_table_info('prefs')"), "key,type,value");
  sqlite3_close(db);
  // synchronous is per connection: ask the store's own through a probe SQL.
  std::string error;
  SqlitePrefsOptions probe;
  // The setting is read on the store's own connection, parked in a temp table, then saved as an
  // ordinary 'int' row so that GetInt can fetch it. A result of -1 would mean the row was never
  // written.
  probe.afterOpenSql =
      "CREATE TEMP TABLE sync AS SELECT synchronous FROM pragma_synchronous;"
      "INSERT INTO prefs VALUES('sync', 'int', (SELECT synchronous FROM temp.sync))";
  auto q = SqlitePrefs::Open(dir / "prefs.sqlite3", error, probe);
  ASSERT_TRUE(q) << error;
  EXPECT_EQ(q->GetInt("sync", -1), 2) << "2 is FULL";
}

TEST(SqlitePrefs, FilesArePrivateWhateverTheUmask) {
  ScratchDir dir;
  // With a umask of 0 nothing is masked off, so the 0600 has to come from the store itself. The
  // umask belongs to the whole process, so it is put back once the files exist.
  const mode_t old = ::umask(0);
  auto p = OpenOrFail(dir / "prefs.sqlite3");
  p->SetInt("k", 1);
  ::umask(old);
  // The store must still be open here: when the last connection closes, SQLite normally removes
  // the -wal and -shm files.
  for (const char* name : {"prefs.sqlite3", "prefs.sqlite3-wal", "prefs.sqlite3-shm"}) {
    ASSERT_TRUE(std::filesystem::exists(dir / name)) << name;
    EXPECT_EQ(Mode(dir / name), 0600u) << name;
  }
}

// A file at the store's path that is not a readable store is moved aside
// with its sidecars, never deleted; a fresh store starts; the next start
// finds the fresh store and moves nothing.
TEST(SqlitePrefs, UnreadableFileIsMovedAsideOnceWithItsSidecars) {
  // Each spoil function leaves a different unusable thing at the path, and the loop below then
  // puts every case through the same checks.
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> spoil;
  };
  const std::vector<Case> cases = {
      {"text file", [](const std::filesystem::path& f) { WriteAll(f, "this is not a database\n"); }},
      {"zeroed header",
       [](const std::filesystem::path& f) {
         { auto p = OpenOrFail(f); p->SetInt("a", 1); }
         // Overwrites just the 100-byte SQLite header; the pages behind it stay, so the file keeps
         // its size but no longer identifies itself as a database.
         WriteAll(f, std::string(100, '\0'));
       }},
      {"corrupt page",
       [](const std::filesystem::path& f) {
         {
           // 400 rows of 60 bytes are about 24 KB of values, enough to spread the table over
           // several pages. The scope closes the store first, so those pages are in the main file
           // when the damage is done.
           auto p = OpenOrFail(f);
           for (int i = 0; i < 400; ++i) p->SetString("key" + std::to_string(i), std::string(60, 'v'));
         }
         // With 4096-byte pages this lands 8 bytes into the second page and ends inside it. The
         // header page stays valid, so the damage shows only when the table's content is examined.
         WriteAll(f, std::string(3000, '\xff'), 4096 + 8);
       }},
      {"corrupt page with a live WAL",
       [](const std::filesystem::path& f) {
         {
           auto p = OpenOrFail(f);
           for (int i = 0; i < 400; ++i) p->SetString("key" + std::to_string(i), std::string(60, 'v'));
         }
         WriteAll(f, std::string(3000, '\xff'), 2 * 4096 + 8);
         // A writer that never checkpointed: its WAL still holds a commit.
         sqlite3* db = nullptr;
         sqlite3_open(f.c_str(), &db);
         // Closing the last connection would normally checkpoint the WAL and delete it. This
         // switch leaves it on disk with the CREATE TABLE commit still inside.
         sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
         sqlite3_exec(db, "CREATE TABLE other(x)", nullptr, nullptr, nullptr);
         sqlite3_close(db);
       }},
      {"foreign table layout",
       [](const std::filesystem::path& f) {
         sqlite3* db = nullptr;
         sqlite3_open(f.c_str(), &db);
         // A valid database with a table of the right name but the wrong columns, so a check for
         // the name alone would accept it.
         sqlite3_exec(db, "CREATE TABLE prefs(name TEXT, data BLOB)", nullptr, nullptr, nullptr);
         sqlite3_close(db);
       }},
      {"garbage with a journal",
       [](const std::filesystem::path& f) {
         WriteAll(f, std::string(8192, 'g'));
         WriteAll(f.string() + "-journal", "journal bytes");
         WriteAll(f.string() + "-wal", "wal bytes");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new folder for each case keeps files moved by one case out of the next one's count.
    ScratchDir dir;
    const auto file = dir / "prefs.sqlite3";
    c.spoil(file);
    // These snapshots are taken after the spoiling and before the open; they are what the moved
    // files are compared with.
    const std::string before = ReadAll(file);
    const bool hadJournal = std::filesystem::exists(file.string() + "-journal");
    const std::string wal = ReadAll(file.string() + "-wal");

    // Capturing starts after the spoiling, so only what the open under test logs is counted.
    CaptureSink log;
    {
      auto p = OpenOrFail(file);
      ASSERT_TRUE(p);
      EXPECT_FALSE(p->HasKey("a"));
      p->SetInt("fresh", 3);
    }
    // One line for the whole event, even when sidecars are moved along with the main file.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not readable"));
    const auto moved = Moved(dir);
    ASSERT_FALSE(moved.empty());
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing kilobytes of binary data.
    EXPECT_TRUE(ReadAll(moved.front()) == before) << "moved intact";
    if (hadJournal) {
      EXPECT_TRUE(ReadAll(moved.front().string() + "-journal") == "journal bytes");
      EXPECT_FALSE(std::filesystem::exists(file.string() + "-journal"));
    }
    if (!wal.empty()) {
      EXPECT_TRUE(ReadAll(moved.front().string() + "-wal") == wal) << "the WAL moved with it, as it was";
    }

    log.Clear();
    auto again = OpenOrFail(file);
    EXPECT_EQ(again->GetInt("fresh"), 3);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // Comparing the whole list also catches a quarantined file that was renamed or removed by the
    // second start.
    EXPECT_EQ(Moved(dir), moved) << "a second start moves nothing";
  }
}

TEST(SqlitePrefs, AFileThatCannotBeOpenedIsAnErrorNotAQuarantine) {
  ScratchDir dir;
  // Open is called directly below because a null result is the expected outcome, which OpenOrFail
  // would report as a failure.
  std::filesystem::create_directory(dir / "prefs.sqlite3");  // a folder in the way
  std::string error;
  CaptureSink log;
  EXPECT_FALSE(SqlitePrefs::Open(dir / "prefs.sqlite3", error));
  EXPECT_NE(error.find("prefs.sqlite3"), std::string::npos) << error;
  EXPECT_TRUE(Moved(dir).empty());
}

// A full disk (here: a page cap) fails the write with an error line and
// loses nothing that was saved before; once there is room, writes work.
TEST(SqlitePrefs, DiskFullIsLoggedAndLosesNoEarlierValue) {
  ScratchDir dir;
  const auto file = dir / "prefs.sqlite3";
  { auto p = OpenOrFail(file); for (int i = 0; i < 20; ++i) p->SetInt("k" + std::to_string(i), i); }
  SqlitePrefsOptions full;
  // A cap of 3 leaves room for one more page, while a 20000-byte value needs about five pages of
  // 4096 bytes. "Ann" still fits.
  full.afterOpenSql = "PRAGMA max_page_count = 3";  // the file already holds 2 pages
  auto p = OpenOrFail(file, full);
  p->SetString("PlayerName", "Ann");
  CaptureSink log;
  const std::string big(20000, 'x');
  // This replaces an existing value and the next call adds a new key. The failed replacement must
  // leave "Ann" in place, not an empty or missing row.
  p->SetString("PlayerName", big);
  p->SetString("Other", big);
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "\"PlayerName\""));
  EXPECT_EQ(p->GetString("PlayerName"), "Ann");
  EXPECT_FALSE(p->HasKey("Other"));
  for (int i = 0; i < 20; ++i) EXPECT_EQ(p->GetInt("k" + std::to_string(i), -1), i);
  // The page cap belongs to the connection and is not stored in the file, so a store opened with
  // default options has room again.
  p.reset();
  auto roomy = OpenOrFail(file);
  roomy->SetString("Other", big);
  EXPECT_EQ(roomy->GetString("Other"), big);
}

// A store opened before fork() must not be used or closed by the child:
// closing could checkpoint and remove the WAL the parent still writes to.
TEST(SqlitePrefs, AForkedChildNeitherUsesNorClosesTheParentsConnection) {
  ScratchDir dir;
  const auto file = dir / "prefs.sqlite3";
  auto p = OpenOrFail(file);
  p->SetInt("before", 1);
  const pid_t child = fork();
  if (child == 0) {
    Log::SetConsoleEnabled(false);
    // Both the write and the destruction run on the child's copy of the parent's store; the write
    // must be dropped and the connection left alone.
    p->SetInt("child", 1);
    p.reset();
    // _exit skips static destructors and exit handlers, so the child does not run the test
    // program's shutdown a second time.
    _exit(0);
  }
  int status = 0;
  // Waiting first means the child has finished with its copy before the parent writes again, so
  // "after" tests a connection that has been through the child's reset.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // A child killed by a signal, for example by a crash in the reset, fails here.
  ASSERT_TRUE(WIFEXITED(status));
  p->SetInt("after", 2);
  auto check = OpenOrFail(file);
  EXPECT_FALSE(check->HasKey("child"));
  EXPECT_EQ(check->GetInt("before"), 1);
  EXPECT_EQ(check->GetInt("after"), 2);
}

// An int written past the int range (another program, an older build) reads
// clamped to the range rather than cut to its low 32 bits, with one warning.
TEST(SqlitePrefs, AnIntPastTheRangeIsReadClampedAndLoggedOnce) {
  ScratchDir dir;
  const auto file = dir / "prefs.sqlite3";
  { auto p = OpenOrFail(file); p->SetInt("small", 5); }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  // The rows bypass SetInt, which cannot take such values. Copying `type` from the 'small' row
  // gives them the store's own int tag without spelling it out here. 4294967297 is 2^32 + 1.
  sqlite3_exec(db,
               "INSERT INTO prefs(key, type, value) SELECT 'big', type, 4294967297 FROM prefs WHERE key = 'small';"
               "INSERT INTO prefs(key, type, value) SELECT 'low', type, -9223372036854775808 FROM prefs "
               "WHERE key = 'small';",
               nullptr, nullptr, nullptr);
  sqlite3_close(db);
  auto p = OpenOrFail(file);
  CaptureSink log;
  EXPECT_EQ(p->GetInt("big"), 2147483647);  // its low 32 bits would read as 1
  EXPECT_EQ(p->GetInt("big"), 2147483647);
  // Written as a subtraction because 2147483648 does not fit an int, so the minimum cannot be a
  // plain negated int literal.
  EXPECT_EQ(p->GetInt("low"), -2147483647 - 1);
  EXPECT_EQ(p->GetInt("small"), 5);
  // Three reads over two keys were out of range, yet there is one warning, so the limit covers the
  // open store and not each key.
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "'big' holds 4294967297"));
}

namespace {

// Opens read-only, so looking at a file neither creates nor changes it. -1 means that no id could
// be read.
int ApplicationId(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA application_id", -1, &s, nullptr);
  const int id = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : -1;
  sqlite3_finalize(s);
  sqlite3_close(db);
  return id;
}

// Creates the database if it is missing. A failed ASSERT here leaves only this helper; the calling
// test carries on.
void Sql(const std::filesystem::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

}  // namespace

// The store touches only its own file: a link (to a file, a database, or
// nowhere), a sidecar that is a link, a pipe, or a database another program
// keeps at its path is moved aside as it is (a link as the link itself,
// never its target), and a fresh store starts.
TEST(SqlitePrefs, WhatIsNotItsOwnFileIsMovedAsideUntouched) {
  struct Case {
    const char* name;
    std::function<void(const ScratchDir&, const std::filesystem::path& store, const std::filesystem::path& outside)>
        spoil;
    bool outsideIsDatabase;
  };
  const std::vector<Case> cases = {
      {"link to a file",
       [](const ScratchDir&, const auto& store, const auto& outside) {
         // The 0644 mode set next differs from the store's 0600, so a chmod that went through the
         // link would be noticed.
         WriteAll(outside, "someone's notes\n");
         ::chmod(outside.c_str(), 0644);
         std::filesystem::create_symlink(outside, store);
       },
       false},
      {"link to a database",
       [](const ScratchDir&, const auto& store, const auto& outside) {
         // The target is a healthy database, so a store that followed the link would open it
         // without error and add its own table there.
         Sql(outside, "CREATE TABLE notes(x); INSERT INTO notes VALUES (1)");
         std::filesystem::create_symlink(outside, store);
       },
       true},
      {"dangling link",
       [](const ScratchDir&, const auto& store, const auto& outside) { std::filesystem::create_symlink(outside, store); },
       false},
      {"sidecar link",
       [](const ScratchDir&, const auto& store, const auto& outside) {
         { auto p = OpenOrFail(store); p->SetInt("a", 1); }
         // The store itself is sound in this case; the linked sidecar alone must be enough to have
         // it moved aside.
         WriteAll(outside, "not a journal\n");
         std::filesystem::create_symlink(outside, store.string() + "-journal");
       },
       false},
      {"dangling sidecar link",
       [](const ScratchDir&, const auto& store, const auto& outside) {
         { auto p = OpenOrFail(store); p->SetInt("a", 1); }
         std::filesystem::create_symlink(outside, store.string() + "-wal");
       },
       false},
      {"pipe", [](const ScratchDir&, const auto& store, const auto&) { ASSERT_EQ(::mkfifo(store.c_str(), 0600), 0); },
       false},
      {"another program's database",
       [](const ScratchDir&, const auto& store, const auto&) {
         // The prefs table matches the store's layout exactly, so only the extra `scores` table
         // shows that the file belongs to someone else.
         Sql(store, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value);"
                    "CREATE TABLE scores(x); INSERT INTO scores VALUES (7)");
       },
       false},
      {"another program's id",
       [](const ScratchDir&, const auto& store, const auto&) {
         // Here the layout matches and there is no extra table; the non-zero id alone marks the
         // file as foreign. The last test covers an id of 0, which is accepted.
         Sql(store, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value);"
                    "PRAGMA application_id = 1234");
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir, elsewhere;
    const auto store = dir / "prefs.sqlite3";
    const auto outside = elsewhere / "target";
    c.spoil(dir, store, outside);
    const bool outsideExisted = std::filesystem::exists(outside);
    const std::string outsideBytes = ReadAll(outside);
    const unsigned outsideMode = Mode(outside);
    const bool storeWasLink = std::filesystem::is_symlink(store);
    // Only a regular file is read: opening a pipe for reading would block until a writer appeared,
    // and reading a link would give the target's bytes.
    const std::string storeBytes = storeWasLink || !std::filesystem::is_regular_file(store) ? "" : ReadAll(store);

    CaptureSink log;
    {
      auto p = OpenOrFail(store);
      ASSERT_TRUE(p);
      EXPECT_FALSE(p->HasKey("a"));
      p->SetInt("fresh", 3);
    }
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not readable"));
    // symlink_status looks at the path itself; a plain is_regular_file(store) would also accept a
    // link to a regular file.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(store)))
        << "a fresh store of its own";
    EXPECT_EQ(std::filesystem::exists(outside), outsideExisted) << "a dangling link's target is not created";
    if (outsideExisted) {
      EXPECT_TRUE(ReadAll(outside) == outsideBytes) << "the target is not written";
      EXPECT_EQ(Mode(outside), outsideMode) << "nor its mode changed";
    }
    if (c.outsideIsDatabase) {
      // 0 is SQLite's default id, so this shows the store did not stamp the link's target as its
      // own.
      EXPECT_EQ(ApplicationId(outside), 0);
      EXPECT_FALSE(ReadAll(outside).find("CREATE TABLE prefs") != std::string::npos) << "no table of ours in it";
    }
    const auto moved = Moved(dir);
    ASSERT_FALSE(moved.empty());
    if (storeWasLink) {
      EXPECT_TRUE(std::filesystem::is_symlink(moved.front())) << "the link itself moved";
    } else if (!storeBytes.empty()) {
      EXPECT_TRUE(ReadAll(moved.front()) == storeBytes) << "the database moved as it was found";
    }
    auto again = OpenOrFail(store);
    EXPECT_EQ(again->GetInt("fresh"), 3);
  }
}

// Stores are stamped as this game's; one made before stamping (only our
// table, no id) is kept, values and all.
TEST(SqlitePrefs, StoresCarryTheGamesIdAndAnUnstampedStoreOfOursIsKept) {
  ScratchDir dir;
  const auto file = dir / "prefs.sqlite3";
  { auto p = OpenOrFail(file); p->SetInt("a", 1); }
  EXPECT_EQ(ApplicationId(file), 0x566F7270);
  // Puts back SQLite's default id, which makes the store look like one that was never stamped.
  Sql(file, "PRAGMA application_id = 0");
  CaptureSink log;
  {
    auto p = OpenOrFail(file);
    EXPECT_EQ(p->GetInt("a"), 1);
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  EXPECT_TRUE(Moved(dir).empty());
  // Merely opening the unstamped store has stamped it again; no value was set in between.
  EXPECT_EQ(ApplicationId(file), 0x566F7270);
}
