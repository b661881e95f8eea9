// A board file that reaches the flow through an angle include; the library headers beside it are not
// layer includes.
#pragma once
#include <flow/screen_flow.h>
#include <nlohmann/json.hpp>
#include <vector>
