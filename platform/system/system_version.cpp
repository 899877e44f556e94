/*
 * The numbers are constants; nothing is asked of the running machine.
 */
#include "platform/system/system_version.h"

SystemVersion system_version() { return SystemVersion{2, 5, 0}; }
