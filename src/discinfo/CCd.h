#pragma once
// Reads the track positions of the disc in a drive in the manner of the CD
// player service (the same positions as cMCI, through CdAudioPositions) and
// computes from them the CDDB disc ID and the text of a "cddb query" command.
// No flow of the program creates this class.
//
// ErrorCode is the errno of the failing call, 0 for success. Init keeps the
// first error: closing the drive after a failed reading does not clear it.

#include "platform/OpticalDevice.h"

#include <QString>
#include <QVector>

#include <memory>

namespace discinfo {

class CCd {
public:
    struct TrackPosition {
        qint32 Minutes = 0;
        qint32 Seconds = 0;
        qint32 Frames = 0;
        qint32 Offset = 0;
    };

    CCd() = default;
    ~CCd();
    CCd(const CCd &) = delete;
    CCd &operator=(const CCd &) = delete;

    QString DiscID() const { return m_discId; }
    qint32 ErrorCode() const { return m_errorCode; }

    void Init(const QString &sDrive);
    // The disc ID, or an empty value when a step fails. Works only while the
    // drive is open, that is inside Init.
    QString LoadCDInfo();
    // "cddb query <id> <n> <offsets…> <lead-out seconds>", or "Le Lecteur n'est
    // pas disponible" while no positions were ever read.
    QString QueryString() const;

    // Read-only views for tests.
    qint16 TrackCount() const { return m_trackCount; }
    qint32 DiscLength() const { return m_discLength; }

private:
    bool OpenDevice();
    void CloseDevice();

    qint32 m_errorCode = 0;
    QString m_discId = QStringLiteral("(unavailable)");
    QString m_driveSpec;
    std::unique_ptr<platform::optical::OpticalDevice> m_device; // open: DeviceId is not -1
    qint16 m_trackCount = 0;
    qint32 m_discLength = 0;
    QVector<TrackPosition> m_tracks; // empty until a reading got past the track count
};

} // namespace discinfo
