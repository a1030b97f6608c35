/*
 * Reports a disc's tracks from the kernel table of contents as 1-based numbers, starts and
 * lengths. The header is read through the device once and kept after it succeeds. Entries are read
 * anew on each call, and each length costs two of them.
 */
#include "CdAudioPositions.h"

#include <cerrno>

namespace platform::optical {

int CdAudioPositions::header()
{
    if (m_haveHeader)
        return 0;
    const int rc = m_device.readTocHeader(m_header);
    m_haveHeader = rc == 0;
    return rc;
}

int CdAudioPositions::entry(int kernelTrack, Msf &address)
{
    TocEntry e;
    const int rc = m_device.readTocEntry(kernelTrack, e);
    if (rc == 0)
        address = e.address;
    return rc;
}

int CdAudioPositions::trackCount(int &count)
{
    if (const int rc = header())
        return rc;
    // First 3 and last 5 give 3 tracks; qMax turns a header with last before first into 0.
    count = qMax(0, m_header.lastTrack - m_header.firstTrack + 1);
    return 0;
}

int CdAudioPositions::trackPosition(int track, Msf &start)
{
    int count = 0;
    if (const int rc = trackCount(count))
        return rc;
    if (track < 1 || track > count)
        return EINVAL;
    return entry(m_header.firstTrack + track - 1, start);
}

int CdAudioPositions::leadOut(Msf &address)
{
    if (const int rc = header())
        return rc;
    return entry(kLeadOutTrack, address);
}

int CdAudioPositions::trackLength(int track, Msf &length)
{
    int count = 0;
    if (const int rc = trackCount(count))
        return rc;
    if (track < 1 || track > count)
        return EINVAL;
    Msf start, end;
    if (const int rc = trackPosition(track, start))
        return rc;
    const bool last = track == count;
    if (const int rc = last ? leadOut(end) : trackPosition(track + 1, end))
        return rc;
    // Start 150 and lead-out 1000 frames give 849 for the last track; any other track with a next
    // start of 1000 gets 850.
    const int frames = end.frames() - start.frames() - (last ? 1 : 0);
    if (frames < 0)
        return EIO; // a table of contents that runs backwards
    length = Msf::fromFrames(frames);
    return 0;
}

} // namespace platform::optical
