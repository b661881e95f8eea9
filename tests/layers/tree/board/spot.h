// A board file that uses its rules, as it may, and the flow above it, as it may not.
#pragma once
#include "board/rules/move.h"
#include "flow/screen_flow.h"
