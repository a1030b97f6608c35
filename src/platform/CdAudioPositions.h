#pragma once
// A disc's track positions as the CD player service of the original design
// reported them, read from the kernel's table of contents: tracks numbered
// 1..n whatever the disc's first track number, starts in minute-second-frame
// form counted from the start of the disc (a first track at 0:02:00), and
// track lengths where the last track's length is one frame short of the
// lead-out (lead-out − start − 1), as that service gave it. Readers that add
// the frame back get the drive's lead-out exactly.
//
// Every call answers 0 or the errno of the failing request.

#include "platform/OpticalDevice.h"

namespace platform::optical {

class CdAudioPositions {
public:
    explicit CdAudioPositions(OpticalDevice &device) : m_device(device) {}

    // The number of tracks (last − first + 1 of the TOC header; 0 for none).
    int trackCount(int &count);
    // The start of track n (1-based).
    int trackPosition(int track, Msf &start);
    // The length of track n: up to the next track's start, and for the last
    // track up to one frame before the lead-out.
    int trackLength(int track, Msf &length);
    // The lead-out of the disc.
    int leadOut(Msf &address);

private:
    int header();
    int entry(int kernelTrack, Msf &address);

    OpticalDevice &m_device;
    bool m_haveHeader = false;
    TocHeader m_header;
};

} // namespace platform::optical
