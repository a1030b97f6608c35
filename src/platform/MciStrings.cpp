/*
 * Interprets text commands for audio CD drives. The first word picks a verb and the second names a
 * drive for "open" or an alias for the other verbs. Each alias maps to an opened OpticalDevice
 * with its own time format and an optional position kept by "seek", which the next "play" or
 * "status position" uses instead of the drive's own. Positions in commands and replies are
 * converted to and from frame addresses at 75 frames per second. One interpreter, built at first
 * use, serves every caller through interpreter(), and the state reset closes every alias.
 */
#include "MciStrings.h"

#include "CdAudioPositions.h"
#include "OpticalDevice.h"
#include "OpticalDrives.h"
#include "platform/ProcessState.h"

#include <QRegularExpression>
#include <QStringList>

#include <cerrno>
#include <map>
#include <memory>
#include <optional>

namespace platform::mci {

namespace {

using optical::AudioStatus;
using optical::CdAudioPositions;
using optical::DriveStatus;
using optical::Msf;
using optical::OpticalDevice;

// How an alias writes positions: tmsf is track:minute:second:frame counted from that track's
// start, msf is absolute minute:second:frame, and milliseconds is one number.
enum class TimeFormat { Tmsf, Msf, Milliseconds };

// Per-alias state. The map entry owns the device, so erasing the alias destroys it.
struct OpenDevice {
    std::unique_ptr<OpticalDevice> device;
    TimeFormat format = TimeFormat::Msf;
    // Cleared by "stop", by "set door open" and by any play that reaches the drive. While it is
    // set, "status position" and "status current track" report it instead of reading the drive.
    std::optional<int> seekFrames; // a position kept by "seek", played from next
};

// Zero-pads to at least two digits: 7 gives "07", and 123 stays "123".
QString two(int n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); }

class Interpreter final : public StringSender {
public:
    // On success the answer is cut to replyLength - 1 characters, so with replyLength 5 "playing"
    // becomes "play". A replyLength of 0 or less sets no limit. On any error the reply is emptied
    // rather than partly filled.
    int sendString(const QString &command, QString *reply, int replyLength) override
    {
        QString answer;
        const int rc = run(command, answer);
        if (reply) {
            if (replyLength > 0 && answer.size() > replyLength - 1)
                answer.truncate(qMax(0, replyLength - 1));
            *reply = rc == NoError ? answer : QString();
        }
        return rc;
    }

    // Turns the codes that run answers into French messages. Any other number gets the generic
    // text.
    QString errorString(int error) override
    {
        switch (error) {
        case NoError: return QStringLiteral("Aucune erreur.");
        case UnknownCommand: return QStringLiteral("Commande inconnue.");
        case UnknownAlias: return QStringLiteral("Ce périphérique n'est pas ouvert.");
        case NoSuchDrive: return QStringLiteral("Lecteur introuvable.");
        case NoMedia: return QStringLiteral("Aucun disque dans le lecteur.");
        case OutOfRange: return QStringLiteral("Position hors du disque.");
        case BadArgument: return QStringLiteral("Argument incorrect.");
        case DeviceRefused: return QStringLiteral("Le lecteur a refusé la commande.");
        case AliasInUse: return QStringLiteral("Ce nom est déjà utilisé.");
        default: return QStringLiteral("Erreur inconnue.");
        }
    }

