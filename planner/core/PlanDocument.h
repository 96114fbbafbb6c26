// Plan documents (.kwf): one 1340-byte plan record tagged "v20". Documents of
// the three older layouts (1304, 1334 and 1336 bytes) are converted when they
// are read and rewritten in the current layout.
#pragma once

#include "planner/core/PlanRecord.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace km {

constexpr std::size_t kPlanRecordSize1304 = 1304;
constexpr std::size_t kPlanRecordSize1334 = 1334;
constexpr std::size_t kPlanRecordSize1336 = 1336;

enum class PlanDocumentStatus {
    Loaded, // Record holds the document (converted when it was an older layout)
    NotPlanDocument, // wrong size, no "v20" tag, or a creditor count outside 0..30
    Failed, // the file could not be read, or a converted document not written back
};

struct PlanDocumentResult {
    PlanDocumentStatus Status = PlanDocumentStatus::Failed;
    TPlanRecord Record {}; // meaningful only when Loaded
    std::size_t StoredSize = 0; // size of the file as found (1340, or the older layout's size)
    std::string Error; // UTF-8 text for the user; empty when Loaded

    bool Loaded() const { return Status == PlanDocumentStatus::Loaded; }
    bool Converted() const { return Loaded() && StoredSize != kPlanRecordSize; }
};

/// Reads the document at path. An older layout is converted and the file
/// replaced by the 1340-byte record (atomically; when that write fails the
/// result is Failed and the old file is untouched). Never throws; nothing is
/// written for a file that is not a plan document.
PlanDocumentResult ReadPlanDocument(const std::string& path);

/// The record held in a document's bytes, converting the older layouts; no
/// value when the bytes are not a plan document. Touches no file.
std::optional<TPlanRecord> ParsePlanDocument(const std::uint8_t* data, std::size_t size);

/// Saves record as the document at path (exactly 1340 bytes), atomically,
/// with its leftover bytes zeroed (see ClearLeftoverBytes). Returns an empty
/// text on success, else the reason (UTF-8); the previous document is then as
/// it was. Never throws.
std::string WritePlanDocument(const std::string& path, const TPlanRecord& record);

} // namespace km
