/*
 * Builds a space-separated TOC string of frame counts. InitMediaToc opens the drive's device,
 * LireTocMci reads every track start and the last track's length, and the device is then closed
 * whatever the result.
 */
#include "discinfo/cMCI.h"

#include "platform/CdAudioPositions.h"
#include "platform/OpticalDevice.h"
#include "platform/OpticalDrives.h"

namespace discinfo {

using platform::optical::Msf;

bool cMCI::OuvrirPeripherique(const QString &drive)
{
    // Every address is asked in minute-second-frame form, so there is no
    // time-format step that could fail after the open.
    m_openError = 0;
    const QString node = platform::optical::deviceForDrive(drive);
    if (node.isEmpty())
        return false;
    m_device = platform::optical::openDevice(node, &m_openError);
    // A successful open clears any errno the open call may have written, so OpenError stays 0.
    if (m_device)
        m_openError = 0;
    return m_device != nullptr;
}

bool cMCI::LireTocMci()
{
    platform::optical::CdAudioPositions positions(*m_device);
    int count = 0;
    // A nonzero result from trackCount or from a position call means failure.
    if (positions.trackCount(count))
        return false;
    const qint16 tracks = qint16(qMin(count, 32767));
    QString text;
    int lastStart = 0;
    for (int i = 1; i <= tracks; ++i) {
        Msf start;
        if (positions.trackPosition(i, start))
            return false;
        lastStart = start.frames();
        text += QLatin1Char(' ') + QString::number(lastStart);
    }
    Msf length;
    if (positions.trackLength(tracks, length))
        return false;
    // Example: a last start of 150000 frames and a length of 20000 give a lead-out of 170001.
    const int leadOut = lastStart + length.frames() + 1;
    text += QLatin1Char(' ') + QString::number(leadOut);
    // mid(1) drops the space written before the first number.
    m_toc = text.mid(1);
    return true;
}

void cMCI::FermerPeripherique() { m_device.reset(); }

bool cMCI::InitMediaToc(const QString &drive)
{
    if (!OuvrirPeripherique(drive))
        return false;
    const bool ok = LireTocMci();
    FermerPeripherique();
    return ok;
}

} // namespace discinfo
