/*
 * Defines the printing log category that the header declares.
 */
#include "printing/Journal.h"

Q_LOGGING_CATEGORY(lcPrinting, "ambrelo.printing")
