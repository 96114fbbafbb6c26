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

/// The form of the export running now, or nullptr.
extern TfrmMvnWorkSheet* frmMvnWorkSheet;

} // namespace km::reports
