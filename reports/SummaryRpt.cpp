// Placeholder until this report lands.
#include "reports/korvirps.h"

void SummaryReport() { }
