#pragma once

#include "app/frame/page.h"

#include <memory>
#include <vector>

namespace app {

struct Context;

// Every tab of the work form, made in the order they depend on each other.
std::vector<std::unique_ptr<Page>> createPages(Context& context);

} // namespace app