    // Erases every alias and so destroys every opened device.
    void closeAll() { m_devices.clear(); }

private:
    // The whole command is lowercased first, so aliases, verbs and arguments compare without
    // regard to case.
    int run(const QString &command, QString &reply)
    {
        QStringList words = command.toLower().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        // A trailing "wait" is dropped and changes nothing, since every command already runs to
        // its end before answering.
        if (!words.isEmpty() && words.last() == QLatin1String("wait"))
            words.removeLast();
        // A verb always needs a second word: "stop" alone answers UnknownCommand.
        if (words.size() < 2)
            return UnknownCommand;
        const QString verb = words[0];
        // "open" is handled before the alias lookup because its second word is a drive, not an
        // alias.
        if (verb == QLatin1String("open"))
            return open(words);
        if (verb == QLatin1String("close")) {
            if (words[1] == QLatin1String("all")) {
                m_devices.clear();
                return NoError;
            }
            return m_devices.erase(words[1]) ? NoError : UnknownAlias;
        }
        // Every other verb looks up its alias first, so an unknown verb on an unopened alias
        // answers UnknownAlias rather than UnknownCommand.
        const auto found = m_devices.find(words[1]);
        if (found == m_devices.end())
            return UnknownAlias;
        OpenDevice &d = found->second;
        const QStringList rest = words.mid(2);
        if (verb == QLatin1String("play"))
            return play(d, rest);
        if (verb == QLatin1String("seek"))
            return seek(d, rest);
        // stop, pause and resume take no further words. With extra words they fall through to
        // UnknownCommand.
        if (verb == QLatin1String("stop") && rest.isEmpty()) {
            d.seekFrames.reset();
            return refused(d.device->stop());
        }
        if (verb == QLatin1String("pause") && rest.isEmpty())
            return refused(d.device->pause());
        if (verb == QLatin1String("resume") && rest.isEmpty())
            return refused(d.device->resume());
        if (verb == QLatin1String("set"))
            return set(d, rest);
        if (verb == QLatin1String("status"))
            return status(d, rest, reply);
        return UnknownCommand;
    }

    // Maps a device result: 0 gives NoError, ENOMEDIUM gives NoMedia, and any other value gives
    // DeviceRefused.
    static int refused(int error)
    {
        if (error == 0)
            return NoError;
        return error == ENOMEDIUM ? NoMedia : DeviceRefused;
    }

    // "type" and "alias" each take the word after them, and a later one overrides an earlier one.
    // "type" or "alias" as the last word, or any other word, answers BadArgument.
    int open(const QStringList &w)
    {
        // open <drive> type cdaudio alias <name> [shareable] [wait], the flags
        // in any place after the drive
        QString alias;
        bool cdaudio = false;
        for (int i = 2; i < w.size(); ++i) {
            if (w[i] == QLatin1String("type") && i + 1 < w.size())
                cdaudio = w[++i] == QLatin1String("cdaudio");
            else if (w[i] == QLatin1String("alias") && i + 1 < w.size())
                alias = w[++i];
            else if (w[i] != QLatin1String("shareable") && w[i] != QLatin1String("wait"))
                return BadArgument;
        }
        // The type must be cdaudio and an alias is required.
        if (!cdaudio || alias.isEmpty())
            return BadArgument;
        // A duplicate alias is refused before the drive is touched, and the existing one is kept.
        if (m_devices.count(alias))
            return AliasInUse;
        const QString node = optical::deviceForDrive(w[1]);
        if (node.isEmpty())
            return NoSuchDrive;
        std::unique_ptr<OpticalDevice> device = optical::openDevice(node);
        if (!device)
            return NoSuchDrive;
        // A new alias starts in msf with no kept position.
        m_devices[alias] = OpenDevice{std::move(device), TimeFormat::Msf, std::nullopt};
        return NoError;
    }

    // "door open" ejects and forgets the kept position. "door closed" closes the tray. "time
    // format" accepts tmsf, msf, milliseconds or ms. Any other shape answers BadArgument.
    int set(OpenDevice &d, const QStringList &w)
    {
        if (w.size() == 2 && w[0] == QLatin1String("door")) {
            if (w[1] == QLatin1String("open")) {
                d.seekFrames.reset();
                return refused(d.device->eject());
            }
            if (w[1] == QLatin1String("closed"))
                return refused(d.device->closeTray());
            return BadArgument;
        }
        if (w.size() == 3 && w[0] == QLatin1String("time") && w[1] == QLatin1String("format")) {
            if (w[2] == QLatin1String("tmsf"))
                d.format = TimeFormat::Tmsf;
            else if (w[2] == QLatin1String("msf"))
                d.format = TimeFormat::Msf;
            else if (w[2] == QLatin1String("milliseconds") || w[2] == QLatin1String("ms"))
                d.format = TimeFormat::Milliseconds;
            else
                return BadArgument;
            return NoError;
        }
        return BadArgument;
    }

