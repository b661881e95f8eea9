// A file of the same layer that uses only the standard library and the rules.
#pragma once
#include <chrono>
#include "board/rules/move.h"
