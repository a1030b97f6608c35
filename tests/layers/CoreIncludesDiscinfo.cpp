// Must not compile: this file sees what the interface texts' library sees,
// and that library stands below the disc readers; the cleaner of outside
// text it shares with them lives in platform.
#include "discinfo/mMisc.h"
