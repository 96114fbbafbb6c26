/*
 * Tests loading and saving the six-byte preferences record in a folder. LoadPreferences returns
 * defaults when the file is missing and writes them. It sets a file of the wrong size aside under
 * the "~pr" name and writes defaults. It leaves an unreadable file alone and reports it through
 * the optional note. SavePreferences returns an empty string on success and a message on failure.
 * BgSchemeColor maps a scheme byte to a colour. TempFolder gives each test its own scratch folder.
 */
#include "planner/core/Preferences.h"

#include "FileTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using namespace km;
using kmtest::Bytes;
using kmtest::ReadBytes;
using kmtest::TempFolder;
using kmtest::WriteBytes;

namespace {

// In the field order the range test reads them: reserved, background scheme, currency, shading,
// centered, minimum payment. A default-constructed record saves as exactly these bytes.
const Bytes kDefaultBytes = { 0, 0, 0, 1, 0, 35 };

TEST(Preferences, MissingFileGivesTheDefaultsAndWritesThem)
{
    TempFolder folder("prefmissing");
    // Seeded with text so the check below proves that a load clears the note instead of leaving it
    // untouched.
    std::string note = "stale";
    const TPreferenceRecord p = LoadPreferences(folder.Slash(), &note);
    EXPECT_EQ(p, TPreferenceRecord {});
    EXPECT_EQ(note, "");
    EXPECT_EQ(ReadBytes(folder / "korvimvn.prf"), kDefaultBytes);
    // One entry only: a missing file produces no backup beside the new defaults.
    EXPECT_EQ(folder.EntryCount(), 1u);
}

TEST(Preferences, FileOfAnotherSizeIsSetAsideReplacingAnOlderBackup)
{
    // Sizes 0, 5 and 7 cover empty, one byte short and one byte long; each must be treated as
    // foreign.
    for (const Bytes& content : { Bytes {}, Bytes { 1, 2, 3, 4, 5 }, Bytes { 0, 3, 1, 2, 1, 20, 9 } }) {
        SCOPED_TRACE(content.size());
        TempFolder folder("prefsize");
        WriteBytes(folder / "korvimvn.prf", content);
        // A backup already exists, so the check at the end shows it is overwritten by the
        // odd-sized content.
        WriteBytes(folder / "korvimvn.~pr", { 'o', 'l', 'd' });
        std::string note;
        EXPECT_EQ(LoadPreferences(folder.Slash(), &note), TPreferenceRecord {});
        EXPECT_EQ(note, "");
        EXPECT_EQ(ReadBytes(folder / "korvimvn.~pr"), content);
        EXPECT_EQ(ReadBytes(folder / "korvimvn.prf"), kDefaultBytes);
        EXPECT_EQ(folder.EntryCount(), 2u);
    }
}

TEST(Preferences, SixBytesAreTakenAsTheyAreOutOfRangeToo)
{
    TempFolder folder("prefrange");
    // Values with no defined meaning, such as scheme 99 (BgSchemeColors gives only 0 to 7 their
    // own colour), load unchanged with no clamping.
    const Bytes content = { 77, 99, 5, 7, 3, 40 };
    WriteBytes(folder / "korvimvn.prf", content);
    const TPreferenceRecord p = LoadPreferences(folder.Slash());
    EXPECT_EQ(p.Reserved, 77);
    EXPECT_EQ(p.BgScheme, 99);
    EXPECT_EQ(p.CurrencyChoice, 5);
    EXPECT_EQ(p.ReportShading, 7);
    EXPECT_EQ(p.ReportCentered, 3);
    EXPECT_EQ(p.MinPaymentAllowed, 40);
    EXPECT_EQ(ReadBytes(folder / "korvimvn.prf"), content) << "reading writes nothing";

    // The reserved byte goes back as 0.
    ASSERT_EQ(SavePreferences(folder.Slash(), p), "");
    // The other five bytes come back exactly as loaded.
    EXPECT_EQ(ReadBytes(folder / "korvimvn.prf"), (Bytes { 0, 99, 5, 7, 3, 40 }));
}

TEST(Preferences, UnreadableFileGivesTheDefaultsAndIsLeftAlone)
{
    TempFolder folder("prefunreadable");
    // A directory under the file's name fails as unreadable rather than missing, so the load must
    // name the file in the note and neither move nor replace it.
    fs::create_directory(folder / "korvimvn.prf");
    std::string note;
    EXPECT_EQ(LoadPreferences(folder.Slash(), &note), TPreferenceRecord {});
    EXPECT_NE(note.find("korvimvn.prf"), std::string::npos) << note;
    EXPECT_TRUE(fs::is_directory(folder / "korvimvn.prf"));
    EXPECT_FALSE(fs::exists(folder / "korvimvn.~pr"));
}

TEST(Preferences, FailedSaveReportsAndKeepsTheOldFile)
{
    TempFolder folder("prefsave");
    WriteBytes(folder / "korvimvn.prf", kDefaultBytes);
    TPreferenceRecord p;
    p.BgScheme = 4;
    {
        // Within this scope writes are capped below six bytes, so the save fails partway;
        // afterwards the old file must be intact and no extra entry may remain.
        kmtest::FileSizeLimit limit(3);
        EXPECT_NE(SavePreferences(folder.Slash(), p), "");
    }
    EXPECT_EQ(ReadBytes(folder / "korvimvn.prf"), kDefaultBytes);
    EXPECT_EQ(folder.EntryCount(), 1u);
    // A folder that does not exist also yields a non-empty message.
    EXPECT_NE(SavePreferences(folder / "missing/", p), "");

    // A missing file whose defaults cannot be written: the defaults still serve.
    TempFolder empty("prefnowrite");
    std::string note;
    {
        kmtest::FileSizeLimit limit(3);
        // Writing the defaults fails here, yet the load still returns them and records the failure
        // in the note.
        EXPECT_EQ(LoadPreferences(empty.Slash(), &note), TPreferenceRecord {});
    }
    EXPECT_FALSE(note.empty());
}

TEST(Preferences, BgSchemeColors)
{
    // Distinct fallback and desktop values make each case show which one was chosen.
    const KRgb fallback = 0x123456, desktop = 0xABCDEF;
    // Scheme 0 takes the desktop colour, 1 to 7 fixed colours, and every value from 8 up the
    // fallback.
    const std::pair<std::uint8_t, KRgb> cases[] = {
        { 0, desktop },
        { 1, MakeRgb(0, 80, 112) },
        { 2, MakeRgb(86, 119, 95) },
        { 3, MakeRgb(84, 96, 101) },
        { 4, MakeRgb(82, 46, 15) },
        { 5, MakeRgb(89, 115, 115) },
        { 6, MakeRgb(17, 82, 50) },
        { 7, MakeRgb(135, 67, 103) },
        { 8, fallback },
        { 99, fallback },
        { 255, fallback },
    };
    for (const auto& [scheme, colour] : cases)
        EXPECT_EQ(BgSchemeColor(scheme, fallback, desktop), colour) << int(scheme);
    // MakeRgb packs red into the high byte: 0x12, 0x34, 0x56 gives 0x123456.
    EXPECT_EQ(MakeRgb(0x12, 0x34, 0x56), 0x123456u);
}

} // namespace
