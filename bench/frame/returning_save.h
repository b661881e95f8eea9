// A returning player's save for the measured game: the intro was seen, so it opens on the star map.
#pragma once

#include <filesystem>

// Writes settings.sqlite in `folder` (made if missing); throws std::runtime_error when it cannot.
void writeReturningSave(const std::filesystem::path& folder);
