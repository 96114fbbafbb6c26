/*
 * Checks how plan documents are opened and saved. ReadPlanDocument accepts the current 1340-byte
 * layout and the older sizes 1304, 1334 and 1336 when the creditor count is 0 to 30. It converts
 * an older document and rewrites it in place. It reports any other file as not a plan document and
 * leaves the file untouched. WritePlanDocument returns an empty string on success and an error
 * text otherwise. The tests check that a failed save or conversion keeps the old file and leaves
 * no temporary behind, that a save through a symbolic link keeps the link and the file mode, and
 * that bytes an earlier plan left in the record never reach the disk.
 */
#include "planner/core/PlanDocument.h"

#include "planner/core/AtomicFile.h"

#include "FileTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace km;
using kmtest::Bytes;
using kmtest::ReadBytes;
using kmtest::TempFolder;
using kmtest::WriteBytes;

namespace {

// One creditor of an older document, fed to OlderDocument and also used to build the record the
// conversion must produce.
struct OlderCreditor {
    std::string Name; // stored with its length (may be above 12)
    double Apr, Balance, Payment, MinPayment;
    std::uint8_t StoredType; // written by the 1336 layout only
};

// A document of an older layout; slots above count hold leftovers that must not be taken.
Bytes OlderDocument(std::size_t size, int count, const std::vector<OlderCreditor>& creditors)
{
    // The 1336 layout stores a four-byte count, and its names start at 16 and its numbers at 406;
    // the two shorter layouts use 14 and 404.
    const bool is1336 = size == 1336;
    // Each name slot is 13 bytes, a length byte and 12 characters, for 30 slots: 14 + 390 = 404
    // and 16 + 390 = 406, so the numbers follow the names directly.
    const std::size_t names = is1336 ? 16 : 14;
    const std::size_t apr = is1336 ? 406 : 404;
    // Filling with 0xEE rather than zero makes any byte the reader wrongly takes from an unwritten
    // position show up as a mismatch.
    Bytes b(size, 0xEE); // unread bytes hold noise
    b[0] = 7; // month
    b[1] = 3; // strategy
    // Pledge money is a six-byte real at 2 to 7, so the plan type lands at 8 and the count starts
    // at 9.
    DoubleToReal6(125.5, &b[2]);
    b[8] = 1; // plan type
    if (is1336) {
        // Stored low byte first, so -1 becomes four 0xFF bytes and -2^31 becomes 00 00 00 80,
        // which lets the refusal tests feed negative counts.
        const auto c = std::uint32_t(count);
        for (int k = 0; k < 4; ++k)
            b[9 + k] = std::uint8_t(c >> (8 * k));
    } else {
        // Only the low byte is kept, so these two layouts cannot express a negative count, and 255
        // is the largest they can hold.
        b[9] = std::uint8_t(count);
    }
    // Writes every entry of creditors whatever count says; with kOlderCreditors and count 3 the
    // fourth one, Leftover, lands in slot 4.
    for (std::size_t i = 0; i < creditors.size(); ++i) {
        const OlderCreditor& c = creditors[i];
        // The length byte holds the full length, 15 for the long name, while only 12 characters
        // are copied, so the reader must cap the length at 12.
        b[names + 13 * i] = std::uint8_t(c.Name.size());
        std::memcpy(&b[names + 13 * i + 1], c.Name.data(), std::min<std::size_t>(c.Name.size(), 12));
        // The fifth array is the payment ratio, payment over balance, set to 0 for a zero balance
        // so the Zero creditor divides by nothing; Visa gives 50 / 1000 = 0.05.
        const double values[]
            = { c.Apr, c.Balance, c.Payment, c.MinPayment, c.Balance > 0 ? c.Payment / c.Balance : 0 };
        for (int f = 0; f < 5; ++f)
            DoubleToReal6(values[f], &b[apr + 180 * f + 6 * i]);
        if (is1336)
            b[1306 + i] = c.StoredType;
    }
    return b;
}

// Three creditors lie within a count of 3 and the fourth lies above it. The shorter layouts store
// no type, so the expected types come from payment against minimum payment; for 1336 they come
// from StoredType.
const std::vector<OlderCreditor> kOlderCreditors = {
    { "Visa", 18.9, 1000, 50, 35, 2 },
    { "ABCDEFGHIJKLMNO", 7.25, 9000, 300, 300, 1 }, // length byte 15: the first 12 count
    { "Zero", 0, 0, 0, 0, 1 }, { "Leftover", 9, 999, 99, 35, 1 }, // above the count
};

// OlderDocument writes no year, so Year is what the conversion itself must supply for that size;
// Types are the expected types of slots 1 to 3.
struct OlderCase {
    std::size_t Size;
    std::int32_t Year;
    std::array<std::uint8_t, 3> Types;
};

class OlderLayout : public ::testing::TestWithParam<OlderCase> { };

// Converts the document and compares the result with a record built through the setters. It then
// checks that the file was rewritten in the current layout and that it reads back without a second
// conversion.
TEST_P(OlderLayout, IsConvertedAndRewrittenAsTheCurrentLayout)
{
    const OlderCase& c = GetParam();
    TempFolder folder("olderlayout");
    const std::string path = folder / "old.kwf";
    WriteBytes(path, OlderDocument(c.Size, 3, kOlderCreditors));

    const PlanDocumentResult result = ReadPlanDocument(path);
    ASSERT_TRUE(result.Loaded()) << result.Error;
    EXPECT_TRUE(result.Converted());
    EXPECT_EQ(result.StoredSize, c.Size);

    // Clearing first makes every slot above 3 and every field not set below the same blank the
    // converter starts from.
    TPlanRecord expected;
    ClearPlanRecord(expected);
    expected.SetStartMonth(7);
    expected.SetStartYear(c.Year);
    expected.SetPayoffStrategy(3);
    expected.SetPledgeMoney(125.5);
    expected.SetPlanType(1);
    expected.SetCreditorCount(3);
    for (int slot = 1; slot <= 3; ++slot) {
        const OlderCreditor& k = kOlderCreditors[std::size_t(slot - 1)];
        // Names are cut to 12 characters, so the 15-character name becomes ABCDEFGHIJKL.
        expected.SetCreditorName(slot, k.Name.substr(0, 12));
        expected.SetCreditorApr(slot, k.Apr);
        expected.SetCreditorBalance(slot, k.Balance);
        expected.SetCreditorPayment(slot, k.Payment);
        expected.SetCreditorMinPayment(slot, k.MinPayment);
        expected.SetCreditorPaymentRatio(slot, k.Balance > 0 ? k.Payment / k.Balance : 0);
        expected.SetCreditorType(slot, c.Types[std::size_t(slot - 1)]);
    }
    EXPECT_EQ(result.Record, expected);
    EXPECT_EQ(result.Record.CreditorName(2), "ABCDEFGHIJKL");

    // Written as every save writes: the blanks of the cleared slots are not kept.
    TPlanRecord saved = expected;
    ClearLeftoverBytes(saved);
    const Bytes onDisk = ReadBytes(path);
    // Compares the whole file byte for byte, so its size must also be the current record's size.
    EXPECT_EQ(onDisk, Bytes(saved.Bytes.begin(), saved.Bytes.end()));
    EXPECT_EQ(folder.EntryCount(), 1u) << "no temporary file is left behind";

    // Opening the rewritten document again gives the same plan.
    const PlanDocumentResult again = ReadPlanDocument(path);
    ASSERT_TRUE(again.Loaded());
    // The rewritten file already has the current layout, so reading it converts nothing.
    EXPECT_FALSE(again.Converted());
    EXPECT_EQ(again.Record, saved);
}

// 1304/1334: a slot whose payment equals its minimum payment was a loan.
INSTANTIATE_TEST_SUITE_P(PlanDocument, OlderLayout,
    ::testing::Values(OlderCase { 1304, 0, { 1, 2, 2 } }, OlderCase { 1334, 0, { 1, 2, 2 } },
        OlderCase { 1336, 1999, { 2, 1, 1 } }),
    [](const auto& info) { return "Size" + std::to_string(info.param.Size); });

// A current-layout record with two creditors and one stray byte in the name of slot 6, which lies
// beyond the count; reading must keep that byte, but saving must not write it.
TPlanRecord SampleRecord()
{
    TPlanRecord r;
    ClearPlanRecord(r);
    r.SetStartMonth(2);
    r.SetStartYear(2005);
    r.SetCreditorCount(2);
    r.SetCreditorName(1, "Visa");
    r.SetCreditorBalance(1, 1234.56);
    r.SetCreditorName(2, "Car");
    r.SetCreditorType(2, 2);
    r.Bytes[TPlanRecord::kNames + 13 * 5 + 7] = 0x99; // meaningless bytes are kept as they are
    return r;
}

// Reading a current document must not write to it: the modification time taken before the read is
// compared after it, and the stray byte of slot 6 comes back too.
TEST(PlanDocument, CurrentLayoutLoadsByteForByteWithoutRewriting)
{
    TempFolder folder("current");
    const std::string path = folder / "plan.KWF";
    const TPlanRecord record = SampleRecord(); // as an older save left it, leftovers and all
    WriteBytes(path, Bytes(record.Bytes.begin(), record.Bytes.end()));
    const auto written = fs::last_write_time(path);

    const PlanDocumentResult result = ReadPlanDocument(path);
    ASSERT_TRUE(result.Loaded()) << result.Error;
    EXPECT_FALSE(result.Converted());
    EXPECT_EQ(result.Record, record);
    EXPECT_EQ(fs::last_write_time(path), written);
}

struct RefusedCase {
    const char* Name;
    Bytes Content;
};

// A current record whose count and version tag can be set to values the reader must refuse; the
// count is stored as given, even when it is negative or above 30.
Bytes Current(std::int32_t count, const char* tag = "v20")
{
    TPlanRecord r = SampleRecord();
    r.SetCreditorCount(count);
    std::memcpy(&r.Bytes[TPlanRecord::kVersionTag], tag, 3);
    return Bytes(r.Bytes.begin(), r.Bytes.end());
}

// Truncates or zero-pads a valid record, so only its size makes it invalid; for example, 1339
// drops the type byte of slot 30.
Bytes Sized(std::size_t size)
{
    Bytes b = Current(1);
    b.resize(size, 0);
    return b;
}

TEST(PlanDocument, AnythingElseIsRefusedAndLeftUntouched)
{
    // Covers sizes one byte off the current record, a size between layouts, wrong tags, and counts
    // outside 0 to 30 in each layout; 1304 with 31 and 1334 with 255 show that the one-byte count
    // is range-checked too.
    const std::vector<RefusedCase> cases = {
        { "empty", {} },
        { "one byte short", Sized(1339) },
        { "one byte long", Sized(1341) },
        { "size between layouts", Sized(1305) },
        { "tag in capitals", Current(1, "V20") },
        { "older tag", Current(1, "v10") },
        { "count 31", Current(31) },
        { "count -1", Current(-1) },
        { "count -100", Current(-100) },
        { "count -2^31", Current(-2147483647 - 1) },
        { "count 2^31 - 1", Current(2147483647) },
        { "1304 with count 31", OlderDocument(1304, 31, kOlderCreditors) },
        { "1334 with count 255", OlderDocument(1334, 255, kOlderCreditors) },
        { "1336 with count -1", OlderDocument(1336, -1, kOlderCreditors) },
        { "1336 with count -100", OlderDocument(1336, -100, kOlderCreditors) },
        { "1336 with count -2^31", OlderDocument(1336, -2147483647 - 1, kOlderCreditors) },
        { "1336 with count 31", OlderDocument(1336, 31, kOlderCreditors) },
    };
    TempFolder folder("refused");
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The same path is overwritten for each case, so EntryCount stays 1 only if the reader
        // creates nothing beside it.
        const std::string path = folder / "file.kwf";
        WriteBytes(path, c.Content);
        const PlanDocumentResult result = ReadPlanDocument(path);
        EXPECT_EQ(result.Status, PlanDocumentStatus::NotPlanDocument);
        // The error text must name the file.
        EXPECT_NE(result.Error.find("file.kwf"), std::string::npos) << result.Error;
        EXPECT_EQ(ReadBytes(path), c.Content);
        EXPECT_EQ(folder.EntryCount(), 1u);
        // The same checks apply to bytes in memory: ParsePlanDocument gives a false result for
        // each of these cases.
        EXPECT_FALSE(ParsePlanDocument(c.Content.data(), c.Content.size()));
    }
}

