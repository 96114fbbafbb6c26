/*
 * Tests the shared helpers for clearing the data folder, the date checks, CRLF line files in
 * Win1252, and Win1252/UTF-8 conversion. Each file test makes its own folder under the temporary
 * folder and removes it at the end. The date test swaps the clock through SetTodayForTesting and
 * passes an empty function when it is done.
 */
#include "common/Globals.h"
#include "common/Dates.h"
#include "common/LineFile.h"
#include "common/Win1252.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace fs = std::filesystem;
using namespace km;

namespace {

// The process id in the name keeps test processes that run at the same time apart. Removing first
// means files left by an earlier run with the same id cannot reach the test.
fs::path FreshFolder(const char* name)
{
    fs::path p
        = fs::temp_directory_path() / (std::string("km-test-") + name + "-" + std::to_string(::getpid()));
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

void Touch(const fs::path& p)
{
    // One byte is enough to make a plain regular file exist.
    std::ofstream(p) << "x";
}

TEST(DataFolder, ClearDeletesPlainFilesAndKeepsTheRest)
{
    fs::path root = FreshFolder("clear");
    fs::path data = root / "korvidat/";
    // The test treats an empty string as success; any other text would be the reason for failing.
    ASSERT_EQ(PrepareDataFolder(data.string()), "");
    Touch(data / "info.sum");
    Touch(data / "janPmt.txt");
    ClearDataFolder(data.string());
    // Both files were plain files, so nothing is left and the folder itself goes.
    EXPECT_FALSE(fs::exists(data)) << "an emptied folder is removed";

    ASSERT_EQ(PrepareDataFolder(data.string()), "");
    Touch(data / "info.sum");
    // This round mixes a hidden file, a subfolder and a link to a file outside the folder. Of
    // these, only info.sum is expected to be deleted.
    Touch(data / ".hidden");
    fs::create_directory(data / "sub");
    Touch(root / "outside.txt");
    fs::create_symlink(root / "outside.txt", data / "link.txt");
    ClearDataFolder(data.string());
    EXPECT_TRUE(fs::exists(data / ".hidden"));
    EXPECT_TRUE(fs::exists(data / "sub"));
    EXPECT_FALSE(fs::exists(data / "info.sum"));
    EXPECT_TRUE(fs::exists(root / "outside.txt")) << "a link is never followed out of the folder";

    fs::remove_all(data);
    ClearDataFolder(data.string()); // no folder: nothing happens
    EXPECT_FALSE(fs::exists(data));

    // The data folder's name ends in "/", which would resolve a link of that name.
    fs::create_directory(root / "elsewhere");
    Touch(root / "elsewhere" / "letter.txt");
    // Now "korvidat" is a link to another folder, so the data path with its trailing slash
    // resolves through the link.
    fs::create_directory_symlink(root / "elsewhere", root / "korvidat");
    ClearDataFolder(data.string());
    EXPECT_TRUE(fs::exists(root / "elsewhere" / "letter.txt")) << "a linked data folder is not ours to empty";
    fs::remove_all(root);
}

TEST(Dates, WebSupportStartsInOctober2000)
{
    // The pairs bracket the boundary: 30 Sep 2000 is out and 1 Oct 2000 is in. A year before and a
    // later year are checked too.
    EXPECT_FALSE(IsWebSupportDate(Date { 2000, 9, 30 }));
    EXPECT_TRUE(IsWebSupportDate(Date { 2000, 10, 1 }));
    EXPECT_TRUE(IsWebSupportDate(Date { 2001, 1, 1 }));
    EXPECT_FALSE(IsWebSupportDate(Date { 1999, 12, 31 }));
}

TEST(Dates, CurrentMonthAndYearFollowTheClock)
{
    SetTodayForTesting([] { return Date { 2027, 1, 1 }; });
    EXPECT_EQ(CurrentMonth(), 1);
    EXPECT_EQ(CurrentYear(), 2027);
    // Passing an empty function undoes the pinned date, so later tests do not keep 1 Jan 2027.
    SetTodayForTesting({});
}

TEST(LineFile, WritesCrLfWin1252AndReadsBack)
{
    fs::path root = FreshFolder("lines");
    // The literal is split because a hex escape would otherwise take in the following hex digits,
    // making the escape 0xA312.
    std::string pound = Utf8ToWin1252("\xC2\xA3"
                                      "12");
    ASSERT_EQ(pound,
        "\xA3"
        "12");
    // The empty last line still gets its CRLF, so the file ends in two CRLFs and reads back as
    // three lines.
    ASSERT_TRUE(WriteLineFile((root / "a.sum").string(), { "one", pound, "" }));
    std::ifstream in(root / "a.sum", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes,
        "one\r\n\xA3"
        "12\r\n\r\n");
    auto lines = ReadLineFile((root / "a.sum").string());
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, (std::vector<std::string> { "one", pound, "" }));
    EXPECT_FALSE(ReadLineFile((root / "missing").string()));
    std::string err;
    // Writing into a folder that does not exist fails and fills the optional error text.
    EXPECT_FALSE(WriteLineFile((root / "no/such/folder/x").string(), { "a" }, &err));
    EXPECT_FALSE(err.empty());
    fs::remove_all(root);
}

TEST(Win1252, EveryByteSurvivesARoundTrip)
{
    std::string all;
    // The loop covers every non-zero byte value, 1 to 255.
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(Utf8ToWin1252(Win1252ToUtf8(all)), all);
    EXPECT_EQ(Win1252ToUtf8("\x80"), "\xE2\x82\xAC");
    EXPECT_EQ(Utf8ToWin1252("\xE4\xB8\xAD"), "?");
}

TEST(Win1252, HoldsExactlyWhatConvertsToItself)
{
    struct Case {
        const char* what;
        char32_t cp;
        bool held;
    };
    const Case cases[] = {
        { "ASCII letter", U'A', true },
        { "Latin-1 letter", U'\u00E9', true },
        { "euro sign at 0x80", U'\u20AC', true },
        { "S caron at 0x8A", U'\u0160', true },
        { "trade mark at 0x99", U'\u2122', true },
        { "undefined 0x81 kept as its C1 control", U'\u0081', true },
        { "C1 control 0x80, whose byte is the euro", U'\u0080', false },
        { "Hebrew shin", U'\u05E9', false },
        { "Greek omega", U'\u03A9', false },
        { "replacement character", U'\uFFFD', false },
        { "beyond the BMP", U'\U0001F697', false },
        { "a lone surrogate unit", char32_t(0xD800), false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Win1252Holds(c.cp), c.held) << c.what;

    // Across the BMP the answer agrees with the conversion itself.
    for (char32_t cp = 1; cp < 0x10000; ++cp) {
        // Surrogate code points have no valid UTF-8 form, so they are skipped.
        if (cp >= 0xD800 && cp < 0xE000)
            continue;
        std::string utf8;
        // Hand-built UTF-8 uses one byte below 0x80, two below 0x800 and three otherwise. For
        // example, 0xE9 gives 0xC0|3 = 0xC3, then 0x80|0x29 = 0xA9.
        if (cp < 0x80) {
            utf8 += char(cp);
        } else if (cp < 0x800) {
            utf8 += char(0xC0 | (cp >> 6));
            utf8 += char(0x80 | (cp & 0x3F));
        } else {
            utf8 += char(0xE0 | (cp >> 12));
            utf8 += char(0x80 | ((cp >> 6) & 0x3F));
            utf8 += char(0x80 | (cp & 0x3F));
        }
        // A code point outside Win1252 converts to "?". "?" itself also converts to "?", so it is
        // counted as held by name.
        const bool converts = cp == U'?' || Utf8ToWin1252(utf8) != "?";
        // ASSERT stops at the first code point that disagrees, and the message names it in hex.
        ASSERT_EQ(Win1252Holds(cp), converts) << "U+" << std::hex << std::uint32_t(cp);
    }
}

} // namespace
