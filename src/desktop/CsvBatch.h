#pragma once

#include "BatchOutput.h"

namespace tbx::desktop {

// `--csv GAME OUT`: the game's players written as CSV, or as a workbook when OUT ends
// in ".xlsx"; the game file is only read.
int runPlayersCsv(const BatchRequest& request);
// `--import-csv CSV GAME`: the players of the CSV file added after the game's last
// player and the game saved, in one transaction: the file holds the old game or the
// whole new one. Any refused row is printed as "CSV:LINE: reason" and nothing changes.
int runImportCsv(const BatchRequest& request);

} // namespace tbx::desktop
