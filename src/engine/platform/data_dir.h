// Where the game keeps the player's files on this machine.
#pragma once

#include <string>

namespace engine {

// The player's data folder for app, created (with its parents) if missing:
//   $MOONSHIFT_DATA_HOME if set and not empty (used as it stands: tests and portable runs),
//   else $XDG_DATA_HOME/<app> when XDG_DATA_HOME is an absolute path,
//   else <home>/.local/share/<app>, home from $HOME or the user database.
// Returns "" (with a log line) when there is no usable folder or app is not a plain name.
std::string userDataDir(const std::string& app);

// The folder for files the game can always make again (rasterised pictures), created if missing:
//   $MOONSHIFT_CACHE_HOME if set and not empty, else $XDG_CACHE_HOME/<app> when absolute, else
//   <home>/.cache/<app>. Returns "" (with a log line) when there is none.
std::string userCacheDir(const std::string& app);

}  // namespace engine
