// A rules file that reaches up into the board's scene layer, which shares its first folder, once by
// name and once by a path that climbs out of the rules.
#pragma once
#include "board/rules/../spot.h"
#include "board/spot.h"
