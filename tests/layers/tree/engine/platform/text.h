// A file of the lowest layer that names its neighbour three ways, all of them its own layer.
#pragma once
#include <string>
#include "../platform/log.h"
#include "./log.h"
#include "log.h"