    // A position written in the alias's time format, as a frame address.
    int parsePosition(OpenDevice &d, const QString &text, int &frames)
    {
        // Each colon-separated part must parse as an integer, otherwise BadArgument.
        CdAudioPositions positions(*d.device);
        const QStringList parts = text.split(QLatin1Char(':'));
        QList<qint64> n;
        for (const QString &p : parts) {
            bool ok = false;
            const qint64 v = p.toLongLong(&ok);
            if (!ok)
                return BadArgument;
            n << v;
        }
        qint64 result = 0;
        switch (d.format) {
        case TimeFormat::Milliseconds:
            if (n.size() != 1)
                return BadArgument;
            if (n[0] < 0)
                return OutOfRange;
            // Rounded down: 2000 ms gives 150 frames, and 10 ms gives 0.
            result = n[0] * 75 / 1000;
            break;
        // Parts are not range-checked one by one: "0:90" gives 6750 frames.
        case TimeFormat::Msf:
            if (n.size() > 3)
                return BadArgument;
            while (n.size() < 3)
                n << 0;
            // Missing trailing parts count as zero, so "2" is 2:00:00, or 9000 frames. "1:30:10"
            // gives (60+30)*75+10 = 6760.
            result = (n[0] * 60 + n[1]) * 75 + n[2];
            break;
        case TimeFormat::Tmsf: {
            qint64 track, minute = 0, second = 0, frame = 0;
            // A single tmsf number packs the track in the low byte, then the minute, the second
            // and the frame. 0x010203 gives track 3, minute 2, second 1.
            if (n.size() == 1) {
                if (n[0] < 0)
                    return OutOfRange;
                track = n[0] & 0xFF;
                minute = (n[0] >> 8) & 0xFF;
                second = (n[0] >> 16) & 0xFF;
                frame = (n[0] >> 24) & 0xFF;
            } else if (n.size() == 4) {
                track = n[0];
                minute = n[1];
                second = n[2];
                frame = n[3];
            } else {
                return BadArgument;
            }
            Msf start;
            // A track above 99, or one the disc position lookup rejects, answers OutOfRange.
            if (track > 99 || positions.trackPosition(int(track), start))
                return OutOfRange;
            // The offset is added to the track's start: with track 2 at frame 15000, "2:0:1:0"
            // gives 15075.
            result = start.frames() + (minute * 60 + second) * 75 + frame;
            break;
        }
        }
        // Every format is finally bounded by the lead-out, which is included in the range. Failing
        // to read the lead-out goes through refused.
        Msf leadOut;
        if (const int rc = positions.leadOut(leadOut))
            return refused(rc);
        if (result < 0 || result > leadOut.frames())
            return OutOfRange;
        frames = int(result);
        return NoError;
    }

    // Start of track 1. EINVAL there is taken as no disc.
    int firstTrackStart(OpenDevice &d, int &frames)
    {
        CdAudioPositions positions(*d.device);
        Msf start;
        if (const int rc = positions.trackPosition(1, start))
            return rc == EINVAL ? NoMedia : refused(rc);
        frames = start.frames();
        return NoError;
    }

