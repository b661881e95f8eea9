// The shared test helpers (scratch folders, file reads and writes, environment variables), by the
// names the platform tests use.
#pragma once

#include "../support/test_files.h"

namespace platform_test {
using test_support::readFile;
using test_support::ScopedEnv;
using test_support::TempFolder;
using test_support::writeFile;
}  // namespace platform_test
