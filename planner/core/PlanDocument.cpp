/*
 * Turns a plan document's bytes into a TPlanRecord and saves records back to disk.
 * ReadPlanDocument checks the file's type and size, reads it whole, and hands the bytes to
 * ParsePlanDocument. ParsePlanDocument picks a layout by size alone: the current 1340-byte record
 * is copied and checked, and the older sizes go through Convert with an OlderLayout table of
 * offsets. A converted record is written straight back through WritePlanDocument, which zeroes
 * leftover bytes on a copy and replaces the file atomically. Failures reach the caller as user
 * text in the result, not as exceptions.
 */
#include "planner/core/PlanDocument.h"

#include "planner/core/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

namespace km {

namespace fs = std::filesystem;

namespace {

    // Where an older layout keeps its fields.
    struct OlderLayout {
        // Convert reads one byte at each offset, except at Count when CountIsInt32 and at Pledge,
        // whose six raw bytes are copied.
        std::size_t Strategy;
        std::size_t Pledge;
        std::size_t PlanType;
        std::size_t Count;
        bool CountIsInt32; // else one unsigned byte
        std::size_t Names;
        std::size_t Apr; // then balance, payment, minimum payment and ratio, 180 bytes apart
        bool HasTypes; // the types follow the ratios; else they are derived
        // Not read from the file: Convert stores this value as the start year of every document of
        // that layout.
        std::int32_t Year;
    };

    constexpr OlderLayout kLayout1304 { 1, 2, 8, 9, false, 14, 404, false, 0 };
    constexpr OlderLayout kLayout1336 { 1, 2, 8, 9, true, 16, 406, true, 1999 };

    // Little-endian, as TPlanRecord's own GetInt32; the caller must have four readable bytes at p.
    std::int32_t ReadInt32(const std::uint8_t* p)
    {
        return std::int32_t(std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16)
            | (std::uint32_t(p[3]) << 24));
    }

    std::optional<TPlanRecord> Convert(const std::uint8_t* data, const OlderLayout& layout)
    {
        // In the 1304 layout the count is a single byte (0..255); in the 1336 layout it is a
        // signed 32-bit value. Any count outside 0..kMaxCreditors, such as a byte of 31, rejects
        // the whole document.
        const std::int32_t count = layout.CountIsInt32 ? ReadInt32(data + layout.Count) : data[layout.Count];
        if (count < 0 || count > kMaxCreditors)
            return std::nullopt;

        TPlanRecord r;
        // Starting from a blank record gives the "v20" tag and zero for everything the older
        // layout lacks. Slots above the count keep blank names and zero amounts.
        ClearPlanRecord(r);
        r.SetStartMonth(data[0]);
        r.SetStartYear(layout.Year);
        r.SetPayoffStrategy(data[layout.Strategy]);
        // The pledge moves as its six raw Real6 bytes, so no rounding or overflow can happen here.
        std::memcpy(&r.Bytes[TPlanRecord::kPledgeMoney], data + layout.Pledge, 6);
        r.SetPlanType(data[layout.PlanType]);
        r.SetCreditorCount(count);

        constexpr std::size_t kArray = 6 * kMaxCreditors;
        constexpr std::size_t kFields[] = { TPlanRecord::kApr, TPlanRecord::kBalance, TPlanRecord::kPayment,
            TPlanRecord::kMinPayment, TPlanRecord::kPaymentRatio };
        for (int slot = 1; slot <= count; ++slot) {
            const std::size_t i = TPlanRecord::SlotIndex(slot);
            // Name slots are 13 bytes, a length byte then 12 characters, as in the current record.
            // In the 1304 layout, slot 3 starts at 14 + 13 * 2 = 40.
            const std::uint8_t* name = data + layout.Names + TPlanRecord::kNameSlotSize * i;
            r.SetCreditorName(slot,
                std::string_view(reinterpret_cast<const char*>(name + 1),
                    std::min<std::size_t>(name[0], kMaxCreditorName)));
            for (std::size_t f = 0; f < 5; ++f)
                std::memcpy(&r.Bytes[kFields[f] + 6 * i], data + layout.Apr + f * kArray + 6 * i, 6);
            if (layout.HasTypes)
                r.SetCreditorType(slot, data[layout.Apr + 5 * kArray + i]);
            else // loans were the entries whose payment is the minimum payment
                r.SetCreditorType(slot, r.CreditorPayment(slot) == r.CreditorMinPayment(slot) ? 2 : 1);
        }
        return r;
    }

