#include "model/Journal.h"

Q_LOGGING_CATEGORY(lcModel, "ambrelo.model")
