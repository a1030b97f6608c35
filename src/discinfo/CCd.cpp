/*
 * Reads a disc's track table through the CD audio position queries and turns it into the CDDB disc
 * ID and the text of a query command. Init is the only path that opens the drive: it opens it,
 * calls LoadCDInfo while the device is held, then closes it, so LoadCDInfo called on its own only
 * sets EBADF. LoadCDInfo fills m_tracks, m_trackCount, m_discLength and m_discId, which
 * QueryString later reads without touching the drive.
 */
#include "discinfo/CCd.h"

#include "discinfo/mMisc.h"
#include "platform/CdAudioPositions.h"
#include "platform/OpticalDrives.h"

#include <cerrno>

namespace discinfo {

using platform::optical::Msf;

CCd::~CCd()
{
    if (m_device)
        CloseDevice();
}

void CCd::Init(const QString &sDrive)
{
    m_errorCode = 0;
    m_driveSpec = sDrive;
    if (OpenDevice()) {
        LoadCDInfo();
        // CloseDevice resets the error to 0, so the reading's error is saved first and put back
        // afterwards.
        const qint32 kept = m_errorCode;
        CloseDevice();
        if (kept != 0)
            m_errorCode = kept;
    }
}

bool CCd::OpenDevice()
{
    // Addresses are always read in minute-second-frame form: there is no
    // time-format step that could fail after the open.
    const QString node = platform::optical::deviceForDrive(m_driveSpec);
    if (node.isEmpty()) {
        m_errorCode = ENODEV;
        return false;
    }
    int error = 0;
    m_device = platform::optical::openDevice(node, &error);
    if (!m_device) {
        // An open that fails without reporting an errno still counts as ENODEV.
        m_errorCode = error ? error : ENODEV;
        return false;
    }
    return true;
}

void CCd::CloseDevice()
{
    m_device.reset();
    m_errorCode = 0;
}

QString CCd::LoadCDInfo()
{
    if (!m_device) {
        m_errorCode = EBADF;
        return {};
    }
    platform::optical::CdAudioPositions positions(*m_device);
    int count = 0;
    if (const int rc = positions.trackCount(count)) {
        m_errorCode = rc;
        return {};
    }
    // The count is clamped to 16 bits; the table gets two entries beyond the tracks, and the first
    // of them holds the lead-out.
    m_trackCount = qint16(qMin(count, 32767));
    m_tracks = QVector<TrackPosition>(m_trackCount + 2);
    for (int i = 1; i <= m_trackCount; ++i) {
        Msf start;
        if (const int rc = positions.trackPosition(i, start)) {
            m_errorCode = rc;
            return {};
        }
        TrackPosition &t = m_tracks[i - 1];
        t.Minutes = start.minute;
        t.Seconds = start.second;
        t.Frames = start.frame;
        // Absolute frame number at 75 frames a second: 2:03:10 gives 2*4500 + 3*75 + 10 = 9235.
        t.Offset = t.Minutes * 4500 + t.Seconds * 75 + t.Frames;
    }
    Msf length;
    if (const int rc = positions.trackLength(m_trackCount, length)) {
        m_errorCode = rc;
        return {};
    }
    // What the player service reports is one frame short of the lead-out.
    const qint64 leadOut = qint64(m_tracks[m_trackCount - 1].Offset) + length.minute * 4500 + length.second * 75
                           + length.frame + 1;
    TrackPosition &end = m_tracks[m_trackCount];
    // The lead-out frame count is split back into minutes, seconds and frames: 9310 gives 2:04:10.
    end.Frames = qint32(leadOut % 75);
    end.Seconds = qint32((leadOut / 75) % 60);
    end.Minutes = qint32(leadOut / 4500);
    // Playing time in whole seconds, from the first track's start to the lead-out, with frames
    // dropped on both ends.
    m_discLength = (end.Minutes * 60 + end.Seconds) - (m_tracks[0].Minutes * 60 + m_tracks[0].Seconds);

    qint64 sum = 0;
    // Checksum: the decimal digits of each track's start in whole seconds are added up; a start at
    // 3:25 is 205 s and adds 2+0+5 = 7.
    for (int i = 0; i < m_trackCount; ++i)
        for (qint64 n = qint64(m_tracks[i].Minutes) * 60 + m_tracks[i].Seconds; n > 0; n /= 10)
            sum += n % 10;
    // Three hex fields in order: the checksum modulo 255, the playing seconds, the track count.
    m_discId = (PadZeros(QString::number(sum % 255, 16), 2) + PadZeros(QString::number(quint32(m_discLength), 16), 4)
                + PadZeros(QString::number(quint16(m_trackCount), 16), 2))
                   .toLower();
    return m_discId;
}

QString CCd::QueryString() const
{
    // The table exists once a reading got past the track count; without it
    // no positions were ever read.
    if (m_tracks.isEmpty())
        return QStringLiteral("Le Lecteur n'est pas disponible");
    QString text = QStringLiteral("cddb query ") + m_discId + QLatin1Char(' ') + QString::number(m_trackCount);
    for (int i = 0; i < m_trackCount; ++i)
        text += QLatin1Char(' ') + QString::number(m_tracks[i].Offset);
    const TrackPosition &end = m_tracks[m_trackCount];
    text += QLatin1Char(' ') + QString::number(qint64(end.Minutes) * 60 + end.Seconds);
    return text;
}

} // namespace discinfo
