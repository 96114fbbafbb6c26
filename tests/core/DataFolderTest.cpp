// Every writer of report data files, in a data folder that another user may
// have prepared: planted links, a linked or foreign folder, a folder that
// cannot be made.
#include "common/DataFolder.h"
#include "calculators/core/CalcMgrFile.h"
#include "common/DataFiles.h"
#include "planner/core/AnalysisFile.h"
#include "planner/core/ScheduleFiles.h"
#include "planner/core/SummaryFiles.h"

#include "FileTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace km;
using kmtest::TempFolder;

namespace {

// One writer under test: its report name, the files it must create, and a call writing empty input
// into a folder path.
struct DataWriter {
    const char* Name;
    std::vector<std::string> Files; // what it writes into the folder
    // Writes into folder (with its trailing "/") as the program does.
    std::function<bool(const std::string& folder, std::string* error)> Write;
};

// gtest prints a parameter with this, so failures name the writer.
void PrintTo(const DataWriter& w, std::ostream* os)
{
    *os << w.Name;
}

// Three fixed names plus a payment and balance file for each of twelve months, 27 in all.
std::vector<std::string> ScheduleNames()
{
    std::vector<std::string> n { "year01.txt", "year02.txt", "cname.txt" };
    for (int m = 1; m <= 12; ++m) {
        n.push_back(datafiles::SchedulePmtFileName(m));
        n.push_back(datafiles::ScheduleBalFileName(m));
    }
    return n;
}

std::vector<DataWriter> Writers()
{
    return {
        { "SummaryFiles", { "info.sum", "cname.sum", "apr.sum", "bal.sum", "pmt.sum", "min.sum", "int.sum" },
            [](const std::string& f, std::string* e) { return WriteSummaryFiles(f, SummaryInput {}, e); } },
        { "ScheduleFiles", ScheduleNames(),
            [](const std::string& f, std::string* e) { return WriteScheduleFiles(f, ScheduleInput {}, e); } },
        // The analysis screen prepares the folder, then writes the file.
        { "AnalysisFile", { kAnalysisFileName },
            [](const std::string& f, std::string* e) {
                *e = PrepareDataFolder(f);
                // The && skips the write when PrepareDataFolder returned an error, which stays in
                // *e.
                return e->empty() && WriteAnalysisFile(f + kAnalysisFileName, TAnalysisTexts {}, e);
            } },
        { "CalcMgrFile", { CalcMgrFileName },
            [](const std::string& f, std::string* e) { return WriteCalcMgrFile(CalcSheet {}, f, e); } },
    };
}

std::string Content(const fs::path& p)
{
    const kmtest::Bytes b = kmtest::ReadBytes(p.string());
    return std::string(b.begin(), b.end());
}

// lstat reports a link itself, not its target; on failure the zeroed stat gives 0.
mode_t ModeOf(const fs::path& p)
{
    struct stat st { };
    ::lstat(p.c_str(), &st);
    return st.st_mode & 07777;
}

/// Sets the umask for one test and restores it.
class Umask {
public:
    // umask returns the mask it replaces, which the destructor puts back for later tests.
    explicit Umask(mode_t mask)
        : m_old(::umask(mask))
    {
    }
    ~Umask() { ::umask(m_old); }

private:
    mode_t m_old;
};

class DataFolderWriters : public ::testing::TestWithParam<DataWriter> {
protected:
    // Each writer gets its own root; the data folder is left for the writer to make.
    TempFolder Root { std::string("datafolder-") + GetParam().Name };
    fs::path Data = Root.Path / "korvidat";
    std::string Folder() const { return Data.string() + "/"; }
};

// Mask 0 would leave everything open and 0277 unwritable, so only a writer that sets 0700 and 0600
// itself passes both rounds. The folder is then opened to all, and the next write must close it.
TEST_P(DataFolderWriters, FolderAndFilesArePrivateWhateverTheUmask)
{
    for (const mode_t mask : { mode_t(0), mode_t(0277) }) {
        Umask umask(mask);
        fs::remove_all(Data);
        std::string error;
        ASSERT_TRUE(GetParam().Write(Folder(), &error)) << error;
        EXPECT_EQ(ModeOf(Data), mode_t(0700)) << "umask " << mask;
        for (const std::string& f : GetParam().Files)
            EXPECT_EQ(ModeOf(Data / f), mode_t(0600)) << f << ", umask " << mask;
    }

    // A folder left open by an older run is made private again.
    fs::permissions(Data, fs::perms::all);
    std::string error;
    ASSERT_TRUE(GetParam().Write(Folder(), &error)) << error;
    EXPECT_EQ(ModeOf(Data), mode_t(0700));
}

// Each file name starts as a link to a "secret" file; afterwards targets are unchanged and names
// are plain files. The dangling link is not a writer's name, so it stays and its target must not
// appear. symlink_status makes a link left by ClearDataFolder count.
TEST_P(DataFolderWriters, PlantedLinksAreReplacedNotWrittenThrough)
{
    fs::create_directory(Data);
    for (const std::string& f : GetParam().Files) {
        kmtest::WriteBytes((Root.Path / ("victim-" + f)).string(), { 's', 'e', 'c', 'r', 'e', 't' });
        fs::create_symlink(Root.Path / ("victim-" + f), Data / f);
    }
    fs::create_symlink(Root.Path / "victim-new", Data / "dangling"); // not one of ours: stays

    std::string error;
    ASSERT_TRUE(GetParam().Write(Folder(), &error)) << error;
    for (const std::string& f : GetParam().Files) {
        EXPECT_EQ(Content(Root.Path / ("victim-" + f)), "secret") << f;
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(Data / f))) << f;
    }
    EXPECT_FALSE(fs::exists(Root.Path / "victim-new"));

    ClearDataFolder(Folder());
    for (const std::string& f : GetParam().Files)
        EXPECT_FALSE(fs::exists(fs::symlink_status(Data / f))) << f;
}

