// The store under SIGKILL. A forked child opens its own store (never one
// carried across fork), writes as fast as it can and acknowledges each value
// through a pipe once its setters have returned; the parent kills it at a
// random moment, then checks the file with a fresh connection: integrity,
// and every acknowledged value (or a newer one) present and intact.
//
// The control runs the same writer and the same check with the journal and
// syncing off; there the check must find damage, which shows the check can
// see what the journal prevents.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <optional>
#include <random>
#include <string>

#include "engine/core/Log.h"
#include "engine/services/SqlitePrefs.h"
#include "support/ScratchDir.h"

using namespace engine;
using testing_support::ScratchDir;

namespace {

constexpr int kKeys = 16;  // divides kCycleBase, so a value names its key
constexpr int kCycleBase = 1'000'000;

std::string IntKey(int v) { return "n" + std::to_string(v % kKeys); }
std::string TextKey(int v) { return "s" + std::to_string(v % kKeys); }

// Sizes from none to three pages, so updates move overflow pages around.
std::string Payload(int v) {
  const size_t size = static_cast<size_t>((int64_t{v} * 7919) % 12000);
  return std::to_string(v) + ":" + std::string(size, static_cast<char>('a' + v % 26));
}

[[noreturn]] void Writer(const std::filesystem::path& file, const SqlitePrefsOptions& options, int base, int ackFd) {
  Log::SetConsoleEnabled(false);
  CaptureSink errors;
  std::string error;
  auto store = SqlitePrefs::Open(file, error, options);
  if (!store) _exit(3);
  for (int v = base;; ++v) {
    store->SetInt(IntKey(v), v);
    store->SetString(TextKey(v), Payload(v));
    if (errors.Count(LogLevel::Error) > 0) _exit(4);  // a failed set is not acknowledged
    if (write(ackFd, &v, sizeof v) != sizeof v) _exit(5);
  }
}

// The parent's view: the last acknowledged value of each key.
using Acked = std::map<int, int>;  // key slot -> value

std::optional<std::string> Check(const std::filesystem::path& file, const Acked& acked) {
  // Killed before it made the file: nothing was promised, nothing is lost.
  if (acked.empty() && !std::filesystem::exists(file)) return std::nullopt;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return "cannot open";
  }
  std::optional<std::string> failure;
  auto fail = [&](std::string why) {
    if (!failure) failure = std::move(why);
  };
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr) != SQLITE_OK) {
    fail(std::string("integrity_check: ") + sqlite3_errmsg(db));
  } else if (sqlite3_step(s) != SQLITE_ROW) {
    fail(std::string("integrity_check: ") + sqlite3_errmsg(db));
  } else if (std::string r = reinterpret_cast<const char*>(sqlite3_column_text(s, 0)); r != "ok") {
    fail("integrity_check: " + r.substr(0, 120));
  }
  sqlite3_finalize(s);
  s = nullptr;
  if (acked.empty()) {  // killed before the store was made: nothing promised yet
  } else if (!failure && sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &s, nullptr) == SQLITE_OK) {
    for (const auto& [slot, value] : acked) {
      for (const std::string& key : {IntKey(value), TextKey(value)}) {
        sqlite3_reset(s);
        sqlite3_bind_text(s, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(s) != SQLITE_ROW) {
          fail(key + " is missing (" + sqlite3_errmsg(db) + ")");
          continue;
        }
        if (key[0] == 'n') {
          const int stored = sqlite3_column_int(s, 0);
          if (stored < value) fail(key + " went back from " + std::to_string(value) + " to " + std::to_string(stored));
        } else {
          const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
          const std::string stored = text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, 0))) : "";
          const int v = std::atoi(stored.c_str());
          if (v < value || stored != Payload(v)) fail(key + " lost or damaged (acknowledged " + std::to_string(value) + ")");
        }
      }
    }
  } else if (!failure) {
    fail(std::string("select: ") + sqlite3_errmsg(db));
  }
  sqlite3_finalize(s);
  sqlite3_close(db);
  return failure;
}

struct Outcome {
  int cycles = 0;
  int acknowledged = 0;
  std::optional<std::string> failure;
};

// Runs kill cycles until `cycles` are done or the check fails.
Outcome KillCycles(const SqlitePrefsOptions& options, int cycles, unsigned seed) {
  ScratchDir dir;
  const auto file = dir / "prefs.sqlite3";
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> killAfterMicros(500, 25000);
  Acked acked;
  Outcome out;
  for (int cycle = 1; cycle <= cycles && !out.failure; ++cycle) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return out;
    const pid_t child = fork();
    if (child == 0) {
      close(fds[0]);
      try {
        Writer(file, options, cycle * kCycleBase, fds[1]);
      } catch (...) {
        _exit(6);  // never fall back into the test runner in the child
      }
    }
    close(fds[1]);
    // Read acknowledgements while the child runs, so it never waits on a
    // full pipe; kill it at a random moment.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::microseconds(killAfterMicros(rng));
    auto drain = [&](int timeoutMs) {
      pollfd p{fds[0], POLLIN, 0};
      if (poll(&p, 1, timeoutMs) <= 0) return false;
      int v = 0;
      const ssize_t n = read(fds[0], &v, sizeof v);
      if (n != sizeof v) return false;
      acked[v % kKeys] = v;
      ++out.acknowledged;
      return true;
    };
    while (std::chrono::steady_clock::now() < deadline) drain(1);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    while (drain(0)) {
    }
    close(fds[0]);
    out.cycles = cycle;
    if (WIFEXITED(status)) {
      out.failure = "the writer stopped by itself with code " + std::to_string(WEXITSTATUS(status));
      break;
    }
    out.failure = Check(file, acked);
  }
  return out;
}

}  // namespace

TEST(PrefsKill, NothingAcknowledgedIsLostWhenTheWriterIsKilled) {
  const Outcome out = KillCycles({}, 200, 20261223);
  EXPECT_FALSE(out.failure) << "cycle " << out.cycles << ": " << *out.failure;
  EXPECT_EQ(out.cycles, 200);
  // A busy machine can kill many writers before their first write; a quarter
  // of the cycles still shows the writes were being interrupted.
  EXPECT_GT(out.acknowledged, 50) << "the writer should have been busy";
  std::printf("%d cycles, %d values acknowledged\n", out.cycles, out.acknowledged);
}

TEST(PrefsKill, ControlWithoutJournalTheSameCheckFindsDamage) {
#if defined(__SANITIZE_ADDRESS__)
  // The damage it looks for depends on how many writes a kill can interrupt;
  // an instrumented writer is too slow for it to be sure of seeing any.
  GTEST_SKIP() << "timing-dependent; runs in the plain build";
#endif
  SqlitePrefsOptions unsafe;
  unsafe.afterOpenSql = "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;";
  const Outcome out = KillCycles(unsafe, 600, 20261223);
  ASSERT_TRUE(out.failure) << "no damage seen in " << out.cycles << " cycles, " << out.acknowledged
                           << " acknowledged values";
  std::printf("control: damage found after %d cycles: %s\n", out.cycles, out.failure->c_str());
}