    // Words must come in pairs, "from X" or "to Y", in either order, and a repeated keyword
    // overrides the earlier one. Both positions are parsed before the drive's state is read.
    int play(OpenDevice &d, const QStringList &w)
    {
        std::optional<int> from, to;
        for (int i = 0; i < w.size(); ++i) {
            if (i + 1 >= w.size() || (w[i] != QLatin1String("from") && w[i] != QLatin1String("to")))
                return BadArgument;
            int frames = 0;
            if (const int rc = parsePosition(d, w[i + 1], frames))
                return rc;
            (w[i] == QLatin1String("from") ? from : to) = frames;
            ++i;
        }
        optical::SubChannel sc;
        const bool subChannel = d.device->readSubChannel(sc) == 0;
        const bool paused = subChannel && sc.audio == AudioStatus::Paused;
        const bool playing = subChannel && sc.audio == AudioStatus::Playing;
        // A bare "play" on a paused drive with no kept position resumes rather than restarting.
        if (!from && !to && !d.seekFrames && paused)
            return refused(d.device->resume());
        // Without "from", play goes on from the kept seek position, or from
        // where the drive stands.
        int start = 0;
        // The drive's current absolute position is used only while it plays or is paused. A
        // stopped drive with nothing kept starts at track 1.
        if (from)
            start = *from;
        else if (d.seekFrames)
            start = *d.seekFrames;
        else if (paused || playing)
            start = sc.absolute.frames();
        else if (const int rc = firstTrackStart(d, start))
            return rc;
        Msf leadOut;
        if (const int rc = CdAudioPositions(*d.device).leadOut(leadOut))
            return refused(rc);
        // The end defaults to the lead-out. An empty or reversed range, such as from 5000 to 5000,
        // answers OutOfRange and keeps the seek position.
        const int end = to ? *to : leadOut.frames();
        if (end <= start)
            return OutOfRange;
        // Cleared before the play is sent, so it is gone even if the drive refuses.
        d.seekFrames.reset();
        return refused(d.device->playMsf(Msf::fromFrames(start), Msf::fromFrames(end)));
    }

    // "to start" means track 1's start, "to end" means the lead-out, and anything else is a
    // position in the alias's format.
    int seek(OpenDevice &d, const QStringList &w)
    {
        if (w.size() != 2 || w[0] != QLatin1String("to"))
            return BadArgument;
        int frames = 0;
        if (w[1] == QLatin1String("start")) {
            if (const int rc = firstTrackStart(d, frames))
                return rc;
        } else if (w[1] == QLatin1String("end")) {
            Msf leadOut;
            if (const int rc = CdAudioPositions(*d.device).leadOut(leadOut))
                return refused(rc);
            frames = leadOut.frames();
        } else if (const int rc = parsePosition(d, w[1], frames)) {
            return rc;
        }
        // A seek stops the play and keeps the position for the next play.
        d.device->stop();
        d.seekFrames = frames;
        return NoError;
    }

    // Milliseconds round down: 150 frames gives "2000". Tmsf picks the last track whose start is
    // at or before the frame and prints the offset from it. If the track count cannot be read,
    // track 1 at frame 0 is assumed.
    QString formatPosition(OpenDevice &d, int frames)
    {
        switch (d.format) {
        case TimeFormat::Milliseconds:
            return QString::number(qint64(frames) * 1000 / 75);
        case TimeFormat::Msf: {
            const Msf m = Msf::fromFrames(frames);
            return two(m.minute) + QLatin1Char(':') + two(m.second) + QLatin1Char(':') + two(m.frame);
        }
        case TimeFormat::Tmsf: {
            CdAudioPositions positions(*d.device);
            int count = 0, track = 1, start = 0;
            positions.trackCount(count);
            for (int t = 1; t <= count; ++t) {
                Msf s;
                if (positions.trackPosition(t, s) == 0 && s.frames() <= frames) {
                    track = t;
                    start = s.frames();
                }
            }
            const Msf m = Msf::fromFrames(frames - start);
            return two(track) + QLatin1Char(':') + two(m.minute) + QLatin1Char(':') + two(m.second) + QLatin1Char(':')
                   + two(m.frame);
        }
        }
        return {};
    }

    // Lengths are never written as tmsf: a tmsf alias gets minute:second:frame.
    QString formatLength(OpenDevice &d, int frames)
    {
        if (d.format == TimeFormat::Milliseconds)
            return QString::number(qint64(frames) * 1000 / 75);
        const Msf m = Msf::fromFrames(frames);
        return two(m.minute) + QLatin1Char(':') + two(m.second) + QLatin1Char(':') + two(m.frame);
    }

