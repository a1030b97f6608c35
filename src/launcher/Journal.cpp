/*
 * Defines the "lanceva" logging category lcLanceva.
 */
#include "launcher/Journal.h"

Q_LOGGING_CATEGORY(lcLanceva, "lanceva")