// The data folder is a link; the writer must refuse, name the folder, and leave the target empty.
TEST_P(DataFolderWriters, LinkedFolderIsRefused)
{
    fs::create_directory(Root.Path / "elsewhere");
    fs::create_directory_symlink(Root.Path / "elsewhere", Data);
    std::string error;
    EXPECT_FALSE(GetParam().Write(Folder(), &error));
    EXPECT_NE(error.find("The data folder " + Data.string() + " is a symbolic link"), std::string::npos)
        << error;
    EXPECT_TRUE(fs::is_empty(Root.Path / "elsewhere"));
}

// chown needs root. A folder of another uid is refused and left with its 0777 mode and its file,
// which ClearDataFolder must not delete.
TEST_P(DataFolderWriters, FolderOfAnotherUserIsRefused)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give a folder to another user";
    fs::create_directory(Data);
    ::chmod(Data.c_str(), 0777);
    ASSERT_EQ(::chown(Data.c_str(), 65534, 65534), 0);
    std::string error;
    EXPECT_FALSE(GetParam().Write(Folder(), &error));
    EXPECT_NE(error.find("The data folder " + Data.string() + " belongs to another user"), std::string::npos)
        << error;
    EXPECT_TRUE(fs::is_empty(Data));
    EXPECT_EQ(ModeOf(Data), mode_t(0777)) << "another user's folder is left as it is";

    kmtest::WriteBytes((Data / "theirs.txt").string(), { 'x' });
    ClearDataFolder(Folder());
    EXPECT_TRUE(fs::exists(Data / "theirs.txt")) << "another user's folder is not ours to empty";
}

// rfind at 0 checks that the error starts with the folder message, and no file name appears in it.
TEST_P(DataFolderWriters, FolderThatCannotBeMadeIsNamedAsTheCause)
{
    // The program folder is a file here, as good as read-only for the folder.
    fs::path program = Root.Path / "program";
    kmtest::WriteBytes(program.string(), { 'x' });
    const fs::path data = program / "korvidat";
    std::string error;
    EXPECT_FALSE(GetParam().Write(data.string() + "/", &error));
    EXPECT_EQ(error.rfind("The data folder " + data.string() + " cannot be created: ", 0), 0u) << error;
    for (const std::string& f : GetParam().Files)
        EXPECT_EQ(error.find(f), std::string::npos) << error;
}

// Test names end with each writer's Name.
INSTANTIATE_TEST_SUITE_P(DataFolder, DataFolderWriters, ::testing::ValuesIn(Writers()),
    [](const ::testing::TestParamInfo<DataWriter>& info) { return std::string(info.param.Name); });

} // namespace
