/*
 * Defines the logging category of the records code, "ambrelo.records".
 */
#include "records/Journal.h"

Q_LOGGING_CATEGORY(lcRecords, "ambrelo.records")
