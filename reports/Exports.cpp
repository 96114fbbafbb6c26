// Placeholder bodies until the report forms exist.
#include "reports/korvirps.h"

void PmtBalReport(bool) { }
void SummaryReport() { }
void DebtAnalysisReport() { }
void CalcManagerReport(int) { }
void PrintMvnWorkSheet() { }
void PrintScreenReport(const QString&, const QImage&) { }
