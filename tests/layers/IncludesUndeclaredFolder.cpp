// Must not compile: this file's target sees no folder of its own and links the
// album dialog's library, which sees discinfo. A library does not hand what
// it sees on to those that link it, so discinfo stays out of reach here.
#include "discinfo/uFREEDB.h"
