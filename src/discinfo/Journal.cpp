/*
 * Defines the logging category lcDiscinfo, named "ambrelo.discinfo".
 */
#include "discinfo/Journal.h"

Q_LOGGING_CATEGORY(lcDiscinfo, "ambrelo.discinfo")
