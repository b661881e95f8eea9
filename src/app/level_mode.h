// The --level FILE mode: one level file played straight away on a plain sky, R restarts it.
#pragma once

#include "app/options.h"

namespace app {

// Opens the session, builds the level of options.level and runs it; returns the exit code.
// A bad level file throws board::LevelFormatError (naming file, field and fault), bad scene data
// engine::SceneDataError.
int runLevelMode(const Options& options);

}  // namespace app
