#pragma once

namespace cli {

struct Command;

// kangaroo FILE.r04 --duration hh:mm: the start list of the kangaroo class.
Command kangarooCommand();

} // namespace cli
