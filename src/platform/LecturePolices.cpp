#include "LecturePolices.h"

#include <system_error>

#include <fontconfig/fontconfig.h>

namespace platform {

LecturePolicesEnAvance::LecturePolicesEnAvance()
{
    try {
        m_fil = std::thread([] { FcInit(); });
    } catch (const std::system_error &) {
        // No thread: the configuration is read at the first font.
    }
}

LecturePolicesEnAvance::~LecturePolicesEnAvance()
{
    if (m_fil.joinable())
        m_fil.join();
}

} // namespace platform
