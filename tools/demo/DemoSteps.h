// The steps of the headless demo walk, in order, and the walk itself.
#pragma once

#include <filesystem>

namespace vekora::demo {

// Walks the first `steps` steps (all when 0) against a fresh simulator and window, saving the
// pictures into `out`. Prints each step and picture; false after the first step that failed
// (named on stderr).
bool RunWalk(const std::filesystem::path& out, int steps = 0);

}  // namespace vekora::demo
