#pragma once
// Plays an audio CD by command strings of the CD player service, under the
// alias "cd". Every member sends its strings exactly as the original class
// did; the strings run on the CD-ROM audio ioctls through the interpreter of
// platform/MciStrings.h, or through any other sender (a recording one in
// tests). No flow of the program creates this class.
//
// The drive plays to its analogue output: on most current machines there is
// no cable from it, so nothing is heard.

#include "platform/ControlError.h"
#include "platform/MciStrings.h"

#include <QString>

namespace discinfo {

class CDAudio {
public:
    explicit CDAudio(platform::mci::StringSender &sender = platform::mci::interpreter()) : m_sender(sender) {}

    void StartPlay();
    void SetTrack(qint16 Track);
    void StopPlay();
    void PausePlay();
    void EjectCD();
    void CloseCD();
    void UnloadAll();
    void SetCDPlayerReady(const QString &CheckDrive);
    void SetFormat_tmsf();
    void SetFormat_milliseconds();
    bool CheckCD();
    qint16 GetNumTracks();
    QString GetCDLength();
    QString GetTrackLength(qint16 TrackNum);
    QString GetCDPosition(qint16 &Track, qint16 &Min, qint16 &Sec, qint16 &Mil, bool &Fin);
    qint16 CheckIfPlaying();
    void SeekCDtoX(qint16 Track);
    void ReadyDevice(const QString &CheckDrive);
    // Errors 13 (no position to read) and 6 (target outside 32 bits) are
    // returned rather than raised.
    platform::ControlError FastForward(qint32 Spd);
    platform::ControlError ReWind(qint32 Spd);
    QString MoveCD(qint32 to_where);

private:
    QString ask(const QString &command, int replyLength = 30);
    platform::ControlError wind(qint64 delta, const QString &source);

    platform::mci::StringSender &m_sender;
};

} // namespace discinfo
