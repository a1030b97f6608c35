/*
 * Defines the logging category of the tools code, "ambrelo.tools".
 */
#include "tools/Journal.h"

Q_LOGGING_CATEGORY(lcTools, "ambrelo.tools")
