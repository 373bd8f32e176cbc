#pragma once

// The name of the configuration file that setup writes and the game reads,
// in the working directory of both.
constexpr const char* configFileName = "config.cfg";
