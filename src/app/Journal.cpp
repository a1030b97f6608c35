/*
 * Defines the logging category lcApp, under which the application's messages are filed.
 */
#include "app/Journal.h"

Q_LOGGING_CATEGORY(lcApp, "ambrelo.app")