TEST(PlanDocument, BoundaryCountsAreAccepted)
{
    // 0 and 30 are the ends of the accepted range, next to the refused -1 and 31.
    for (std::int32_t count : { 0, 30 }) {
        const Bytes b = Current(count);
        const auto record = ParsePlanDocument(b.data(), b.size());
        ASSERT_TRUE(record) << count;
        EXPECT_EQ(record->CreditorCount(), count);
    }
    // An older layout with count 30 is accepted even though only four creditors were written and
    // the other slots hold 0xEE noise.
    const Bytes old = OlderDocument(1304, 30, kOlderCreditors);
    ASSERT_TRUE(ParsePlanDocument(old.data(), old.size()));
}

TEST(PlanDocument, MissingFileOrFolderFails)
{
    TempFolder folder("missing");
    PlanDocumentResult result = ReadPlanDocument(folder / "none.kwf");
    EXPECT_EQ(result.Status, PlanDocumentStatus::Failed);
    EXPECT_FALSE(result.Error.empty());

    // A folder exists but is no plan document, so it is reported as NotPlanDocument rather than
    // Failed.
    result = ReadPlanDocument(folder.Path.string());
    EXPECT_EQ(result.Status, PlanDocumentStatus::NotPlanDocument);
}

TEST(PlanDocument, FailedConversionLeavesTheOlderDocumentIntact)
{
    TempFolder folder("failconvert");
    const std::string path = folder / "old.kwf";
    const Bytes original = OlderDocument(1304, 2, kOlderCreditors);
    WriteBytes(path, original);

    PlanDocumentResult result;
    {
        // The limit holds only until the closing brace, so the checks below run without it.
        kmtest::FileSizeLimit limit(1000); // the 1340-byte record cannot be written
        result = ReadPlanDocument(path);
    }
    EXPECT_EQ(result.Status, PlanDocumentStatus::Failed);
    EXPECT_NE(result.Error.find("old.kwf"), std::string::npos) << result.Error;
    EXPECT_EQ(ReadBytes(path), original);
    EXPECT_EQ(folder.EntryCount(), 1u) << "no temporary file is left behind";
}

