#pragma once

namespace cli {

struct Command;

// score FILE.r04 --class N: scores one class as the scoring tab's Start
// would and saves the group.
Command scoreCommand();

// example DIR: writes the example regatta.
Command exampleCommand();

} // namespace cli
