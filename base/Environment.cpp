/*
 * Reads a switch as on when its variable exists and is non-empty.
 */
#include "base/Environment.h"

#include <cstdlib>

bool environmentFlag(const char* name) {
    const char* setting = std::getenv(name);
    return setting != nullptr && *setting != '\0';
}