// A failed save keeps the old file. A save through a symbolic link writes the link's target and
// keeps both the link and the 0640 mode. A save into a missing folder, or onto a folder itself,
// fails.
TEST(PlanDocument, SaveReplacesTheDocumentOrLeavesItAsItWas)
{
    TempFolder folder("save");
    const std::string path = folder / "plan.KWF";
    TPlanRecord first = SampleRecord();
    ClearLeftoverBytes(first); // what a save writes of it
    // An empty error text means the save succeeded.
    ASSERT_EQ(WritePlanDocument(path, first), "");
    ::chmod(path.c_str(), 0640);
    const std::string link = folder / "link.KWF";
    // The link lives in the same folder, so from here on EntryCount is 2.
    fs::create_symlink(path, link);

    TPlanRecord second = first;
    second.SetCreditorCount(1);
    ClearLeftoverBytes(second);
    {
        kmtest::FileSizeLimit limit(1000);
        EXPECT_NE(WritePlanDocument(path, second), "");
    }
    EXPECT_EQ(ReadBytes(path), Bytes(first.Bytes.begin(), first.Bytes.end()));
    // Two entries means only the document and the link exist: the failed save left no temporary.
    EXPECT_EQ(folder.EntryCount(), 2u);

    // Saving through the link replaces the document and keeps link and permissions.
    ASSERT_EQ(WritePlanDocument(link, second), "");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadBytes(path), Bytes(second.Bytes.begin(), second.Bytes.end()));
    // 0640 is owner read and write plus group read; the replaced document keeps the mode the old
    // file had.
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    EXPECT_NE(WritePlanDocument(folder / "no/such/folder/plan.KWF", first), "");
    EXPECT_NE(WritePlanDocument(folder.Path.string(), first), "") << "a folder is not overwritten";
}

