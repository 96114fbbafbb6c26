// The blank worksheet: one fixed page to plan a repayment by hand.
#pragma once

#include "reports/ReportForm.h"

namespace km::reports {

class TfrmMvnWorkSheet : public ReportForm {
public:
    TfrmMvnWorkSheet();
    /// The notice line of the sheet: the rights notice with a fixed range of years.
    static QString NoticeText();
};

} // namespace km::reports
