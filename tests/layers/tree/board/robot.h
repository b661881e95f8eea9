// A board file that reaches the flow through paths that only lead there once "." and ".." are resolved.
#pragma once
#include "engine/../flow/screen_flow.h"
#include "../flow/./screen_flow.h"
