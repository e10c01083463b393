#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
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

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Runs fixed SQL on a database file outside the store, to build odd files.
void ExecSql(const fs::path& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK)
        << (error != nullptr ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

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

const std::vector<IntCase> kInts = {
    {"LevelIndex", 2},
    {"levelindex", -7},  // keys are case-sensitive
    {"Currency", std::numeric_limits<std::int32_t>::max()},
    {"BSAmount", std::numeric_limits<std::int32_t>::min()},
    {"UnlockSkins12", 0},
    {"", 99},
    {"'; DROP TABLE settings; --", 5},
};

const std::vector<TextCase> kTexts = {
    {"Course", "Meadow"},
    {"Player0Name", ""},
    {"Player1Name", "O'Brien \"the quick\"; DELETE FROM settings"},
    {"Player2Name", "Zoë 🎯 ünïcødé"},
    {"Player3Name", std::string("nul\0inside", 10)},
    {"Player4Name", "12"},  // digits stay a text
    {"Player5Name", std::string(100000, 'x')},
};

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
    store.SetInt("Course", 3);
    EXPECT_EQ(store.GetInt("Currency", 0), 40);
    EXPECT_EQ(store.GetInt("Course", 0), 3);
    EXPECT_EQ(store.GetString("Course", "none"), "none");
}

TEST_F(SettingsStoreTest, ReadingTheOtherKindGivesTheDefault) {
    SettingsStore store(StorePath(), &log_);
    store.SetString("Course", "12");
    store.SetInt("Currency", 40);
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
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("LevelIndex"));
    }
    SettingsStore store(StorePath(), &log_);
    EXPECT_FALSE(store.HasKey("LevelIndex"));
    EXPECT_FALSE(store.HasKey("Course"));
    EXPECT_TRUE(store.SetInt("LevelIndex", 2));
}

TEST_F(SettingsStoreTest, EmptyFileIsAFreshStore) {
    WriteBytes(StorePath(), "");
    SettingsStore store(StorePath(), &log_);
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_TRUE(store.SetInt("LevelIndex", 3));
    EXPECT_TRUE(log_.Lines().empty());
    EXPECT_TRUE(AsideFiles(dir_.path()).empty());
}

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
    SettingsStore store(path, nullptr);
    for (int i = 0; i < 300; ++i) {
        store.SetString("Player" + std::to_string(i) + "Name", std::string(150, 'n'));
        store.SetInt("UnlockSkins" + std::to_string(i), 1);
    }
}

struct Damage {
    const char* name;
    std::function<void(const fs::path&)> make;
};

void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

class DamagedStoreTest : public SettingsStoreTest, public ::testing::WithParamInterface<Damage> {};

void Overwrite(const fs::path& path, std::size_t offset, const std::string& bytes) {
    std::string contents = ReadBytes(path);
    ASSERT_GE(contents.size(), offset + bytes.size());
    contents.replace(offset, bytes.size(), bytes);
    WriteBytes(path, contents);
}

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
         WriteBytes(p, ReadBytes(p).substr(0, 60));
     }},
    {"TruncatedToHalf",
     [](const fs::path& p) {
         MakeFullStore(p);
         fs::resize_file(p, (fs::file_size(p) / 2 / 4096) * 4096);
     }},
    {"MagicOverwritten",
     [](const fs::path& p) {
         MakeFullStore(p);
         Overwrite(p, 0, "Not a store at all");
     }},
    {"PageScribbled",
     [](const fs::path& p) {
         MakeFullStore(p);
         Overwrite(p, 4096 * 2, RandomBytes(4096, 11));
     }},
    {"PageNeverUsed",  // readable, but fails quick_check
     [](const fs::path& p) {
         MakeFullStore(p);
         std::string bytes = ReadBytes(p);
         const std::uint32_t pages = static_cast<std::uint32_t>(bytes.size() / 4096) + 1;
         const char count[4] = {static_cast<char>(pages >> 24), static_cast<char>(pages >> 16),
                                static_cast<char>(pages >> 8), static_cast<char>(pages)};
         bytes.replace(28, 4, count, 4);  // the header's page count
         WriteBytes(p, bytes + std::string(4096, '\0'));
     }},
    {"ForeignDatabase",
     [](const fs::path& p) {
         ExecSql(p,
                 "CREATE TABLE scores(name TEXT, points INTEGER); "
                 "INSERT INTO scores VALUES('a', 1)");
     }},
    {"SettingsTableOfAnotherShape",
     [](const fs::path& p) {
         ExecSql(p,
                 "CREATE TABLE settings(name TEXT PRIMARY KEY, number INTEGER, extra); "
                 "INSERT INTO settings VALUES('LevelIndex', 9, 0)");
     }},
    {"SettingsIsAView",
     [](const fs::path& p) {
         ExecSql(p, "CREATE VIEW settings AS SELECT 'LevelIndex' AS key, 9 AS value");
     }},
};

