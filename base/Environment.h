#pragma once

// True when the environment variable `name` is set and not empty: how the
// game's switches for tests and measurements are turned on.
bool environmentFlag(const char* name);
