/*
 * Exercises SqlitePrefs on real files in a temporary directory, mostly by writing through one
 * store, closing it and reading back through a new one. Further tests hold the file from a second
 * store or process, kill a writer, cap the file size, damage the file or block its path. What the
 * store decided is read from persistent(), held_elsewhere(), its notice, the captured log and the
 * files left in the directory. A store has to be closed before the next Open on its path, unless
 * the test is about sharing, because a second store only gets a copy that saves nothing.
 */
#include "platform/store/sqlite_prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "core/log.h"

namespace ps {
namespace {

namespace fs = std::filesystem;

// A file that does not exist reads as an empty string, since the stream fails to open. The damage
// tests rely on this to compare a -wal that may be absent both before and after the move.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Bytes no SQLite file starts with.
std::string Garbage(size_t size, unsigned seed) {
  std::string bytes(size, '\0');
  for (char& c : bytes) {
    // A linear congruential step, so one seed gives the same bytes on every run; unsigned overflow
    // wraps by definition. Bits 16 to 23 become the byte: seed 1 steps to 1103527590 and yields
    // 0xC6 first.
    seed = seed * 1103515245u + 12345u;
    c = static_cast<char>(seed >> 16);
  }
  return bytes;
}

// Counts lines, not occurrences: a line that holds the text twice adds one.
int CountLinesWith(const log::Capture& capture, std::string_view text) {
  int n = 0;
  for (const std::string& line : capture.lines()) n += line.find(text) != std::string::npos;
  return n;
}

class SqlitePrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string dir = (fs::temp_directory_path() / "parkshift-prefs-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    dir_ = dir;
    path_ = (dir_ / "prefs.sqlite3").string();
  }
  void TearDown() override {
    // The error_code overload keeps a failed cleanup from throwing out of the test.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // Files the store moved aside, without their -wal/-shm companions.
  std::set<std::string> Broken() const {
    std::set<std::string> found;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with("prefs.sqlite3.broken-") && !name.ends_with("-wal") &&
          !name.ends_with("-shm")) {
        found.insert(entry.path().string());
      }
    }
    return found;
  }

  fs::path dir_;
  std::string path_;
};

TEST_F(SqlitePrefsTest, ValuesKeepTheirTypesAcrossReopen) {
  // The explicit length keeps the bytes after the embedded zero; built from the literal alone, the
  // string would end at "a".
  const std::string binary("a\0b\xff", 4);
  {
    auto prefs = SqlitePrefs::Open(path_);
    EXPECT_TRUE(prefs->persistent());
    EXPECT_EQ(prefs->path(), path_);
    prefs->SetInt("coins", 1250);
    prefs->SetInt("min", INT_MIN);
    prefs->SetInt("max", INT_MAX);
    prefs->SetFloat("volume", 0.35f);
    prefs->SetFloat("zero", -0.0f);
    prefs->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    prefs->SetString("name", "Pärk ✓");
    prefs->SetString("digits", "12");
    prefs->SetString("empty", "");
    prefs->SetString("binary", binary);
    prefs->SetInt("", 7);
    prefs->SetInt("retyped", 3);
    prefs->SetString("retyped", "now text");
  }
  auto prefs = SqlitePrefs::Open(path_);
  ASSERT_TRUE(prefs->persistent());
  EXPECT_EQ(prefs->GetInt("coins"), 1250);
  EXPECT_EQ(prefs->GetInt("min"), INT_MIN);
  EXPECT_EQ(prefs->GetInt("max"), INT_MAX);
  EXPECT_EQ(prefs->GetFloat("volume"), 0.35f);
  // 0.0f == -0.0f is true, so only the sign bit shows that the sign survived. The fallback 1.0f
  // has a clear sign bit and could not pass for the stored value.
  EXPECT_TRUE(std::signbit(prefs->GetFloat("zero", 1.0f)));
  EXPECT_TRUE(std::isnan(prefs->GetFloat("nan")));
  EXPECT_EQ(prefs->GetString("name"), "Pärk ✓");
  EXPECT_EQ(prefs->GetString("digits"), "12");
  EXPECT_TRUE(prefs->HasKey("empty"));
  // The fallback is not empty, so a stored empty string cannot be mistaken for a missing key.
  EXPECT_EQ(prefs->GetString("empty", "fallback"), "");
  EXPECT_EQ(prefs->GetString("binary"), binary);
  EXPECT_EQ(prefs->GetInt(""), 7);
  EXPECT_EQ(prefs->GetString("retyped"), "now text");

  // A value read as another type gives the fallback, as MemoryPrefs does.
  EXPECT_EQ(prefs->GetInt("digits", -1), -1);
  EXPECT_EQ(prefs->GetFloat("coins", -1.0f), -1.0f);
  EXPECT_EQ(prefs->GetString("volume", "fb"), "fb");
  EXPECT_EQ(prefs->GetInt("retyped", -1), -1);
  EXPECT_FALSE(prefs->HasKey("missing"));
  EXPECT_EQ(prefs->GetInt("missing", 42), 42);
  EXPECT_EQ(prefs->GetString("missing", "fb"), "fb");
}

