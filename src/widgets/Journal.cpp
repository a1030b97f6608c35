/*
 * Defines the logging category lcWidgets under the name ambrelo.widgets.
 */
#include "widgets/Journal.h"

Q_LOGGING_CATEGORY(lcWidgets, "ambrelo.widgets")