    // Items are matched on the words joined by single spaces, so extra spaces in the command do
    // not matter.
    int status(OpenDevice &d, const QStringList &w, QString &reply)
    {
        const QString item = w.join(QLatin1Char(' '));
        CdAudioPositions positions(*d.device);
        // Answers "true" only when the drive reports DiscOk.
        if (item == QLatin1String("media present") || item == QLatin1String("ready")) {
            DriveStatus s = DriveStatus::NoInfo;
            if (const int rc = d.device->driveStatus(s))
                return refused(rc);
            reply = s == DriveStatus::DiscOk ? QStringLiteral("true") : QStringLiteral("false");
            return NoError;
        }
        if (item == QLatin1String("mode")) {
            // Here a failed status read is not an error: the status stays NoInfo and the answer is
            // "not ready".
            DriveStatus s = DriveStatus::NoInfo;
            d.device->driveStatus(s);
            if (s == DriveStatus::TrayOpen) {
                reply = QStringLiteral("open");
            } else if (s != DriveStatus::DiscOk) {
                reply = QStringLiteral("not ready");
            } else {
                optical::SubChannel sc;
                d.device->readSubChannel(sc);
                // Any audio state other than playing or paused, including a failed sub-channel
                // read, answers "stopped".
                reply = sc.audio == AudioStatus::Playing  ? QStringLiteral("playing")
                        : sc.audio == AudioStatus::Paused ? QStringLiteral("paused")
                                                          : QStringLiteral("stopped");
            }
            return NoError;
        }
        if (item == QLatin1String("time format")) {
            reply = d.format == TimeFormat::Tmsf  ? QStringLiteral("tmsf")
                    : d.format == TimeFormat::Msf ? QStringLiteral("msf")
                                                  : QStringLiteral("milliseconds");
            return NoError;
        }
        if (item == QLatin1String("number of tracks")) {
            int count = 0;
            if (const int rc = positions.trackCount(count))
                return refused(rc);
            reply = QString::number(count);
            return NoError;
        }
        if (item == QLatin1String("length")) {
            Msf leadOut;
            int start = 0;
            if (const int rc = firstTrackStart(d, start))
                return rc;
            if (const int rc = positions.leadOut(leadOut))
                return refused(rc);
            // Counted from track 1's start, so the gap before it is left out: track 1 at 150 and a
            // lead-out at 165150 give 165000 frames.
            reply = formatLength(d, leadOut.frames() - start);
            return NoError;
        }
        // A non-numeric track answers BadArgument, and EINVAL from the disc answers OutOfRange.
        if (w.size() == 3 && w[0] == QLatin1String("length") && w[1] == QLatin1String("track")) {
            bool ok = false;
            const int track = w[2].toInt(&ok);
            if (!ok)
                return BadArgument;
            Msf length;
            if (const int rc = positions.trackLength(track, length))
                return rc == EINVAL ? OutOfRange : refused(rc);
            reply = formatLength(d, length.frames());
            return NoError;
        }
        if (item == QLatin1String("position") || item == QLatin1String("current track")) {
            int frames = 0;
            // Uses the kept seek position first, then the drive's position while it plays or is
            // paused, else track 1's start.
            if (d.seekFrames) {
                frames = *d.seekFrames;
            } else {
                optical::SubChannel sc;
                const int rc = d.device->readSubChannel(sc);
                if (rc)
                    return refused(rc);
                if (sc.audio == AudioStatus::Playing || sc.audio == AudioStatus::Paused)
                    frames = sc.absolute.frames();
                else if (const int first = firstTrackStart(d, frames))
                    return first;
            }
            if (item == QLatin1String("position")) {
                reply = formatPosition(d, frames);
            } else {
                // Formats the position in tmsf for a moment and reads the track from its first two
                // characters ("02:..." gives 2), then restores the alias's own format.
                const TimeFormat kept = d.format;
                d.format = TimeFormat::Tmsf;
                reply = QString::number(formatPosition(d, frames).left(2).toInt());
                d.format = kept;
            }
            return NoError;
        }
        return UnknownCommand;
    }

    // Keyed by the lowercased alias.
    std::map<QString, OpenDevice> m_devices;
};

// A function-local static: one interpreter for the whole process, with no locking of its own.
Interpreter &instance()
{
    static Interpreter interpreter;
    return interpreter;
}

} // namespace

StringSender &interpreter() { return instance(); }

void closeAll() { instance().closeAll(); }

// A fresh start has no device open under an alias.
AMBRELO_STATE_RESET([] { closeAll(); });

} // namespace platform::mci