TEST_F(SqlitePrefsTest, DeletesPersist) {
  {
    auto prefs = SqlitePrefs::Open(path_);
    prefs->SetInt("a", 1);
    prefs->SetInt("b", 2);
    prefs->SetInt("c", 3);
    prefs->DeleteKey("b");
    prefs->DeleteKey("never-set");
  }
  {
    auto prefs = SqlitePrefs::Open(path_);
    EXPECT_EQ(prefs->GetInt("a"), 1);
    EXPECT_FALSE(prefs->HasKey("b"));
    EXPECT_EQ(prefs->GetInt("c"), 3);
    prefs->DeleteAll();
    EXPECT_FALSE(prefs->HasKey("a"));
  }
  {
    auto prefs = SqlitePrefs::Open(path_);
    EXPECT_FALSE(prefs->HasKey("a"));
    EXPECT_FALSE(prefs->HasKey("c"));
    prefs->SetInt("a", 10);
  }
  EXPECT_EQ(SqlitePrefs::Open(path_)->GetInt("a"), 10);
}

TEST_F(SqlitePrefsTest, WritesAreOnDiskBeforeClose) {
  // Kept open while the reader looks, so nothing here can depend on work done at close. The reader
  // finds the store held and shows the saved values from a copy.
  auto writer = SqlitePrefs::Open(path_);
  writer->SetInt("level", 4);
  writer->SetString("car", "red");
  // A second connection sees only what was committed.
  auto reader = SqlitePrefs::Open(path_);
  EXPECT_EQ(reader->GetInt("level"), 4);
  EXPECT_EQ(reader->GetString("car"), "red");
}

// Two games on one store once left the coins of whichever wrote last.
TEST_F(SqlitePrefsTest, ASecondStoreOnOneFilePlaysOnACopyAndWritesNothing) {
  auto first = SqlitePrefs::Open(path_);
  first->SetInt("Coins", 100);
  EXPECT_EQ(first->TakeNotice().kind, PrefsNotice::Kind::kNone);

  // Capturing starts before the loop, which opens the store once by its path and once by the link;
  // that makes the two log lines counted after it.
  log::Capture capture;
  // Through a symlink it is still the same store.
  fs::create_symlink(path_, dir_ / "link.sqlite3");
  for (const std::string& path : {path_, (dir_ / "link.sqlite3").string()}) {
    auto second = SqlitePrefs::Open(path);
    EXPECT_TRUE(second->held_elsewhere()) << path;
    EXPECT_FALSE(second->persistent()) << path;
    EXPECT_EQ(second->GetInt("Coins"), 100) << "the copy shows what is saved";
    second->SetInt("Coins", 5);
    second->BeginBatch();
    second->SetInt("TotalScore", 7);
    second->CommitBatch();
    EXPECT_EQ(second->GetInt("Coins"), 5) << "the copy plays on";
    const PrefsNotice notice = second->TakeNotice();
    EXPECT_EQ(notice.kind, PrefsNotice::Kind::kInUse);
    EXPECT_EQ(second->TakeNotice().kind, PrefsNotice::Kind::kNone) << "told once";
  }
  EXPECT_EQ(CountLinesWith(capture, "is in use by another running game"), 2);

  // Written after both copies have set Coins to 5, so finding 400 later shows that the holder can
  // still save and that no copy overwrote it.
  first->SetInt("Coins", 400);
  first.reset();
  // Once the first is gone the store is free, and holds only its writes.
  auto next = SqlitePrefs::Open(path_);
  EXPECT_FALSE(next->held_elsewhere());
  EXPECT_TRUE(next->persistent());
  EXPECT_EQ(next->GetInt("Coins"), 400);
  EXPECT_FALSE(next->HasKey("TotalScore"));
}

