// Any bytes read as a plan document give a plan of 0..30 creditors or a
// refusal; the plan can then be unpacked, sorted and packed again.
#include "planner/core/PlanDocument.h"
#include "planner/core/Strategies.h"

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::optional<km::TPlanRecord> record = km::ParsePlanDocument(data, size);
    if (!record)
        return 0;
    const std::int32_t count = record->CreditorCount();
    if (count < 0 || count > km::kMaxCreditors || !record->HasVersionTag())
        std::abort();
    if (size == km::kPlanRecordSize && std::memcmp(record->Bytes.data(), data, size) != 0)
        std::abort();

    km::TPlan plan;
    plan.PlanRecord = *record;
    plan.UnpackPlanRecord();
    if (plan.CreditorCount != count)
        std::abort();
    km::SortByStrategy(plan.PlanRecord, record->PayoffStrategy());
    if (plan.PlanRecord.CreditorCount() != count)
        std::abort();
    // Every stored value fits a Real6 again, so packing never overflows.
    plan.PackPlanRecord();
    return 0;
}