TEST_P(DamagedStoreTest, IsSetAsideWithItsBytesAndAFreshStoreIsUsed) {
    GetParam().make(StorePath());
    const std::string original = ReadBytes(StorePath());
    log_.Clear();
    {
        SettingsStore store(StorePath(), &log_);
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_EQ(store.GetInt("LevelIndex", 1), 1);
        EXPECT_EQ(store.GetInt("UnlockSkins3", 0), 0);
        EXPECT_EQ(store.GetString("Player3Name", "d"), "d");
        EXPECT_TRUE(store.SetInt("LevelIndex", 2));
    }
    const auto aside = AsideFiles(dir_.path());
    ASSERT_EQ(aside.size(), 1u);
    ASSERT_EQ(log_.Lines().size(), 1u);
    EXPECT_NE(log_.Lines()[0].find(aside[0].string()), std::string::npos) << log_.Lines()[0];
    EXPECT_EQ(log_.Lines()[0].find('\n'), std::string::npos) << log_.Lines()[0];
    EXPECT_EQ(ReadBytes(aside[0]), original);

    SettingsStore reopened(StorePath(), &log_);
    EXPECT_EQ(reopened.GetInt("LevelIndex", 1), 2);
    EXPECT_EQ(log_.Lines().size(), 1u);
}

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
    EXPECT_EQ(ReadBytes(aside[0].string() + "-wal"), wal);
    SettingsStore store(StorePath(), &log_);
    EXPECT_EQ(store.GetInt("LevelIndex", 1), 2);
    EXPECT_EQ(log_.Lines().size(), 1u);
}

// --- Stores that cannot be written ---------------------------------------

TEST_F(SettingsStoreTest, UnusableFolderFallsBackToMemory) {
    WriteBytes(dir_.path() / "plain-file", "not a folder");
    SettingsStore store(dir_.path() / "plain-file" / "settings.db", &log_);
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(log_.Lines().size(), 1u);
    EXPECT_EQ(store.GetInt("LevelIndex", 1), 1);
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
    fs::permissions(dir_.path(), fs::perms::owner_all);
    EXPECT_EQ(ReadBytes(StorePath()), before);
    EXPECT_TRUE(AsideFiles(dir_.path()).empty());
}

TEST_F(SettingsStoreTest, DamagedFileInAReadOnlyFolderIsLeftAlone) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root writes into read-only folders";
    }
    WriteBytes(StorePath(), "damaged");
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

// --- Default location -----------------------------------------------------

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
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
    ScopedEnv data("XDG_DATA_HOME", dir_.path().c_str());
    EXPECT_EQ(SettingsStore::DefaultPath(), dir_.path() / "Discfall" / "Discfall" / "settings.db");
}

TEST_F(SettingsStoreTest, DefaultPathFallsBackToTheWorkingFolder) {
    ScopedEnv data("XDG_DATA_HOME", nullptr);
    ScopedEnv home("HOME", nullptr);
    EXPECT_EQ(SettingsStore::DefaultPath(), fs::path(".") / "discfall-settings.db");
}

}  // namespace
}  // namespace df
