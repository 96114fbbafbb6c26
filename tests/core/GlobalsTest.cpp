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
    std::ofstream(p) << "x";
}

TEST(DataFolder, ClearDeletesPlainFilesAndKeepsTheRest)
{
    fs::path root = FreshFolder("clear");
    fs::path data = root / "korvidat/";
    ASSERT_EQ(PrepareDataFolder(data.string()), "");
    Touch(data / "info.sum");
    Touch(data / "janPmt.txt");
    ClearDataFolder(data.string());
    EXPECT_FALSE(fs::exists(data)) << "an emptied folder is removed";

    ASSERT_EQ(PrepareDataFolder(data.string()), "");
    Touch(data / "info.sum");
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
    fs::create_directory_symlink(root / "elsewhere", root / "korvidat");
    ClearDataFolder(data.string());
    EXPECT_TRUE(fs::exists(root / "elsewhere" / "letter.txt")) << "a linked data folder is not ours to empty";
    fs::remove_all(root);
}

TEST(Dates, WebSupportStartsInOctober2000)
{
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
    SetTodayForTesting({});
}

TEST(LineFile, WritesCrLfWin1252AndReadsBack)
{
    fs::path root = FreshFolder("lines");
    std::string pound = Utf8ToWin1252("\xC2\xA3"
                                      "12");
    ASSERT_EQ(pound,
        "\xA3"
        "12");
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
    EXPECT_FALSE(WriteLineFile((root / "no/such/folder/x").string(), { "a" }, &err));
    EXPECT_FALSE(err.empty());
    fs::remove_all(root);
}

TEST(Win1252, EveryByteSurvivesARoundTrip)
{
    std::string all;
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(Utf8ToWin1252(Win1252ToUtf8(all)), all);
    EXPECT_EQ(Win1252ToUtf8("\x80"), "\xE2\x82\xAC");
    EXPECT_EQ(Utf8ToWin1252("\xE4\xB8\xAD"), "?");
}

} // namespace