// The lock dies with its process: a killed game does not shut out the next.
TEST_F(SqlitePrefsTest, AStoreHeldByAKilledProcessIsFreeAgain) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  // The child must leave through _exit or the kill. Returning from here would run the rest of the
  // test and the fixture's cleanup a second time, on the parent's directory.
  if (child == 0) {
    log::SetConsole(false);
    auto prefs = SqlitePrefs::Open(path_);
    prefs->SetInt("Coins", 270);
    // Sent only after the value is set, so once the parent has read the byte, the store is held
    // and 270 is there to be found.
    const char ready = prefs->held_elsewhere() ? 'n' : 'y';
    if (write(fds[1], &ready, 1) != 1) _exit(1);
    pause();
    _exit(0);
  }
  // With the parent's write end closed, a child that dies early makes the read below return 0
  // instead of blocking for good.
  close(fds[1]);
  char ready = 0;
  ASSERT_EQ(read(fds[0], &ready, 1), 1);
  close(fds[0]);
  ASSERT_EQ(ready, 'y');
  {
    log::Capture capture;
    auto while_alive = SqlitePrefs::Open(path_);
    EXPECT_TRUE(while_alive->held_elsewhere()) << "another process holds it";
    EXPECT_EQ(while_alive->GetInt("Coins"), 270);
  }
  kill(child, SIGKILL);
  // kill only sends the signal. Waiting for the child makes sure it has ended, and its lock with
  // it, before the store is opened again.
  ASSERT_EQ(waitpid(child, nullptr, 0), child);
  auto after = SqlitePrefs::Open(path_);
  EXPECT_FALSE(after->held_elsewhere());
  EXPECT_TRUE(after->persistent());
  EXPECT_EQ(after->GetInt("Coins"), 270);
}

// A batch cut short by a full disk lands whole once there is room, never in part.
TEST_F(SqlitePrefsTest, ABatchThatFailsHalfWayLeavesNoneOfItOnDisk) {
  // Makes the file span several pages before its size becomes the limit.
  const std::string filler(40000, 'f');
  {
    auto prefs = SqlitePrefs::Open(path_);
    prefs->SetString("filler", filler);
  }
  SqlitePrefsOptions full;
  // Caps the database at the pages it already has, taking 4096 bytes as the page size: a file of
  // 49152 bytes gives a limit of 12. The store is closed by now, so its WAL has been merged and
  // the file size covers all of it.
  full.max_page_count = static_cast<int>(fs::file_size(path_) / 4096);
  log::Capture capture;
  {
    auto prefs = SqlitePrefs::Open(path_, full);
    ASSERT_TRUE(prefs->persistent());
    {
      // The batch is committed when this object leaves its scope, so the failure shows only after
      // the closing brace.
      PrefsBatch batch(*prefs);
      prefs->SetInt("FirstTime", 1);
      prefs->SetString("big", std::string(30000, 'b'));  // does not fit
      prefs->SetInt("Level", 1);
    }
    EXPECT_FALSE(prefs->persistent());
    // The failed store has to let go of the file first, or the next Open would get a copy instead
    // of the store itself.
    prefs.reset();
    auto on_disk = SqlitePrefs::Open(path_);
    EXPECT_FALSE(on_disk->HasKey("FirstTime")) << "part of the batch was kept";
    EXPECT_FALSE(on_disk->HasKey("Level"));
  }
  // Opened without the page limit. The values are set again because the failed batch lived only in
  // the memory of the store that was reset.
  auto prefs = SqlitePrefs::Open(path_);
  {
    PrefsBatch batch(*prefs);
    prefs->SetInt("FirstTime", 1);
    prefs->SetInt("Level", 1);
  }
  EXPECT_TRUE(prefs->persistent());
  prefs.reset();
  EXPECT_EQ(SqlitePrefs::Open(path_)->GetInt("Level"), 1);
}

