#pragma once

namespace cli {

struct Command;

// final FILE.r04: the final series of the tab "Finale": shows the
// parameters and the grid, plans the final and deals the boats out, undoes
// the plan, or marks the fleet final as not sailed; saves the group.
Command finalCommand();

} // namespace cli
