// A board file that reaches the flow through paths that only lead there once "." and ".." are resolved.
#pragma once
#include "../flow/./screen_flow.h"
#include "engine/../flow/screen_flow.h"
