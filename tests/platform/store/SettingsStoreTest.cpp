/*
 * Checks the settings store against real files: defaults and round trips, deletion, a file that
 * vanishes, damage, places that cannot be written, and the default path. Tests of saving close a
 * store by ending its block, then open another on the same path or look at the file's bytes. Odd
 * and broken files are built outside the store, with plain byte writes or raw SQLite. The log is
 * checked as well: ordinary use must leave it empty, while setting a damaged file aside must give
 * one line.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/store/SettingsStore.h"
#include "support/TempDir.h"

namespace df {
namespace {

namespace fs = std::filesystem;

// A file that is missing or cannot be opened reads as an empty string.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole file, creating it if needed. The stream closes on return, so the bytes are
// there for whoever opens the file next.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Runs fixed SQL on a database file outside the store, to build odd files.
void ExecSql(const fs::path& path, const char* sql) {
    sqlite3* db = nullptr;
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK)
        << (error != nullptr ? error : "");
    // The message stays null when the SQL succeeds, and sqlite3_free accepts null.
    sqlite3_free(error);
    sqlite3_close(db);
}

// Lists the damaged files that were set aside, without the journals moved along with them, so the
// count is the number of stores set aside. Sorted, because a directory is listed in no fixed
// order.
std::vector<fs::path> AsideFiles(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        const bool companion = name.ends_with("-wal") || name.ends_with("-journal");
        if (name.starts_with("settings.db.damaged-") && !companion) {
            found.push_back(entry.path());
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

// The folder and the log live in the fixture, so they are still there when a store declared in a
// test body closes.
class SettingsStoreTest : public ::testing::Test {
  protected:
    SettingsStoreTest() { log_.SetEcho(false); }

    fs::path StorePath() const { return dir_.path() / "settings.db"; }

    test::TempDir dir_;
    Log log_;
};

TEST_F(SettingsStoreTest, FreshStoreServesTheReadersDefaults) {
    SettingsStore store(StorePath(), &log_);
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_TRUE(fs::exists(StorePath()));
    EXPECT_EQ(store.GetInt("LevelIndex", 1), 1);
    EXPECT_EQ(store.GetInt("Currency", 10), 10);
    EXPECT_EQ(store.GetInt("BSPercentage", -2), -2);
    EXPECT_EQ(store.GetString("Course", ""), "");
    EXPECT_EQ(store.GetString("Player0Name", "nobody"), "nobody");
    // The reads above handed in defaults, and none of them may have been stored by that.
    EXPECT_FALSE(store.HasKey("LevelIndex"));
    EXPECT_TRUE(log_.Lines().empty());
}

struct IntCase {
    std::string key;
    std::int32_t value;
};

struct TextCase {
    std::string key;
    std::string value;
};

// The edges of the 32-bit range, an empty key and a key made of SQL. The last one comes back
// intact only if keys are handled as data and not pasted into a statement.
const std::vector<IntCase> kInts = {
    {"LevelIndex", 2},
    {"levelindex", -7},  // keys are case-sensitive
    {"Currency", std::numeric_limits<std::int32_t>::max()},
    {"BSAmount", std::numeric_limits<std::int32_t>::min()},
    {"UnlockSkins12", 0},
    {"", 99},
    {"'; DROP TABLE settings; --", 5},
};

// The text with a null inside needs its length spelled out, 3 + 1 + 6 = 10, because building it
// from the literal alone would stop at the null.
const std::vector<TextCase> kTexts = {
    {"Course", "Meadow"},
    {"Player0Name", ""},
    {"Player1Name", "O'Brien \"the quick\"; DELETE FROM settings"},
    {"Player2Name", "Zoë 🎯 ünïcødé"},
    {"Player3Name", std::string("nul\0inside", 10)},
    {"Player4Name", "12"},  // digits stay a text
    {"Player5Name", std::string(100000, 'x')},
};

// The defaults passed here occur nowhere in the tables, so a missing key cannot pass for a stored
// one.
void ExpectAllValues(const SettingsStore& store) {
    for (const auto& c : kInts) {
        EXPECT_EQ(store.GetInt(c.key, 12345), c.value) << "key " << c.key;
    }
    for (const auto& c : kTexts) {
        EXPECT_EQ(store.GetString(c.key, "default"), c.value) << "key " << c.key;
    }
}

TEST_F(SettingsStoreTest, ValuesRoundTripAndSurviveReopening) {
    {
        SettingsStore store(StorePath(), &log_);
        for (const auto& c : kInts) {
            ASSERT_TRUE(store.SetInt(c.key, c.value)) << c.key;
        }
        for (const auto& c : kTexts) {
            ASSERT_TRUE(store.SetString(c.key, c.value)) << c.key;
        }
        // Checked once through the store that wrote the values and again after reopening, which
        // separates a wrong write from one that never reached the file.
        ExpectAllValues(store);
    }
    SettingsStore reopened(StorePath(), &log_);
    EXPECT_TRUE(reopened.IsPersistent());
    ExpectAllValues(reopened);
    EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(SettingsStoreTest, LatestWriteWinsAndMayChangeTheKind) {
    SettingsStore store(StorePath(), &log_);
    store.SetInt("Currency", 10);
    store.SetInt("Currency", 40);
    store.SetString("Course", "Meadow");
    // The key holds one value of one kind: the number replaces the text, so asking for a text
    // afterwards gives the default.
    store.SetInt("Course", 3);
    EXPECT_EQ(store.GetInt("Currency", 0), 40);
    EXPECT_EQ(store.GetInt("Course", 0), 3);
    EXPECT_EQ(store.GetString("Course", "none"), "none");
}

TEST_F(SettingsStoreTest, ReadingTheOtherKindGivesTheDefault) {
    SettingsStore store(StorePath(), &log_);
    store.SetString("Course", "12");
    store.SetInt("Currency", 40);
    // No conversion between kinds: the text "12" is not the number 12, and the number 40 is not
    // the text "40".
    EXPECT_EQ(store.GetInt("Course", 7), 7);
    EXPECT_EQ(store.GetString("Course", ""), "12");
    EXPECT_EQ(store.GetString("Currency", "none"), "none");
    EXPECT_EQ(store.GetInt("Currency", 7), 40);
    EXPECT_TRUE(store.HasKey("Course"));
    EXPECT_TRUE(store.HasKey("Currency"));
}

// Values another program put in the file that are not 32-bit integers or texts.
TEST_F(SettingsStoreTest, ForeignValuesInTheFileGiveTheDefault) {
    { SettingsStore create(StorePath(), &log_); }
    // Big is 2^40, which would turn into 0 if cut to 32 bits, and Low is one below the smallest
    // value, which would wrap to 2147483647. Both must give the default, while Edge is the largest
    // value that still fits.
    ExecSql(StorePath(),
            "INSERT INTO settings VALUES('Big', 1099511627776), ('Low', -2147483649), "
            "('Real', 3.0), ('Blob', x'0102'), ('Edge', 2147483647)");
    SettingsStore store(StorePath(), &log_);
    EXPECT_EQ(store.GetInt("Big", 1), 1);
    EXPECT_EQ(store.GetInt("Low", 1), 1);
    EXPECT_EQ(store.GetInt("Real", 1), 1);
    EXPECT_EQ(store.GetInt("Blob", 1), 1);
    EXPECT_EQ(store.GetString("Blob", "d"), "d");
    EXPECT_EQ(store.GetInt("Edge", 1), 2147483647);
    EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(SettingsStoreTest, DeletedKeysStayDeletedAfterReopening) {
    {
        SettingsStore store(StorePath(), &log_);
        store.SetInt("LevelIndex", 4);
        store.SetInt("Currency", 40);
        store.SetString("Course", "Meadow");
        store.DeleteKey("Currency");
        EXPECT_FALSE(store.HasKey("Currency"));
        EXPECT_EQ(store.GetInt("LevelIndex", 1), 4);
    }
    {
        SettingsStore store(StorePath(), &log_);
        EXPECT_EQ(store.GetInt("Currency", 10), 10);
        EXPECT_EQ(store.GetInt("LevelIndex", 1), 4);
        // The three sessions show that a deletion is saved like a write, first for a single key
        // and then for all of them. The last one also shows that the emptied store still takes
        // writes.
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("LevelIndex"));
    }
    SettingsStore store(StorePath(), &log_);
    EXPECT_FALSE(store.HasKey("LevelIndex"));
    EXPECT_FALSE(store.HasKey("Course"));
    EXPECT_TRUE(store.SetInt("LevelIndex", 2));
}

// Someone removes the store under a running game (with its journals or without): the next
// write, or the close, puts a whole store back at the path. Before, every later write went to
// the removed file and the next start found nothing.
TEST_F(SettingsStoreTest, AFileRemovedUnderTheGameIsWrittenAgain) {
    for (bool journalsToo : {true, false}) {
        for (bool writeAfter : {true, false}) {
            SCOPED_TRACE(std::string(journalsToo ? "with" : "without") + " its journals, " +
                         (writeAfter ? "a write after" : "closed after"));
            const fs::path path = dir_.path() / (std::string(journalsToo ? "all" : "main") +
                                                 (writeAfter ? "-write.db" : "-close.db"));
            {
                SettingsStore store(path, &log_);
                store.SetInt("LevelIndex", 4);
                store.SetString("Course", "Meadow");
                // On Unix a removed file lives on for whoever has it open, so the store's
                // connection would go on working on a file without a name.
                fs::remove(path);
                if (journalsToo) {
                    // SQLite keeps these two beside the database in WAL mode, under its name with
                    // a suffix.
                    fs::remove(fs::path(path.string() + "-wal"));
                    fs::remove(fs::path(path.string() + "-shm"));
                }
                if (writeAfter) {
                    EXPECT_TRUE(store.SetInt("Currency", 90));
                    EXPECT_TRUE(fs::exists(path));
                    // The second write checks that the store has moved to the new file for good,
                    // not just copied itself there once. This is why 95 and not 90 is expected
                    // below.
                    EXPECT_TRUE(store.SetInt("Currency", 95));
                }
            }
            EXPECT_TRUE(std::any_of(log_.Lines().begin(), log_.Lines().end(), [](const auto& l) {
                return l.find("was removed while the game ran") != std::string::npos;
            }));
            SettingsStore again(path, &log_);
            EXPECT_EQ(again.GetInt("LevelIndex", 1), 4);
            EXPECT_EQ(again.GetString("Course"), "Meadow");
            // Without a write after the removal Currency was never set, so the default 10 is
            // right.
            EXPECT_EQ(again.GetInt("Currency", 10), writeAfter ? 95 : 10);
            EXPECT_TRUE(again.IsPersistent());
            EXPECT_TRUE(AsideFiles(dir_.path()).empty()) << "nothing is taken for damage";
        }
    }
}

TEST_F(SettingsStoreTest, EmptyFileIsAFreshStore) {
    // SQLite takes a file of zero bytes for a new database, so this counts as neither damage nor
    // something to log.
    WriteBytes(StorePath(), "");
    SettingsStore store(StorePath(), &log_);
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_TRUE(store.SetInt("LevelIndex", 3));
    EXPECT_TRUE(log_.Lines().empty());
    EXPECT_TRUE(AsideFiles(dir_.path()).empty());
}

// No path means that memory only was asked for, so writes succeed and nothing is logged, unlike a
// path that turns out to be unusable.
TEST_F(SettingsStoreTest, EmptyPathGivesASilentStoreInMemory) {
    SettingsStore store({}, &log_);
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_TRUE(store.SetInt("LevelIndex", 3));
    EXPECT_EQ(store.GetInt("LevelIndex", 1), 3);
    EXPECT_TRUE(log_.Lines().empty());
}

// --- Damaged files --------------------------------------------------------

// A real store spread over many pages, closed cleanly.
void MakeFullStore(const fs::path& path) {
    // The 300 texts of 150 bytes make 45,000 bytes, about eleven pages of 4096 before any
    // overhead, so losing a page or half the file leaves some settings readable. With the numbers
    // there are 600 settings. The store closes on return, so the bytes can then be edited
    // directly.
    SettingsStore store(path, nullptr);
    for (int i = 0; i < 300; ++i) {
        store.SetString("Player" + std::to_string(i) + "Name", std::string(150, 'n'));
        store.SetInt("UnlockSkins" + std::to_string(i), 1);
    }
}

// How much of a damaged store's settings can still be read and carried into the fresh one.
enum class Kept { None, Some, All };

// One way to spoil a store. The name becomes part of the test's name, so it may hold only letters,
// digits and underscores. The function gets a path where nothing exists yet and must leave the
// damaged file there.
struct Damage {
    const char* name;
    std::function<void(const fs::path&)> make;
    Kept kept = Kept::None;
};

// GoogleTest finds this by its name and argument type and uses it to print a parameter; otherwise
// it would dump the struct's raw bytes.
void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

// Takes the folder and the log from the plain fixture and adds the parameter, so each kind of
// damage starts in a folder of its own.
class DamagedStoreTest : public SettingsStoreTest, public ::testing::WithParamInterface<Damage> {};

// Replaces bytes in place and keeps the file's length. The range must lie inside the file; if it
// does not, the helper fails the test and leaves the file as it was.
void Overwrite(const fs::path& path, std::size_t offset, const std::string& bytes) {
    std::string contents = ReadBytes(path);
    ASSERT_GE(contents.size(), offset + bytes.size());
    contents.replace(offset, bytes.size(), bytes);
    WriteBytes(path, contents);
}

// The C++ standard fixes the sequence of mt19937 for a given seed, so each run damages the file in
// the same way.
std::string RandomBytes(std::size_t count, unsigned seed) {
    std::mt19937 engine(seed);
    std::string bytes(count, '\0');
    for (char& b : bytes) {
        b = static_cast<char>(engine() & 0xff);
    }
    return bytes;
}

const Damage kDamages[] = {
    {"RandomBytes", [](const fs::path& p) { WriteBytes(p, RandomBytes(8192, 7)); }},
    {"TextFile", [](const fs::path& p) { WriteBytes(p, "LevelIndex=5\nCurrency=100\n"); }},
    {"HeaderOnlyPart",
     [](const fs::path& p) {
         MakeFullStore(p);
         // SQLite's header is 100 bytes long, so 60 bytes do not even hold that.
         WriteBytes(p, ReadBytes(p).substr(0, 60));
     }},
    {"TruncatedToHalf",
     [](const fs::path& p) {
         MakeFullStore(p);
         // Rounded down to a whole page: 100,000 bytes would become 50,000 / 4096 = 12 pages, or
         // 49,152 bytes. The file then looks tidy at its end but lacks the pages that its header
         // still counts.
         fs::resize_file(p, (fs::file_size(p) / 2 / 4096) * 4096);
     },
     Kept::Some},
    {"MagicOverwritten",
     [](const fs::path& p) {
         MakeFullStore(p);
         // These 18 bytes cover the 16-byte signature at the start of the file and the page size
         // stored right after it.
         Overwrite(p, 0, "Not a store at all");
     }},
    {"PageScribbled",
     [](const fs::path& p) {
         MakeFullStore(p);
         // Offset 8192 is the start of the third page, so the header and the first two pages stay
         // whole.
         Overwrite(p, 4096 * 2, RandomBytes(4096, 11));
     },
     Kept::Some},
    {"OneByteShort",  // SQLite alone reads the missing byte as 0 and finds nothing wrong
     [](const fs::path& p) {
         MakeFullStore(p);
         fs::resize_file(p, fs::file_size(p) - 1);
     },
     Kept::Some},
    {"PageNeverUsed",  // readable, but fails quick_check
     [](const fs::path& p) {
         MakeFullStore(p);
         std::string bytes = ReadBytes(p);
         // Adds one zero page and counts it in the header, most significant byte first as SQLite
         // stores it: 20 pages become 21, written as 0, 0, 0, 21. No table refers to the new page,
         // so every setting still reads.
         const std::uint32_t pages = static_cast<std::uint32_t>(bytes.size() / 4096) + 1;
         const char count[4] = {static_cast<char>(pages >> 24), static_cast<char>(pages >> 16),
                                static_cast<char>(pages >> 8), static_cast<char>(pages)};
         bytes.replace(28, 4, count, 4);  // the header's page count
         WriteBytes(p, bytes + std::string(4096, '\0'));
     },
     Kept::All},
    {"ForeignDatabase",
     [](const fs::path& p) {
         // A sound SQLite file, but without a settings table, so it is set aside like a broken
         // one.
         ExecSql(p,
                 "CREATE TABLE scores(name TEXT, points INTEGER); "
                 "INSERT INTO scores VALUES('a', 1)");
     }},
    {"SettingsTableOfAnotherShape",
     [](const fs::path& p) {
         // The table has the right name but other columns, so its 9 must not turn up as the
         // LevelIndex.
         ExecSql(p,
                 "CREATE TABLE settings(name TEXT PRIMARY KEY, number INTEGER, extra); "
                 "INSERT INTO settings VALUES('LevelIndex', 9, 0)");
     }},
    {"SettingsIsAView",
     [](const fs::path& p) {
         // This would answer a query for key and value with LevelIndex 9, yet it cannot be written
         // like a table. The test expects the default 1, so the 9 is not carried over.
         ExecSql(p, "CREATE VIEW settings AS SELECT 'LevelIndex' AS key, 9 AS value");
     }},
};

// What MakeFullStore wrote, key by key.
std::map<std::string, std::string> FullStoreValues() {
    // Numbers are listed as text so that one map can hold both kinds; CarriedOver turns what it
    // reads into text the same way.
    std::map<std::string, std::string> values;
    for (int i = 0; i < 300; ++i) {
        values["Player" + std::to_string(i) + "Name"] = std::string(150, 'n');
        values["UnlockSkins" + std::to_string(i)] = "1";
    }
    return values;
}

// Counts the settings carried over, and fails on any that came back changed.
std::size_t CarriedOver(const SettingsStore& store) {
    std::size_t carried = 0;
    for (const auto& [key, value] : FullStoreValues()) {
        // A setting that is gone only lowers the count. One that is there with another value fails
        // the test, since a wrong value is worse than a lost one.
        if (!store.HasKey(key)) {
            continue;
        }
        ++carried;
        const std::string read = key.starts_with("Player") ? store.GetString(key, "absent")
                                                           : std::to_string(store.GetInt(key, -1));
        EXPECT_EQ(read, value) << key << " came back changed";
    }
    return carried;
}

TEST_P(DamagedStoreTest, IsSetAsideWithItsBytesAndAFreshStoreKeepsWhatStillReads) {
    GetParam().make(StorePath());
    // Taken before the store opens the file, to be compared with the copy that is set aside.
    const std::string original = ReadBytes(StorePath());
    log_.Clear();
    std::size_t carried = 0;
    {
        SettingsStore store(StorePath(), &log_);
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_EQ(store.GetInt("LevelIndex", 1), 1);
        // Counted before the write below, so only settings brought over from the damaged file are
        // in question.
        carried = CarriedOver(store);
        EXPECT_TRUE(store.SetInt("LevelIndex", 2));
    }
    switch (GetParam().kept) {
        case Kept::None:
            EXPECT_EQ(carried, 0u);
            break;
        case Kept::Some:
            // Which settings survive depends on how SQLite laid out the pages, so only the bounds
            // are checked: not none and not all.
            EXPECT_GT(carried, 0u);
            EXPECT_LT(carried, FullStoreValues().size());
            break;
        case Kept::All:
            EXPECT_EQ(carried, FullStoreValues().size());
            break;
    }
    const auto aside = AsideFiles(dir_.path());
    ASSERT_EQ(aside.size(), 1u);
    ASSERT_EQ(log_.Lines().size(), 1u);
    const std::string& line = log_.Lines()[0];
    EXPECT_NE(line.find(aside[0].string()), std::string::npos) << line;
    // The text stops at "setting" so that it matches both the singular and the plural.
    EXPECT_NE(line.find("with the " + std::to_string(carried) + " setting"), std::string::npos)
        << line;
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    EXPECT_EQ(ReadBytes(aside[0]), original);

    SettingsStore reopened(StorePath(), &log_);
    EXPECT_EQ(reopened.GetInt("LevelIndex", 1), 2);
    // The second start finds a whole store with the same settings, and the log still has its
    // single line, so nothing was set aside again.
    EXPECT_EQ(CarriedOver(reopened), carried);
    EXPECT_EQ(log_.Lines().size(), 1u);
}

// One bad page in a table of no concern to the settings: every setting still reads, so the
// player keeps them all although the file is set aside.
TEST_F(SettingsStoreTest, DamageOutsideTheSettingsLosesNoSetting) {
    MakeFullStore(StorePath());
    ExecSql(StorePath(),
            "CREATE TABLE scratch(blob); "
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40) "
            "INSERT INTO scratch SELECT randomblob(3000) FROM n");
    // ExecSql has closed its connection by now, which brings the journal's contents into the main
    // file, so this size includes the scratch table.
    const std::uintmax_t size = fs::file_size(StorePath());
    Overwrite(StorePath(), size - 4096, RandomBytes(4096, 5));  // the scratch table's last page
    SettingsStore store(StorePath(), &log_);
    EXPECT_EQ(AsideFiles(dir_.path()).size(), 1u);
    EXPECT_EQ(CarriedOver(store), FullStoreValues().size());
    ASSERT_EQ(log_.Lines().size(), 1u);
    // MakeFullStore writes 300 names and 300 numbers, hence 600.
    EXPECT_NE(log_.Lines()[0].find("with the 600 settings that still read"), std::string::npos)
        << log_.Lines()[0];
}

// The readable names take the place of the numbers that GoogleTest would give the cases.
INSTANTIATE_TEST_SUITE_P(Kinds, DamagedStoreTest, ::testing::ValuesIn(kDamages),
                         [](const auto& item) { return std::string(item.param.name); });

TEST_F(SettingsStoreTest, EachSetAsideGetsItsOwnName) {
    WriteBytes(StorePath(), "first damage");
    { SettingsStore store(StorePath(), &log_); }
    WriteBytes(StorePath(), "second damage");
    { SettingsStore store(StorePath(), &log_); }
    const auto aside = AsideFiles(dir_.path());
    ASSERT_EQ(aside.size(), 2u);
    EXPECT_EQ(log_.Lines().size(), 2u);
    // The order of the file names need not be the order of the damage, so the contents are sorted
    // before they are compared. Both must be there: the second file may not replace the first.
    std::vector<std::string> contents = {ReadBytes(aside[0]), ReadBytes(aside[1])};
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first damage", "second damage"}));
}

// A journal left beside a damaged file belongs to it; the fresh store must not replay it.
TEST_F(SettingsStoreTest, LeftoverWalTravelsWithTheDamagedFile) {
    const std::string wal = RandomBytes(5000, 3);
    WriteBytes(StorePath(), "damaged");
    WriteBytes(dir_.path() / "settings.db-wal", wal);
    {
        SettingsStore store(StorePath(), &log_);
        EXPECT_TRUE(store.SetInt("LevelIndex", 2));
    }
    const auto aside = AsideFiles(dir_.path());
    ASSERT_EQ(aside.size(), 1u);
    // The journal keeps its suffix behind the damaged file's new name, so the two still belong
    // together.
    EXPECT_EQ(ReadBytes(aside[0].string() + "-wal"), wal);
    SettingsStore store(StorePath(), &log_);
    // The write made after the damage is read back, which would fail if the old journal had been
    // applied to the fresh store.
    EXPECT_EQ(store.GetInt("LevelIndex", 1), 2);
    EXPECT_EQ(log_.Lines().size(), 1u);
}

// --- Stores that cannot be written ---------------------------------------

TEST_F(SettingsStoreTest, UnusableFolderFallsBackToMemory) {
    // A plain file stands where the folder should be, so the path cannot be created whatever
    // rights the user has, root included.
    WriteBytes(dir_.path() / "plain-file", "not a folder");
    SettingsStore store(dir_.path() / "plain-file" / "settings.db", &log_);
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(log_.Lines().size(), 1u);
    EXPECT_EQ(store.GetInt("LevelIndex", 1), 1);
    // Writes report success although nothing reaches the disk, because the value is held in memory
    // and the game can go on with it.
    EXPECT_TRUE(store.SetInt("LevelIndex", 5));
    EXPECT_EQ(store.GetInt("LevelIndex", 1), 5);
    EXPECT_EQ(ReadBytes(dir_.path() / "plain-file"), "not a folder");
}

TEST_F(SettingsStoreTest, ReadOnlyFolderKeepsTheSavedValuesInMemory) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root writes into read-only folders";
    }
    {
        SettingsStore store(StorePath(), &log_);
        store.SetInt("LevelIndex", 7);
        store.SetString("Course", "Meadow");
    }
    const std::string before = ReadBytes(StorePath());
    // Without write permission on the folder SQLite cannot create its journals beside the store,
    // although the file itself may still be opened.
    fs::permissions(dir_.path(), fs::perms::owner_read | fs::perms::owner_exec);
    {
        SettingsStore store(StorePath(), &log_);
        EXPECT_FALSE(store.IsPersistent());
        EXPECT_EQ(log_.Lines().size(), 1u);
        EXPECT_EQ(store.GetInt("LevelIndex", 1), 7);
        EXPECT_EQ(store.GetString("Course", ""), "Meadow");
        EXPECT_TRUE(store.SetInt("LevelIndex", 8));
        EXPECT_EQ(store.GetInt("LevelIndex", 1), 8);
    }
    // The rights come back before the checks, so that the temporary folder can be cleaned up
    // afterwards.
    fs::permissions(dir_.path(), fs::perms::owner_all);
    EXPECT_EQ(ReadBytes(StorePath()), before);
    EXPECT_TRUE(AsideFiles(dir_.path()).empty());
}

TEST_F(SettingsStoreTest, DamagedFileInAReadOnlyFolderIsLeftAlone) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root writes into read-only folders";
    }
    WriteBytes(StorePath(), "damaged");
    // Setting a file aside means renaming it, which needs write access to the folder, so here the
    // damaged file has to stay under its own name.
    fs::permissions(dir_.path(), fs::perms::owner_read | fs::perms::owner_exec);
    {
        SettingsStore store(StorePath(), &log_);
        EXPECT_FALSE(store.IsPersistent());
        EXPECT_EQ(log_.Lines().size(), 1u);
        EXPECT_EQ(store.GetInt("LevelIndex", 1), 1);
    }
    fs::permissions(dir_.path(), fs::perms::owner_all);
    EXPECT_EQ(ReadBytes(StorePath()), "damaged");
}

// A store of a few keys, its last page holding LevelIndex, cut by one byte: SQLite alone
// fills the byte with 0 and the game would read level 0 without noticing.
TEST_F(SettingsStoreTest, AFileOneByteShortIsDamageNotAZero) {
    {
        SettingsStore store(StorePath(), &log_);
        store.SetInt("LevelIndex", 2);
        store.SetInt("Currency", 70);
    }
    // The store has closed and its journal is folded in, so the byte cut off here belongs to the
    // main file's last page.
    fs::resize_file(StorePath(), fs::file_size(StorePath()) - 1);
    SettingsStore store(StorePath(), &log_);
    EXPECT_EQ(AsideFiles(dir_.path()).size(), 1u);
    const std::int32_t level = store.GetInt("LevelIndex", 1);
    // Either outcome is right: the setting was rescued with its true value or lost and replaced by
    // the default. What must not appear is a third value such as 0.
    EXPECT_TRUE(level == 1 || level == 2) << "read " << level;
    const std::int32_t currency = store.GetInt("Currency", 10);
    EXPECT_TRUE(currency == 10 || currency == 70) << "read " << currency;
    EXPECT_EQ(log_.Lines().size(), 1u);
}

// SQLite opens a FIFO and then waits for a writer for ever; a device it reads without end.
TEST_F(SettingsStoreTest, AFifoOrADeviceAtThePathIsLeftAloneAndPlayGoesOn) {
    ASSERT_EQ(::mkfifo(StorePath().c_str(), 0600), 0);
    // Here the FIFO sits where the journal of other.db would be, while other.db itself does not
    // exist, so checking the main path alone would not be enough.
    fs::path wal = dir_.path() / "other.db-wal";
    ASSERT_EQ(::mkfifo(wal.c_str(), 0600), 0);
    for (const fs::path& path : {StorePath(), dir_.path() / "other.db", fs::path("/dev/zero")}) {
        log_.Clear();
        std::vector<std::string> told;
        SettingsStore store(path, &log_);
        store.SetTroubleListener([&told](const std::string& s) { told.push_back(s); });
        EXPECT_FALSE(store.IsPersistent()) << path;
        EXPECT_TRUE(store.SetInt("LevelIndex", 3));
        EXPECT_EQ(store.GetInt("LevelIndex", 1), 3);
        ASSERT_EQ(log_.Lines().size(), 1u) << path;
        EXPECT_NE(log_.Lines()[0].find("is not a regular file"), std::string::npos)
            << log_.Lines()[0];
        // The listener is attached after the constructor has already met the trouble, so the store
        // must hold the message until there is someone to tell.
        EXPECT_EQ(told.size(), 1u) << path;
    }
    EXPECT_TRUE(fs::is_fifo(StorePath()));
    EXPECT_TRUE(fs::is_fifo(wal));
}

// Runs `check` in a child that cannot write into `folder`: as root (which writes anywhere)
// the child takes the uid of nobody, which cannot write into a folder root owns.
void AsReaderOf(const fs::path& folder, const std::function<bool()>& check) {
    // For an ordinary user, taking away the write permission is enough. Root ignores it, so the
    // child changes its user instead.
    if (::geteuid() != 0) {
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    }
    // The statement runs in a child process, so giving up root does not affect the other tests.
    // The group changes first, because after the user has changed there is no right left to change
    // it. Exit code 0 means that the check held, 1 that it failed and 2 that the user could not be
    // changed; _Exit skips the cleanup that belongs to the parent.
    EXPECT_EXIT(
        {
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
                std::fprintf(stderr, "cannot become nobody\n");
                std::_Exit(2);
            }
            std::_Exit(check() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    fs::permissions(folder, fs::perms::owner_all);
}

// A folder the child can enter but not write, outside the tests' private temporary folder.
class OpenFolder {
  public:
    OpenFolder() {
        // mkdtemp writes the chosen name over the X's in place, so it needs a string of its own
        // that can be changed.
        std::string pattern = (fs::temp_directory_path() / "discfall-readonly-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "mkdtemp failed";
        }
        path_ = pattern;
        // mkdtemp creates the folder for its owner alone, so others must be given the right to
        // list and enter it, though not to write.
        fs::permissions(path_, fs::perms::owner_all | fs::perms::group_read |
                                   fs::perms::group_exec | fs::perms::others_read |
                                   fs::perms::others_exec);
    }
    ~OpenFolder() {
        std::error_code ec;
        // The error codes keep a failed cleanup from throwing out of the destructor. The owner's
        // rights are added first because removing the contents needs them.
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path_, ec);
    }
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// A run killed after its last save leaves the newest values in the WAL; in a folder the game
// may not write, SQLite cannot replay that journal in place and used to show the defaults.
TEST(SettingsStoreReadOnly, AStoreWithALeftoverJournalIsReadWhole) {
    for (bool keepIndex : {true, false}) {
        SCOPED_TRACE(keepIndex ? "with the WAL's index" : "without the WAL's index");
        OpenFolder folder;
        const fs::path path = folder.path() / "settings.db";
        { SettingsStore create(path, nullptr); }
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
        // Closing the last connection normally copies the WAL into the main file and deletes it.
        // Turned off, the rows inserted below stay in the journal alone, as after a killed run.
        sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        ASSERT_EQ(sqlite3_exec(raw,
                               "INSERT INTO settings VALUES('LevelIndex', 7), ('Currency', 340), "
                               "('Course', 'Meadow')",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(raw);
        ASSERT_TRUE(fs::exists(path.string() + "-wal"));
        if (!keepIndex) {
            // The -shm file is the WAL's index. Without it a reader has to build the index anew,
            // which SQLite would normally do in a file in this very folder.
            fs::remove(path.string() + "-shm");
        }
        for (const auto& entry : fs::directory_iterator(folder.path())) {
            // The child may run as another user, so each file must be readable for others or the
            // test would fail on plain access rights.
            fs::permissions(entry.path(), fs::perms::others_read, fs::perm_options::add);
        }
        // Runs in the child, where a failed EXPECT would not reach the parent. So everything is
        // folded into one result, and the log goes to stderr to explain a failure.
        AsReaderOf(folder.path(), [&path] {
            Log log;
            log.SetEcho(false);
            std::vector<std::string> told;
            SettingsStore store(path, &log);
            store.SetTroubleListener([&told](const std::string& s) { told.push_back(s); });
            bool ok = !store.IsPersistent() && store.GetInt("LevelIndex", 1) == 7 &&
                      store.GetInt("Currency", 10) == 340 &&
                      store.GetString("Course", "") == "Meadow" && told.size() == 1 &&
                      log.Lines().size() == 1 &&
                      log.Lines()[0].find("with the 3 settings it holds") != std::string::npos;
            for (const std::string& line : log.Lines()) {
                std::fprintf(stderr, "%s\n", line.c_str());
            }
            return ok;
        });
        EXPECT_TRUE(fs::exists(path.string() + "-wal")) << "the journal is left for a later run";
    }
}

// --- Default location -----------------------------------------------------

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
  public:
    // A null value removes the variable for the test. Only the pointer to the name is kept, so the
    // name must outlive this object, as a literal does.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            // Copied into a string, because the pointer from getenv may not survive the change
            // below.
            old_ = old;
        }
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        // An empty optional means that the variable was not set before, which is different from
        // being set to nothing, so it is removed again.
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST_F(SettingsStoreTest, DefaultPathIsInTheUsersPreferenceFolder) {
    // Points the data folder into the temporary one, so the expected path does not depend on the
    // machine or its user.
    ScopedEnv data("XDG_DATA_HOME", dir_.path().c_str());
    EXPECT_EQ(SettingsStore::DefaultPath(), dir_.path() / "Discfall" / "Discfall" / "settings.db");
}

TEST_F(SettingsStoreTest, DefaultPathFallsBackToTheWorkingFolder) {
    ScopedEnv data("XDG_DATA_HOME", nullptr);
    // HOME has to go too, since the usual place for user data is found through it when
    // XDG_DATA_HOME is not set. Both come back when the test ends.
    ScopedEnv home("HOME", nullptr);
    EXPECT_EQ(SettingsStore::DefaultPath(), fs::path(".") / "discfall-settings.db");
}

}  // namespace
}  // namespace df