// Each case writes a file the store cannot use at `path`.
struct Damage {
  // Also becomes the suffix of the test's name, where GoogleTest accepts only letters, digits and
  // underscores.
  const char* name;
  std::function<void(const std::string& path)> make;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const Damage& damage, std::ostream* os) { *os << damage.name; }

// Uses SQLite directly so that the file holds only what the given SQL creates and none of the
// store's own tables. A failed ASSERT here leaves this helper, not the calling test.
void MakeDatabase(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
}

class DamagedFileTest : public SqlitePrefsTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedFileTest, IsMovedAsideUntouchedAndAFreshStoreStarts) {
  GetParam().make(path_);
  // Both files are read before Open, which moves them and starts a new store under the same name.
  const std::string original = ReadBytes(path_);
  const std::string original_wal = ReadBytes(path_ + "-wal");
  // Stops the test if the case produced no file: Open would then simply create a store and there
  // would be nothing to move aside.
  ASSERT_FALSE(original.empty());

  log::Capture capture;
  auto prefs = SqlitePrefs::Open(path_);

  const std::set<std::string> broken = Broken();
  ASSERT_EQ(broken.size(), 1u);
  const std::string moved = *broken.begin();
  // Compared as a bool: a byte dump of a database drowns the report.
  EXPECT_TRUE(ReadBytes(moved) == original) << "the moved file changed";
  EXPECT_TRUE(ReadBytes(moved + "-wal") == original_wal) << "its WAL did not move with it";
  EXPECT_TRUE(capture.Contains(moved)) << "the log must say where the file went";
  const PrefsNotice notice = prefs->TakeNotice();
  EXPECT_EQ(notice.kind, PrefsNotice::Kind::kReplaced) << "the player must be told";
  EXPECT_EQ(notice.path, moved);

