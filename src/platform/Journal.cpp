/*
 * Defines the "ambrelo.platform" logging category behind lcPlatform.
 */
#include "platform/Journal.h"

Q_LOGGING_CATEGORY(lcPlatform, "ambrelo.platform")
