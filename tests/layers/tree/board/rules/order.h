// A rules file that reaches up into the board's scene layer, which shares its first folder.
#pragma once
#include "board/spot.h"
