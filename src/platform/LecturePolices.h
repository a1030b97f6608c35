#pragma once
// The desktop's font configuration (fontconfig's files and its cache of the
// installed fonts) is read when the first window asks for its first font:
// several milliseconds of the start, on the window's thread. Read on another
// thread from the program's first moment, while the application connects to
// the display, it is ready when the first window needs it. fontconfig may be
// started from two threads at once: both then use the one configuration kept.

#include <thread>

namespace platform {

class LecturePolicesEnAvance {
public:
    // Starts the reading (nothing when no thread can be had: the first font
    // reads the configuration then, as it always did).
    LecturePolicesEnAvance();
    // Waits for the reading.
    ~LecturePolicesEnAvance();
    LecturePolicesEnAvance(const LecturePolicesEnAvance &) = delete;
    LecturePolicesEnAvance &operator=(const LecturePolicesEnAvance &) = delete;

private:
    std::thread m_fil;
};

} // namespace platform