struct Card {
    std::string Name;
    double Balance;
    std::uint8_t Type;
};

// Fills slots 1 to cards.size() of the plan's one-based arrays and sets the count; slots above are
// left as they were. Each card needs a nonzero balance for the ratio.
void PutCreditors(TPlan& plan, const std::vector<Card>& cards)
{
    plan.CreditorCount = int(cards.size());
    for (int i = 1; i <= plan.CreditorCount; ++i) {
        const Card& c = cards[std::size_t(i - 1)];
        plan.CreditorNames[i] = c.Name;
        plan.CreditorApr[i] = 18.9;
        plan.CreditorBalance[i] = c.Balance;
        plan.CreditorPayment[i] = 50;
        plan.CreditorMinPayment[i] = 35;
        plan.CreditorPaymentRatio[i] = 50 / c.Balance;
        plan.CreditorType[i] = c.Type;
    }
}

// True when text occurs anywhere in bytes as a run of raw bytes.
bool Holds(const Bytes& bytes, const std::string& text)
{
    return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
}

// Earlier is packed into a plan's record, then Later is packed into the same record after the
// arrays are cleared; the first entry of Gone must still be in the record in memory.
struct LeftoverCase {
    const char* Name;
    std::vector<Card> Earlier; // saved (or opened) first
    std::vector<Card> Later; // the plan saved next, in the same record
    std::vector<std::string> Gone; // what of Earlier's names must not be in Later's file
};

