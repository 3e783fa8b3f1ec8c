#pragma once

namespace cli {

struct Command;

// export-xrr FILE.r04 ZIEL.xml [--class N,N]: the results in the exchange
// format of World Sailing.
Command exportXrrCommand();
// import-xrr QUELLE.xml ZIEL.r04 [--compare]: a results file of that format
// as a new group, optionally scored and compared with its published figures.
Command importXrrCommand();

} // namespace cli
