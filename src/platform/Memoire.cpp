#include "Memoire.h"

#include <malloc.h>

namespace platform {

bool reglerMemoire()
{
#if defined(__GLIBC__)
    // Both are set: setting either ends the library's own adjusting of them.
    const bool direct = mallopt(M_MMAP_THRESHOLD, int(kBlocDirect)) == 1;
    const bool retenue = mallopt(M_TRIM_THRESHOLD, int(kRetenue)) == 1;
    return direct && retenue;
#else
    return false;
#endif
}

} // namespace platform
