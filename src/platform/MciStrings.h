#pragma once
// The command strings of the CD player service, run on the CD-ROM audio
// ioctls. Keywords are read without regard to case ("Play cd" is "play cd"),
// a run of blanks counts as one, and a trailing "wait" (or "shareable" on an
// open) is accepted. Devices are opened under an alias and stay open until
// "close" names them or "close all".
//
//   open D: type cdaudio alias cd      close cd | close all
//   play cd [from p] [to p]            seek cd to p | to start | to end
//   stop cd   pause cd   resume cd     set cd door open | set cd door closed
//   set cd time format tmsf | msf | milliseconds | ms
//   status cd media present | number of tracks | length | length track n
//             | position | mode | current track | time format | ready
//
// Positions are written in the alias's time format: tmsf "tt:mm:ss:ff" (or
// packed, track in the low byte), msf "mm:ss:ff", milliseconds from the
// start of the disc. Lengths in tmsf are written "mm:ss:ff". Replies are
// "true"/"false", numbers, and "playing", "paused", "stopped", "open",
// "not ready". Errors are small numbers of ours with short French texts.

#include <QString>

namespace platform::mci {

enum Error {
    NoError = 0,
    UnknownCommand = 1,
    UnknownAlias = 2,
    NoSuchDrive = 3,
    NoMedia = 4,
    OutOfRange = 5,
    BadArgument = 6,
    DeviceRefused = 7,
    AliasInUse = 8,
};

// What sends command strings: the interpreter below, or a recording fake.
class StringSender {
public:
    virtual ~StringSender() = default;
    // Runs a command; the reply (if any) is cut to replyLength − 1
    // characters, as a buffer of that size would hold it.
    virtual int sendString(const QString &command, QString *reply = nullptr, int replyLength = 0) = 0;
    // The text of an error number.
    virtual QString errorString(int error) = 0;
};

// The process's interpreter (aliases belong to the process, as in the
// original service).
StringSender &interpreter();

// Closes every device the interpreter opened (as "close all").
void closeAll();

} // namespace platform::mci
