// Placeholder until this report lands.
#include "reports/korvirps.h"

void PrintScreenReport(const QString&, const QImage&) { }
