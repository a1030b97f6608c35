/*
 * Drives a CD through command strings: each member builds a command and hands it to the
 * StringSender given at construction, and where a reply is wanted it reads the reply back through
 * ask. Replies are parsed as text; one that is not numeric gives 0, an empty value or a returned
 * error, never an exception. The composite members only chain simpler ones: ReadyDevice sends
 * close all, opens the drive under the alias "cd" and sets tmsf time, the format GetCDPosition
 * expects, and wind switches to milliseconds for one step and back.
 */
#include "discinfo/CDAudio.h"

#include <climits>
#include <cstdint>
#include <optional>

namespace discinfo {

namespace {

// The runtime's whole-number conversion of a reply: blanks around are
// allowed, anything else not numeric fails.
std::optional<qint64> toNumber(const QString &text, qint64 min, qint64 max)
{
    bool ok = false;
    // Fails on text that is not a whole number or lies outside min..max, so each caller picks its
    // own default.
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok || value < min || value > max)
        return std::nullopt;
    return value;
}

std::optional<qint16> toShort(const QString &text) { return toNumber(text, -32768, 32767); }

// Characters from 1-based position start, as many as there are up to length.
QString mid(const QString &text, int start, int length) { return text.mid(start - 1, length); }

} // namespace

QString CDAudio::ask(const QString &command, int replyLength)
{
    QString reply;
    // replyLength caps the reply text at 30 characters unless a caller asks for more.
    m_sender.sendString(command, &reply, replyLength);
    return reply;
}

void CDAudio::StartPlay() { m_sender.sendString(QStringLiteral("play cd")); }

void CDAudio::SetTrack(qint16 Track)
{
    // The number is written as the original wrote numbers into text: a
    // leading blank for a non-negative one, so two blanks follow "to".
    const QString number = Track >= 0 ? QLatin1Char(' ') + QString::number(Track) : QString::number(Track);
    m_sender.sendString(QStringLiteral("seek cd to ") + number);
}

void CDAudio::StopPlay() { m_sender.sendString(QStringLiteral("stop cd wait")); }
void CDAudio::PausePlay() { m_sender.sendString(QStringLiteral("pause cd")); }
void CDAudio::EjectCD() { m_sender.sendString(QStringLiteral("set cd door open")); }
void CDAudio::CloseCD() { m_sender.sendString(QStringLiteral("set cd door closed")); }
void CDAudio::UnloadAll() { m_sender.sendString(QStringLiteral("close all")); }

void CDAudio::SetCDPlayerReady(const QString &CheckDrive)
{
    m_sender.sendString(QStringLiteral("open ") + CheckDrive + QStringLiteral(" Type cdaudio Alias cd  wait shareable"));
}

void CDAudio::SetFormat_tmsf() { m_sender.sendString(QStringLiteral("set cd time format tmsf wait")); }
void CDAudio::SetFormat_milliseconds() { m_sender.sendString(QStringLiteral("set cd time format milliseconds")); }

bool CDAudio::CheckCD()
{
    const QString reply = ask(QStringLiteral("status cd media present")).trimmed();
    // A disc counts as present when the reply is the word true in any letter case or a nonzero
    // number; anything else means no disc.
    if (reply.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (const std::optional<qint64> n = toNumber(reply, LLONG_MIN, LLONG_MAX))
        return *n != 0;
    return false;
}

qint16 CDAudio::GetNumTracks()
{
    // Only the first two characters are read, so 99 is the largest count; an unreadable reply
    // gives 0.
    return toShort(ask(QStringLiteral("status cd number of tracks wait")).left(2)).value_or(0);
}

QString CDAudio::GetCDLength() { return ask(QStringLiteral("status cd length wait")); }

QString CDAudio::GetTrackLength(qint16 TrackNum)
{
    return ask(QStringLiteral("status cd length track ") + QString::number(TrackNum));
}

QString CDAudio::GetCDPosition(qint16 &Track, qint16 &Min, qint16 &Sec, qint16 &Mil, bool &Fin)
{
    const QString reply = ask(QStringLiteral("status cd position"));
    qint16 *outputs[] = {&Track, &Min, &Sec, &Mil};
    for (int i = 0; i < 4; ++i) {
        // A tmsf reply such as "02:03:45:10" holds its fields at 1-based positions 1, 4, 7 and 10,
        // two characters each: track 2, 3 min, 45 s, 10.
        const std::optional<qint16> value = toShort(mid(reply, 1 + 3 * i, 2));
        // Outputs read before the failing field keep their new values.
        if (!value) {
            Fin = true;
            return {};
        }
        *outputs[i] = *value;
    }
    return reply;
}

qint16 CDAudio::CheckIfPlaying()
{
    // Gives 1 when the mode reply begins with "playing", otherwise 0.
    return ask(QStringLiteral("status cd mode")).left(7) == QLatin1String("playing") ? 1 : 0;
}

void CDAudio::SeekCDtoX(qint16 Track)
{
    StopPlay();
    SetTrack(Track);
    StartPlay();
}

void CDAudio::ReadyDevice(const QString &CheckDrive)
{
    UnloadAll();
    SetCDPlayerReady(CheckDrive);
    SetFormat_tmsf();
}

platform::ControlError CDAudio::wind(qint64 delta, const QString &source)
{
    SetFormat_milliseconds();
    // The position is read in milliseconds, with room for up to 40 reply characters.
    const std::optional<qint64> position =
        toNumber(ask(QStringLiteral("status cd position wait"), 40), INT32_MIN, INT32_MAX);
    // These early returns leave the time format at milliseconds.
    if (!position)
        return platform::ControlError::typeMismatch(source);
    const qint64 target = *position + delta;
    if (target < INT32_MIN || target > INT32_MAX)
        return platform::ControlError::overflow(source);
    // A playing disc keeps playing from the new spot; a stopped one only moves there.
    if (CheckIfPlaying() == 1)
        m_sender.sendString(QStringLiteral("play cd from ") + QString::number(target));
    else
        m_sender.sendString(QStringLiteral("seek cd to ") + QString::number(target));
    SetFormat_tmsf();
    return {};
}

platform::ControlError CDAudio::FastForward(qint32 Spd) { return wind(Spd, QStringLiteral("CDAudio.FastForward")); }
// Negated in 64 bits so that a speed of INT32_MIN does not overflow.
platform::ControlError CDAudio::ReWind(qint32 Spd) { return wind(-qint64(Spd), QStringLiteral("CDAudio.ReWind")); }

QString CDAudio::MoveCD(qint32 to_where)
{
    const int rc = m_sender.sendString(QStringLiteral("seek cd to ") + QString::number(to_where));
    m_sender.sendString(QStringLiteral("Play cd"));
    // Only the seek's result decides the return; the play command is sent even after a failed
    // seek, and its result is not checked.
    if (rc == 0)
        return {};
    return m_sender.errorString(rc).left(127);
}

} // namespace discinfo
