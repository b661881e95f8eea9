// A file of a layer that may use the standard library and the rules, and names a window library too.
#pragma once
#include <SDL.h>
#include <vector>
#include "board/rules/move.h"
