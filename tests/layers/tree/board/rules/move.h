// A rules file that includes only the layer below it.
#pragma once
#include "engine/platform/log.h"
