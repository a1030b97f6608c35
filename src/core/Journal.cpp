/*
 * Defines the logging category lcCore, named "ambrelo.core", for core warnings.
 */
#include "core/Journal.h"

Q_LOGGING_CATEGORY(lcCore, "ambrelo.core")