    std::string FileName(const std::string& path)
    {
        return fs::path(path).filename().string();
    }

} // namespace

std::optional<TPlanRecord> ParsePlanDocument(const std::uint8_t* data, std::size_t size)
{
    switch (size) {
    case kPlanRecordSize: {
        TPlanRecord r;
        std::memcpy(r.Bytes.data(), data, kPlanRecordSize);
        // Only the tag and the count are checked; every other byte is taken as it is.
        if (!r.HasVersionTag() || r.CreditorCount() < 0 || r.CreditorCount() > kMaxCreditors)
            return std::nullopt;
        return r;
    }
    case kPlanRecordSize1304:
    case kPlanRecordSize1334: // its last 30 bytes carry nothing we read
        return Convert(data, kLayout1304);
    case kPlanRecordSize1336:
        return Convert(data, kLayout1336);
    default:
        return std::nullopt;
    }
}

static PlanDocumentResult ReadPlanDocumentUnguarded(const std::string& path)
{
    PlanDocumentResult result;
    // Sets NotPlanDocument and names only the file, not its full path, in the message.
    const auto notDocument = [&] {
        result.Status = PlanDocumentStatus::NotPlanDocument;
        result.Error = "The file " + FileName(path) + " is not a plan document.";
        return result;
    };

    std::error_code ec;
    const auto status = fs::status(path, ec);
    // fs::status reports a missing path as not_found without setting ec, so the fixed text covers
    // that case. Status stays at its default, Failed.
    if (ec || !fs::exists(status)) {
        result.Error = "Cannot open " + path + ": " + (ec ? ec.message() : "No such file or directory");
        return result;
    }
    if (!fs::is_regular_file(status))
        return notDocument();
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec) {
        result.Error = "Cannot open " + path + ": " + ec.message();
        return result;
    }
    result.StoredSize = std::size_t(size);
    // Checking the size first rejects a file of any other size without opening it.
    if (size != kPlanRecordSize && size != kPlanRecordSize1304 && size != kPlanRecordSize1334
        && size != kPlanRecordSize1336)
        return notDocument();

    // One spare byte: fread asks for size + 1, so a file that grew since file_size returns more
    // than size and is rejected below.
    std::vector<std::uint8_t> bytes(std::size_t(size) + 1);
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        result.Error = "Cannot open " + path + ": " + std::strerror(errno);
        return result;
    }
    const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
    const bool readError = std::ferror(file) != 0;
    // errno is taken before fclose, which may change it.
    const int err = errno;
    std::fclose(file);
    if (readError) {
        result.Error = "Cannot read " + path + ": " + std::strerror(err);
        return result;
    }
    if (got != size) // the file changed size while we looked at it
        return notDocument();

    const std::optional<TPlanRecord> record = ParsePlanDocument(bytes.data(), std::size_t(size));
    if (!record)
        return notDocument();

    // An older layout is replaced on disk before the result counts as Loaded. If the write fails,
    // Status stays Failed and WritePlanDocument's reason follows the message.
    if (size != kPlanRecordSize) {
        // From now on the document is in the current layout.
        const std::string error = WritePlanDocument(path, *record);
        if (!error.empty()) {
            result.Error = "The older plan document " + FileName(path)
                + " could not be converted; it is unchanged.\n" + error;
            return result;
        }
    }
    result.Status = PlanDocumentStatus::Loaded;
    result.Record = *record;
    return result;
}

PlanDocumentResult ReadPlanDocument(const std::string& path)
{
    // Catches exceptions from allocation, string building or std::filesystem; the result's Status
    // stays Failed.
    try {
        return ReadPlanDocumentUnguarded(path);
    } catch (const std::exception& e) {
        PlanDocumentResult result;
        result.Error = "Cannot read " + path + ": " + e.what();
        return result;
    }
}

std::string WritePlanDocument(const std::string& path, const TPlanRecord& record)
{
    try {
        // A record keeps what earlier plans and deleted creditors left in it;
        // none of that goes into a file the user may pass on.
        TPlanRecord saved = record;
        // Working on a copy leaves the caller's record, leftovers included, as it was.
        ClearLeftoverBytes(saved);
        return WriteFileAtomically(path, saved.Bytes.data(), saved.Bytes.size());
    } catch (const std::exception& e) {
        return "Cannot write " + path + ": " + e.what();
    }
}

} // namespace km