  EXPECT_TRUE(prefs->persistent());
  EXPECT_FALSE(prefs->HasKey("coins"));
  prefs->SetInt("coins", 5);
  prefs.reset();
  // This second reopen must accept the fresh store as it is; the count below stays at one if
  // nothing was moved aside again.
  EXPECT_EQ(SqlitePrefs::Open(path_)->GetInt("coins"), 5);
  EXPECT_EQ(Broken().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedFileTest,
    ::testing::Values(
        Damage{"Garbage", [](const std::string& path) { WriteBytes(path, Garbage(5000, 1)); }},
        Damage{"CorruptPage",
               [](const std::string& path) {
                 {
                   auto prefs = SqlitePrefs::Open(path);
                   // Fifty values of 200 bytes are 10000 bytes of text, more than two pages, so
                   // there are pages beyond the first to damage.
                   for (int i = 0; i < 50; ++i) {
                     prefs->SetString("key" + std::to_string(i), std::string(200, 'x'));
                   }
                 }
                 // The header stays valid; a b-tree page past it is overwritten.
                 std::string bytes = ReadBytes(path);
                 // Asks for more than 12288 bytes, so the page at 4096 to 8191 that is overwritten
                 // next lies fully inside the file.
                 ASSERT_GT(bytes.size(), 3 * 4096u);
                 bytes.replace(4096, 4096, Garbage(4096, 2));
                 WriteBytes(path, bytes);
               }},
        Damage{"CorruptPageWithUnmergedWal",
               [](const std::string& path) {
                 {
                   auto prefs = SqlitePrefs::Open(path);
                   for (int i = 0; i < 50; ++i) {
                     prefs->SetString("key" + std::to_string(i), std::string(200, 'x'));
                   }
                 }
                 // Leave recent writes in the -wal, as a crash does.
                 sqlite3* db = nullptr;
                 ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
                 // The last connection to close normally merges the WAL and deletes it; this
                 // setting leaves it in place. WAL mode is recorded in the database file, so a
                 // plain connection uses it too.
                 sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
                 EXPECT_EQ(sqlite3_exec(db, "INSERT INTO prefs VALUES ('zz', 0, 1)", nullptr,
                                        nullptr, nullptr),
                           SQLITE_OK);
                 sqlite3_close(db);
                 ASSERT_TRUE(fs::exists(path + "-wal"));
                 std::string bytes = ReadBytes(path);
                 // Overwrites bytes 12288 to 16383, the fourth page, in the main file only. The
                 // -wal stays as written and must later be found beside the moved file.
                 bytes.replace(3 * 4096, 4096, Garbage(4096, 3));
                 WriteBytes(path, bytes);
               }},
        Damage{"ForeignPrefsTable",
               [](const std::string& path) {
                 // A sound SQLite file whose prefs table has a single column, so only a look at
                 // the table's shape can tell that the store cannot use it.
                 MakeDatabase(path, "CREATE TABLE prefs (x); INSERT INTO prefs VALUES (1)");
               }},
        Damage{"OtherProgramsDatabase",
               [](const std::string& path) {
                 // Also a sound database, but without a prefs table. It must be moved aside whole
                 // and not have the store's table added to it.
                 MakeDatabase(path, "CREATE TABLE scores (s); INSERT INTO scores VALUES (1)");
               }}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

// Builds the name for a file moved aside at a given second, in local time: 10:00:00 on 22 December
// 2026 gives ".broken-20261222-100000" after the path.
std::string BrokenName(const std::string& path, std::time_t when) {
  std::tm tm{};
  localtime_r(&when, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  return path + ".broken-" + stamp;
}

TEST_F(SqlitePrefsTest, SecondDamageKeepsTheFirstMovedAsideFile) {
  const std::string first = Garbage(3000, 10);
  WriteBytes(path_, first);
  // The returned store is a temporary that is destroyed at the end of this statement, which frees
  // the path for the next write and Open.
  SqlitePrefs::Open(path_);
  ASSERT_EQ(Broken().size(), 1u);
  const std::string first_moved = *Broken().begin();

  // Take the plain names for the next few seconds too, so the second move
  // must find a name of its own even if the clock ticks over.
  const std::time_t now = std::time(nullptr);
  std::vector<std::string> decoys;
  for (int s = 0; s < 5; ++s) {
    const std::string name = BrokenName(path_, now + s);
    // The first moved file may already have one of these names and must not be overwritten by a
    // decoy.
    if (!fs::exists(name)) {
      WriteBytes(name, "decoy");
      decoys.push_back(name);
    }
  }

  const std::string second = Garbage(3000, 20);
  WriteBytes(path_, second);
  log::Capture capture;
  auto prefs = SqlitePrefs::Open(path_);
  EXPECT_TRUE(prefs->persistent());

  EXPECT_EQ(ReadBytes(first_moved), first);
  for (const std::string& decoy : decoys) EXPECT_EQ(ReadBytes(decoy), "decoy") << decoy;
  // Taking away the first moved file and the decoys must leave exactly one name, the one chosen
  // for the second damaged file.
  std::set<std::string> added = Broken();
  added.erase(first_moved);
  for (const std::string& decoy : decoys) added.erase(decoy);
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(ReadBytes(*added.begin()), second);
  EXPECT_TRUE(capture.Contains(*added.begin()));
}

TEST_F(SqlitePrefsTest, UncreatableDirectoryRunsFromMemory) {
  // A regular file where a parent directory is needed makes creating the path fail whatever the
  // user's permissions are, even for root.
  WriteBytes(dir_ / "blocker", "a file, not a directory");
  const std::string path = (dir_ / "blocker" / "parkshift" / "prefs.sqlite3").string();

  log::Capture capture;
  auto prefs = SqlitePrefs::Open(path);
  EXPECT_FALSE(prefs->persistent());
  EXPECT_TRUE(capture.Contains("blocker"));
  prefs->SetInt("coins", 9);
  prefs->SetString("car", "blue");
  EXPECT_EQ(prefs->GetInt("coins"), 9);
  EXPECT_EQ(prefs->GetString("car"), "blue");
  EXPECT_EQ(ReadBytes(dir_ / "blocker"), "a file, not a directory");
}

TEST_F(SqlitePrefsTest, PathThatIsADirectoryIsLeftAlone) {
  fs::create_directory(path_);
  fs::path inside = fs::path(path_) / "keep";
  // If this file keeps its content, the directory was neither replaced nor emptied.
  WriteBytes(inside, "x");

  auto prefs = SqlitePrefs::Open(path_);
  EXPECT_FALSE(prefs->persistent());
  prefs->SetInt("coins", 1);
  EXPECT_EQ(prefs->GetInt("coins"), 1);
  EXPECT_TRUE(Broken().empty());
  EXPECT_EQ(ReadBytes(inside), "x");
}

TEST_F(SqlitePrefsTest, ReadOnlyFileKeepsValuesInMemoryAndLogsOnce) {
  {
    auto prefs = SqlitePrefs::Open(path_);
    prefs->SetInt("coins", 100);
    prefs->SetString("car", "red");
  }

  log::Capture capture;
  {
    SqlitePrefsOptions read_only;
    read_only.read_only = true;
    auto prefs = SqlitePrefs::Open(path_, read_only);
    EXPECT_EQ(prefs->GetInt("coins"), 100);
    EXPECT_FALSE(prefs->persistent());
    // With the four calls after the loop this makes 54 changes that cannot be saved, and the log
    // may still mention it only once.
    for (int i = 1; i <= 50; ++i) prefs->SetInt("coins", 100 + i);
    prefs->SetString("car", "green");
    prefs->DeleteKey("car");
    prefs->DeleteAll();
    prefs->SetFloat("volume", 0.5f);
    EXPECT_EQ(prefs->GetFloat("volume"), 0.5f);
    EXPECT_FALSE(prefs->HasKey("coins"));
  }
  EXPECT_EQ(CountLinesWith(capture, "cannot save to " + path_), 1);
  EXPECT_TRUE(Broken().empty());

  // The writes really failed: the file still holds what it held.
  auto prefs = SqlitePrefs::Open(path_);
  EXPECT_EQ(prefs->GetInt("coins"), 100);
  EXPECT_EQ(prefs->GetString("car"), "red");
  EXPECT_FALSE(prefs->HasKey("volume"));
}

TEST_F(SqlitePrefsTest, FullDiskCatchesUpOnceSpaceIsFreed) {
  // The sizes matter: the filler takes about ten pages of 4096 bytes and the big value about
  // eight, so the big value fits only once the filler is gone.
  const std::string filler(40000, 'f');
  const std::string big(30000, 'b');
  {
    auto prefs = SqlitePrefs::Open(path_);
    prefs->SetString("filler", filler);
    prefs->SetInt("coins", 1);
  }
  SqlitePrefsOptions full;
  full.max_page_count = static_cast<int>(fs::file_size(path_) / 4096);
  ASSERT_GT(full.max_page_count, 0);

  log::Capture capture;
  {
    auto prefs = SqlitePrefs::Open(path_, full);
    ASSERT_TRUE(prefs->persistent());
    prefs->SetString("big", big);
    EXPECT_FALSE(prefs->persistent());
    // This small value would fit in the full file by itself, yet the store stays non-persistent
    // while the big value is still waiting to be saved.
    prefs->SetInt("coins", 2);
    prefs->SetInt("coins", 3);
    EXPECT_FALSE(prefs->persistent());
    EXPECT_EQ(prefs->GetString("big"), big);
    EXPECT_EQ(prefs->GetInt("coins"), 3);
    EXPECT_EQ(CountLinesWith(capture, "cannot save to " + path_), 1);

    // Dropping the filler makes room for everything held back.
    prefs->DeleteKey("filler");
    EXPECT_TRUE(prefs->persistent());
  }
  auto prefs = SqlitePrefs::Open(path_);
  EXPECT_EQ(prefs->GetString("big"), big);
  EXPECT_EQ(prefs->GetInt("coins"), 3);
  EXPECT_FALSE(prefs->HasKey("filler"));
}

// Writes increasing values under one key, reporting each one once its Set has
// returned, until killed.
[[noreturn]] void CountForever(const std::string& path, int start, int report_fd) {
  log::SetConsole(false);
  auto prefs = SqlitePrefs::Open(path);
  for (int i = start; i < start + 10'000'000; ++i) {
    prefs->SetInt("counter", i);
    // Comes after SetInt has returned, so each number the parent reads should already be on disk.
    // A write this small to a pipe is atomic and arrives whole or not at all.
    if (write(report_fd, &i, sizeof i) != sizeof i) _exit(1);
  }
  _exit(0);
}

TEST_F(SqlitePrefsTest, KilledWriterLosesNoAcknowledgedWrite) {
  // Carried from round to round: each new writer starts one above the value found on disk, so the
  // counter keeps rising over all kills.
  int stored = 0;
  // Different kill points, so some land mid-commit.
  for (int acks_before_kill : {1, 37, 200, 555}) {
    SCOPED_TRACE("killed after " + std::to_string(acks_before_kill) + " acknowledged writes");
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      CountForever(path_, stored + 1, fds[1]);
    }
    // The child must own the only write end. If the parent kept one open, read would never report
    // the end of the pipe and the loop below would hang after the kill.
    close(fds[1]);

    int last_acked = stored;
    int acks = 0;
    bool killed = false;
    std::string pending;
    char buf[4096];
    ssize_t n;
    // Goes on reading after the kill until the pipe is drained, since numbers reported just before
    // it may still be queued and belong to last_acked.
    while ((n = read(fds[0], buf, sizeof buf)) > 0) {
      pending.append(buf, static_cast<size_t>(n));
      // One read can return many numbers or end inside one. With 4-byte ints, 10 bytes give two
      // numbers and leave 2 bytes in pending for the next read.
      while (pending.size() >= sizeof(int)) {
        std::memcpy(&last_acked, pending.data(), sizeof(int));
        pending.erase(0, sizeof(int));
        ++acks;
      }
      if (!killed && acks >= acks_before_kill) {
        kill(child, SIGKILL);
        killed = true;
      }
    }
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A writer that had stopped through _exit would not have been interrupted, and the round would
    // prove nothing about a kill.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer ended on its own";

    auto prefs = SqlitePrefs::Open(path_);
    ASSERT_TRUE(prefs->persistent());
    stored = prefs->GetInt("counter");
    // At most the one write in flight, not yet acknowledged, may have landed.
    EXPECT_GE(stored, last_acked);
    // If 37 was the last number reported, the file may hold 37, or 38 when the kill fell between
    // the commit and its report.
    EXPECT_LE(stored, last_acked + 1);
  }
  EXPECT_TRUE(Broken().empty());
}

TEST_F(SqlitePrefsTest, CloseKeepsTheStoreWorkingFromMemory) {
  auto prefs = SqlitePrefs::Open(path_);
  prefs->SetInt("coins", 1);
  prefs->Close();
  EXPECT_FALSE(prefs->persistent());
  prefs->SetInt("coins", 2);
  EXPECT_EQ(prefs->GetInt("coins"), 2);
  EXPECT_FALSE(fs::exists(path_ + "-wal")) << "closing merges the WAL into the file";
  // The closed store still shows 2 from memory, while the file keeps the 1 written before Close.
  EXPECT_EQ(SqlitePrefs::Open(path_)->GetInt("coins"), 1);
}

}  // namespace
}  // namespace ps