class SavedLeftovers : public ::testing::TestWithParam<LeftoverCase> { };

TEST_P(SavedLeftovers, AreNotWritten)
{
    const LeftoverCase& c = GetParam();
    TPlan plan;
    PutCreditors(plan, c.Earlier);
    plan.PackPlanRecord();
    plan.ClearCreditorArrays(); // as New, and every rebuild from the table, do
    PutCreditors(plan, c.Later);
    plan.PackPlanRecord();
    const TPlanRecord& record = plan.PlanRecord;
    // Proves the case really leaves earlier bytes in memory; without this, the check on the file
    // below would show nothing.
    ASSERT_TRUE(Holds(Bytes(record.Bytes.begin(), record.Bytes.end()), c.Gone.front()))
        << "the record in memory still holds the earlier plan's bytes";

    TempFolder folder("leftovers");
    const std::string path = folder / "plan.KWF";
    ASSERT_EQ(WritePlanDocument(path, record), "");
    const Bytes onDisk = ReadBytes(path);
    ASSERT_EQ(onDisk.size(), kPlanRecordSize);
    for (const std::string& name : c.Gone)
        EXPECT_FALSE(Holds(onDisk, name)) << name;

    // The header and every field of a slot in use as packed; zeros elsewhere.
    Bytes expected(kPlanRecordSize, 0);
    // The bytes before kNames form the header and are kept whole.
    std::copy_n(record.Bytes.begin(), TPlanRecord::kNames, expected.begin());
    for (int slot = 1; slot <= int(c.Later.size()); ++slot) {
        const std::size_t i = TPlanRecord::SlotIndex(slot);
        const std::size_t name = TPlanRecord::kNames + 13 * i;
        // Only the length byte and the name's own characters are kept. BigLoans keeps 1 + 8 bytes;
        // the 4 bytes after it still read Loan from Student Loan in memory and must be zero on
        // disk.
        std::copy_n(&record.Bytes[name], 1 + c.Later[i].Name.size(), &expected[name]);
        for (const std::size_t field : { TPlanRecord::kApr, TPlanRecord::kBalance, TPlanRecord::kPayment,
                 TPlanRecord::kMinPayment, TPlanRecord::kPaymentRatio })
            std::copy_n(&record.Bytes[field + 6 * i], 6, &expected[field + 6 * i]);
        // Each slot has one type byte, at kType plus its index.
        expected[TPlanRecord::kType + i] = record.Bytes[TPlanRecord::kType + i];
    }
    EXPECT_EQ(onDisk, expected);

    // Reading back and unpacking must give Later's creditors, so zeroing the leftovers lost
    // nothing in use.
    const PlanDocumentResult back = ReadPlanDocument(path);
    ASSERT_TRUE(back.Loaded());
    TPlan reopened;
    reopened.PlanRecord = back.Record;
    reopened.UnpackPlanRecord();
    ASSERT_EQ(reopened.CreditorCount, int(c.Later.size()));
    for (int slot = 1; slot <= reopened.CreditorCount; ++slot) {
        EXPECT_EQ(reopened.CreditorNames[slot], c.Later[std::size_t(slot - 1)].Name);
        EXPECT_EQ(reopened.CreditorBalance[slot], c.Later[std::size_t(slot - 1)].Balance);
        EXPECT_EQ(reopened.CreditorType[slot], c.Later[std::size_t(slot - 1)].Type);
    }
}

