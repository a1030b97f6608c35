/*
 * Defines the logging category that the editors write their warnings under.
 */
#include "editors/Journal.h"

Q_LOGGING_CATEGORY(lcEditors, "ambrelo.editors")