// NewPlanAfterALongerOne leaves five whole slots above the count and the name tail BigLoansLoan;
// LastCreditorDeleted leaves one slot above the count.
INSTANTIATE_TEST_SUITE_P(PlanDocument, SavedLeftovers,
    ::testing::Values(
        LeftoverCase { "NewPlanAfterALongerOne",
            { { "Student Loan", 9000, 2 }, { "Home Depot W", 800, 1 }, { "Credit Union", 2500, 1 },
                { "WWWWWWWWWWWW", 100, 1 }, { "PayPal Cred", 450, 1 }, { "MasterCard 2", 3100, 1 } },
            { { "BigLoans", 20000, 2 } },
            { "Home Depot W", "Credit Union", "WWWWWWWWWWWW", "PayPal Cred", "MasterCard 2", "Student Loan",
                "BigLoansLoan" } },
        LeftoverCase { "LastCreditorDeleted",
            { { "Visa", 1000, 1 }, { "Car Loan", 9000, 2 }, { "Secret Card", 700, 1 } },
            { { "Visa", 1000, 1 }, { "Car Loan", 9000, 2 } }, { "Secret Card" } }),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace

namespace {

// Root may write any file, so as root the check runs as the unprivileged
// user "nobody"; the saved user id lets the guard take root back.
class UnprivilegedWhileAlive {
public:
    // Does nothing unless running as root. It looks up nobody and falls back to id 65534 if that
    // user is missing. The group is changed before the user, since changing it needs root. The
    // saved ids stay 0.
    UnprivilegedWhileAlive()
    {
        if (::geteuid() != 0)
            return;
        const passwd* nobody = ::getpwnam("nobody");
        const uid_t uid = nobody ? nobody->pw_uid : 65534;
        const gid_t gid = nobody ? nobody->pw_gid : 65534;
        Dropped = ::setresgid(gid, gid, 0) == 0 && ::setresuid(uid, uid, 0) == 0;
    }
    // Takes the user id back first, which restores the privilege needed to reset the group.
    ~UnprivilegedWhileAlive()
    {
        if (Dropped && (::setresuid(0, 0, 0) != 0 || ::setresgid(0, 0, 0) != 0))
            std::abort(); // never carry on as the wrong user
    }
    // True when the check runs unprivileged, either because the drop worked or because the process
    // was never root.
    bool Ok() const { return Dropped || ::geteuid() != 0; }

private:
    bool Dropped = false;
};

// The document has an older layout and is made read-only, so opening it needs a rewrite that must
// be refused. The folder itself is open to everyone, so only the document's own mode can stop the
// save.
TEST(PlanDocument, ReadOnlyDocumentIsNotReplaced)
{
    TempFolder folder("readonly");
    ::chmod(folder.Path.c_str(), 0777); // whoever runs the check may create files here
    const std::string path = folder / "old.kwf";
    const Bytes original = OlderDocument(1336, 1, kOlderCreditors);
    WriteBytes(path, original);
    ::chmod(path.c_str(), 0444);
    {
        // The guard ends at the closing brace, so the checks after it run as the original user
        // again.
        const UnprivilegedWhileAlive guard;
        ASSERT_TRUE(guard.Ok()) << "cannot leave root";
        // As the current user, the folder allows creating files, so the refusals below come from
        // the document's mode alone.
        ASSERT_EQ(::access(folder.Path.c_str(), W_OK | X_OK), 0);
        // The 1336 document must be converted on opening, and because its rewrite is refused,
        // opening fails.
        EXPECT_EQ(ReadPlanDocument(path).Status, PlanDocumentStatus::Failed);
        // Refused for the document itself, although a new file could take its place.
        EXPECT_EQ(WritePlanDocument(path, SampleRecord()), "Cannot write " + path + ": Permission denied");
    }
    EXPECT_EQ(ReadBytes(path), original);
    EXPECT_EQ(folder.EntryCount(), 1u);
}

} // namespace

namespace {

/// The id of a process that has ended.
pid_t EndedProcess()
{
    // The child exits at once, and waiting for it reaps it, so its id names a process that has
    // ended.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST(PlanDocument, SaveRemovesTemporariesOfKilledSaves)
{
    TempFolder folder("orphans");
    const std::string dead = std::to_string(EndedProcess());
    const struct {
        std::string Name;
        bool Removed;
    } cases[] = {
        { ".plan.kwf." + dead + ".3.tmp", true },
        { ".other.kwf." + dead + ".0.tmp", true }, // another plan's save into this folder
        { ".plan.kwf.1.4.tmp", false }, // its process still runs
        { ".plan.kwf." + std::to_string(::getpid()) + ".7.tmp", false }, // our own
        { ".notes.txt." + dead + ".1.tmp", false }, // not a plan's
        { "plan.kwf." + dead + ".1.tmp", false }, // not a temporary name
        { ".plan.kwf.x" + dead + ".1.tmp", false },
    };
    for (const auto& c : cases)
        WriteBytes(folder / c.Name, Bytes(3, 1));

    // The save into the folder is what triggers the cleanup there.
    ASSERT_EQ(WritePlanDocument(folder / "plan.kwf", SampleRecord()), "");
    for (const auto& c : cases)
        EXPECT_EQ(fs::exists(folder / c.Name), !c.Removed) << c.Name;
    EXPECT_TRUE(fs::exists(folder / "plan.kwf"));
}

// Runs in a child process, because SIGXFSZ at its default action ends a process that writes past
// its file-size limit.
TEST(PlanDocument, FileSizeLimitFailsTheSaveInsteadOfEndingTheProgram)
{
    TempFolder folder("fsize");
    const std::string path = folder / "plan.kwf";
    const pid_t child = ::fork();
    if (child == 0) {
        // Restores the default action, so only LetWritesFailPastFileSizeLimit can keep the child
        // alive.
        std::signal(SIGXFSZ, SIG_DFL); // as a fresh process has it
        LetWritesFailPastFileSizeLimit();
        rlimit limit { 1024, 1024 }; // ulimit -f 1
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // The 1340-byte record passes the 1024-byte limit, so the write gets EFBIG and the save's
        // error text must carry its message.
        const std::string error = WritePlanDocument(path, SampleRecord());
        ::_exit(error.find(std::strerror(EFBIG)) != std::string::npos ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A signal means the child was killed, for example by SIGXFSZ, instead of getting an error
    // back.
    ASSERT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the save did not report the file-size limit";
    // After the failed save, neither the document nor a temporary may remain.
    EXPECT_EQ(folder.EntryCount(), 0u) << "no temporary file is left behind";
}

} // namespace
