/*
 * Checks that CDAudio turns each of its members into the expected MCI command strings and reads
 * their replies. It does this first against RecordingSender, which logs every string and answers
 * from a per-test function, then against the real string interpreter driving a simulated drive.
 * The recording tests pin the exact strings, the reply buffer sizes, and what members return when
 * a command fails or a sum overflows. The interpreter tests take one drive from ReadyDevice
 * through play, pause, seek, eject and UnloadAll. The interpreter keeps open aliases between
 * calls, so cleanup closes them all after every test function.
 */
#include "SimulatedDrive.h"
#include "TestSupport.h"

#include "discinfo/CDAudio.h"
#include "platform/MciStrings.h"

#include <QTest>

#include <functional>

using namespace discinfo;
using namespace testsupport;

namespace {

// Records every string and answers from a table (command → code, reply).
class RecordingSender final : public platform::mci::StringSender {
public:
    // One canned outcome: the code sendString returns and the text copied into the caller's reply.
    struct Answer {
        int code = 0;
        QString reply;
    };
    // Each command in the order sent. replyLengths holds the buffer length passed with it, or 0
    // when the caller asked for no reply, so a test can check which buffer each member passes.
    QStringList sent;
    QList<int> replyLengths;
    // Replaced per test; the default answers every command with code 0 and an empty reply.
    std::function<Answer(const QString &)> answer = [](const QString &) { return Answer(); };

    int sendString(const QString &command, QString *reply, int replyLength) override
    {
        sent << command;
        replyLengths << (reply ? replyLength : 0);
        const Answer a = answer(command);
        // The reply is cut as a C buffer would cut it, keeping room for a terminator: a length of
        // 30 keeps at most 29 characters. qMax stops a length of 0 from becoming left(-1), which
        // in Qt returns the whole string.
        if (reply)
            *reply = a.reply.left(qMax(0, replyLength - 1));
        return a.code;
    }
    // Gives a recognisable text, so a test can see a member hand back the sender's error text, as
    // moveRefused does with "erreur 5".
    QString errorString(int error) override { return QStringLiteral("erreur %1").arg(error); }
};

// A sender with no device open: every command fails and replies nothing.
RecordingSender::Answer nothingOpen(const QString &) { return {2, QString()}; }

} // namespace

class tst_CDAudio : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Closes every alias the interpreter holds after each test function. Without it, the alias cd
    // opened in one test would still be open in the next, and a second open of cd fails with
    // AliasInUse, as interpreterReadsCommandsLoosely shows.
    void cleanup() { platform::mci::closeAll(); }

    void memberStrings_data();
    void memberStrings();
    void moveRefused();
    void rewindPastStart();
    void fastForwardWhilePlaying();
    void noDeviceOpen();
    void positionConversionStopsAtFirstFailure();
    void interpreterOnSimulatedDrive();
    void interpreterReadsCommandsLoosely();
};

void tst_CDAudio::memberStrings_data()
{
    QTest::addColumn<QString>("member");
    QTest::addColumn<QStringList>("strings");
    // A positive number is written with a blank where a sign would go, hence two spaces after
    // "to". The negative track in the next row keeps a single space and is sent as given.
    QTest::newRow("SetTrack 3") << "SetTrack" << QStringList{"seek cd to  3"};
    QTest::newRow("SetTrack -2") << "SetTrack-" << QStringList{"seek cd to -2"};
    QTest::newRow("SeekCDtoX 3") << "SeekCDtoX" << QStringList{"stop cd wait", "seek cd to  3", "play cd"};
    QTest::newRow("GetTrackLength 3") << "GetTrackLength" << QStringList{"status cd length track 3"};
    // ReadyDevice closes everything first, then opens the drive shareable under the alias cd, then
    // sets the tmsf time format, in that order.
    QTest::newRow("ReadyDevice") << "ReadyDevice"
                                 << QStringList{"close all", "open D: Type cdaudio Alias cd  wait shareable",
                                                "set cd time format tmsf wait"};
    QTest::newRow("door") << "door" << QStringList{"set cd door open", "set cd door closed"};
    QTest::newRow("play, pause, stop") << "play" << QStringList{"play cd", "pause cd", "stop cd wait"};
    QTest::newRow("status") << "status"
                            << QStringList{"status cd media present", "status cd number of tracks wait",
                                           "status cd length wait", "status cd mode"};
}

void tst_CDAudio::memberStrings()
{
    QFETCH(QString, member);
    QFETCH(QStringList, strings);
    RecordingSender sender;
    CDAudio cd(sender);
    if (member == QLatin1String("SetTrack"))
        cd.SetTrack(3);
    else if (member == QLatin1String("SetTrack-"))
        cd.SetTrack(-2);
    else if (member == QLatin1String("SeekCDtoX"))
        cd.SeekCDtoX(3);
    else if (member == QLatin1String("GetTrackLength"))
        cd.GetTrackLength(3);
    else if (member == QLatin1String("ReadyDevice"))
        cd.ReadyDevice(QStringLiteral("D:"));
    else if (member == QLatin1String("door")) {
        cd.EjectCD();
        cd.CloseCD();
    } else if (member == QLatin1String("play")) {
        cd.StartPlay();
        cd.PausePlay();
        cd.StopPlay();
    } else if (member == QLatin1String("status")) {
        cd.CheckCD();
        cd.GetNumTracks();
        cd.GetCDLength();
        cd.CheckIfPlaying();
        // Each of the four status members passes a 30-character reply buffer.
        QCOMPARE(sender.replyLengths, (QList<int>{30, 30, 30, 30}));
    }
    QCOMPARE(sender.sent, strings);
}

void tst_CDAudio::moveRefused()
{
    RecordingSender sender;
    sender.answer = [](const QString &c) {
        // Only the seek fails, with code 5; every other command succeeds.
        return c.startsWith(QLatin1String("seek")) ? RecordingSender::Answer{5, {}} : RecordingSender::Answer{};
    };
    CDAudio cd(sender);
    // A refused seek comes back as the sender's text for its code, and MoveCD still sends "Play
    // cd" afterwards. Once commands succeed again, the same call returns an empty string.
    QCOMPARE(cd.MoveCD(999999), QStringLiteral("erreur 5"));
    QCOMPARE(sender.sent, (QStringList{"seek cd to 999999", "Play cd"}));
    sender.answer = [](const QString &) { return RecordingSender::Answer{}; };
    QCOMPARE(cd.MoveCD(4), QString());
}

void tst_CDAudio::rewindPastStart()
{
    RecordingSender sender;
    sender.answer = [](const QString &c) {
        if (c == QLatin1String("status cd position wait"))
            return RecordingSender::Answer{0, QStringLiteral("2000")};
        if (c == QLatin1String("status cd mode"))
            return RecordingSender::Answer{0, QStringLiteral("stopped")};
        return RecordingSender::Answer{};
    };
    CDAudio cd(sender);
    // ReWind switches to milliseconds, reads the position, then reads the mode. 2000 - 5000 gives
    // -3000, which is sent as it is. It goes out as a seek because the drive is stopped, and the
    // tmsf format is restored last.
    QVERIFY(!cd.ReWind(5000));
    QCOMPARE(sender.sent, (QStringList{"set cd time format milliseconds", "status cd position wait", "status cd mode",
                                       "seek cd to -3000", "set cd time format tmsf wait"}));
    // The position query passes a 40-character buffer, unlike the 30 used by the status members.
    QCOMPARE(sender.replyLengths[1], 40);
}

void tst_CDAudio::fastForwardWhilePlaying()
{
    RecordingSender sender;
    sender.answer = [](const QString &c) {
        if (c == QLatin1String("status cd position wait"))
            return RecordingSender::Answer{0, QStringLiteral("2147480000")};
        if (c == QLatin1String("status cd mode"))
            return RecordingSender::Answer{0, QStringLiteral("playing")};
        return RecordingSender::Answer{};
    };
    CDAudio cd(sender);
    QVERIFY(!cd.FastForward(3000));
    // 2147480000 + 3000 = 2147483000, still below 2147483647. Since the mode is playing, the new
    // position goes out as "play from" rather than seek, fourth after the format, position and
    // mode commands.
    QCOMPARE(sender.sent.at(3), QStringLiteral("play cd from 2147483000"));
    // Past the 32-bit range: overflow, nothing sent after the position.
    sender.sent.clear();
    // 2147480000 + 5000 = 2147485000, above 2147483647.
    const platform::ControlError error = cd.FastForward(5000);
    QCOMPARE(error.Number, 6);
    QCOMPARE(sender.sent, (QStringList{"set cd time format milliseconds", "status cd position wait"}));
}

void tst_CDAudio::noDeviceOpen()
{
    RecordingSender sender;
    sender.answer = nothingOpen;
    CDAudio cd(sender);
    // Every command answers code 2 with no reply. The queries fall back to false, 0 or an empty
    // string rather than raising an error.
    QCOMPARE(cd.CheckCD(), false);
    QCOMPARE(cd.GetNumTracks(), qint16(0));
    QCOMPARE(cd.GetCDLength(), QString());
    QCOMPARE(cd.CheckIfPlaying(), qint16(0));
    qint16 track = 7, min = 7, sec = 7, mil = 7;
    bool fin = false;
    // GetCDPosition sets fin and leaves the out-parameters as they were, so track keeps its 7.
    QCOMPARE(cd.GetCDPosition(track, min, sec, mil, fin), QString());
    QVERIFY(fin);
    QCOMPARE(track, qint16(7));
    // FastForward, unlike the queries, reports the failure as error 13 with a description.
    const platform::ControlError error = cd.FastForward(1000);
    QCOMPARE(error.Number, 13);
    QVERIFY(!error.Description.isEmpty());

    // The same through the real interpreter before any open.
    CDAudio real;
    // The default-constructed CDAudio talks to the interpreter, which has no alias open after
    // cleanup, and gives the same fallbacks.
    QCOMPARE(real.CheckCD(), false);
    QCOMPARE(real.GetNumTracks(), qint16(0));
    QCOMPARE(real.FastForward(1000).Number, 13);
}

void tst_CDAudio::positionConversionStopsAtFirstFailure()
{
    RecordingSender sender;
    sender.answer = [](const QString &) { return RecordingSender::Answer{0, QStringLiteral("04:12:xx:30")}; };
    CDAudio cd(sender);
    qint16 track = 0, min = 0, sec = 9, mil = 9;
    bool fin = false;
    // The reply is read field by field between the colons. 04 and 12 convert, xx does not, and
    // conversion stops there, so sec and mil keep their 9 even though 30 would convert.
    QCOMPARE(cd.GetCDPosition(track, min, sec, mil, fin), QString());
    QVERIFY(fin);
    QCOMPARE((QList<qint16>{track, min, sec, mil}), (QList<qint16>{4, 12, 9, 9}));
}

void tst_CDAudio::interpreterOnSimulatedDrive()
{
    TestEnvironment env;
    SimulatedDrives drives;
    // Three tracks: 0:02:00, 3:10:20, 6:00:00; lead-out 10:00:01.
    SimulatedDrive &drive = drives.add(QStringLiteral("/dev/sr0"), audioDisc({150, 14270, 27000, 45001}));
    CDAudio cd;
    cd.ReadyDevice(QStringLiteral("D:"));
    QVERIFY(cd.CheckCD());
    QCOMPARE(cd.GetNumTracks(), qint16(3));
    // Track 1 runs 14270 - 150 = 14120 frames at 75 per second: 188 seconds and 20 frames,
    // 03:08:20.
    QCOMPARE(cd.GetTrackLength(1), QStringLiteral("03:08:20"));
    // The last track reads 04:00:00 although 45001 - 27000 = 18001 frames, one frame more than
    // four minutes.
    QCOMPARE(cd.GetTrackLength(3), QStringLiteral("04:00:00"));
    // The disc length is the full 45001 - 150 = 44851 frames: 598 seconds and 1 frame, 09:58:01.
    QCOMPARE(cd.GetCDLength(), QStringLiteral("09:58:01"));

    // SeekCDtoX plays from the start of track 2 to the lead-out, 14270 to 45001.
    cd.SeekCDtoX(2);
    QCOMPARE(drive.play, SimulatedDrive::Play::Playing);
    QCOMPARE(drive.log.filter("CDROMPLAYMSF").last(), QStringLiteral("CDROMPLAYMSF 14270 45001"));
    QCOMPARE(cd.CheckIfPlaying(), qint16(1));
    // 4885 frames past the start of track 2 is 65 seconds and 10 frames. It is reported as track
    // 02, then 01:05, then frame 10, and mil receives the frame count.
    drive.positionFrames = 14270 + 75 * 65 + 10; // the drive has played 1:05 and 10 frames
    qint16 track = 0, min = 0, sec = 0, mil = 0;
    bool fin = false;
    QCOMPARE(cd.GetCDPosition(track, min, sec, mil, fin), QStringLiteral("02:01:05:10"));
    QVERIFY(!fin);
    QCOMPARE((QList<qint16>{track, min, sec, mil}), (QList<qint16>{2, 1, 5, 10}));

    cd.PausePlay();
    QCOMPARE(drive.play, SimulatedDrive::Play::Paused);
    QCOMPARE(cd.CheckIfPlaying(), qint16(0));
    cd.StartPlay(); // resumes where it paused
    QCOMPARE(drive.log.last(), QStringLiteral("CDROMRESUME"));

    // Milliseconds: the position from the start of the disc.
    cd.SetFormat_milliseconds();
    // In milliseconds, the last track's four minutes read 240000.
    QCOMPARE(cd.GetTrackLength(3), QStringLiteral("240000"));
    QVERIFY(!cd.FastForward(2000));
    // 2000 ms at 75 frames per second moves the drive 150 frames on.
    QCOMPARE(drive.positionFrames, 14270 + 75 * 65 + 10 + 150);

    cd.StopPlay();
    QCOMPARE(drive.play, SimulatedDrive::Play::Stopped);
    cd.EjectCD();
    QVERIFY(drive.doorOpen);
    // With the door open, CheckCD reports no disc.
    QVERIFY(!cd.CheckCD());
    cd.CloseCD();
    QVERIFY(!drive.doorOpen);

    // A move to track 2, then to a track the disc does not have: refused with
    // our text, and "Play cd" still goes out (playing on from where it is).
    QCOMPARE(cd.MoveCD(2), QString());
    QCOMPARE(drive.log.last(), QStringLiteral("CDROMPLAYMSF 14270 45001"));
    // Track 50 lies past the three tracks. MoveCD returns the interpreter's OutOfRange text, and
    // the drive keeps its last play command.
    QCOMPARE(cd.MoveCD(50), platform::mci::interpreter().errorString(platform::mci::OutOfRange));
    QCOMPARE(drive.log.last(), QStringLiteral("CDROMPLAYMSF 14270 45001"));
    QCOMPARE(drive.play, SimulatedDrive::Play::Playing);

    // UnloadAll closes the drive exactly once, after which the alias no longer answers and CheckCD
    // is false.
    cd.UnloadAll();
    const int closes = int(drive.log.count(QStringLiteral("close")));
    QCOMPARE(closes, 1);
    QVERIFY(!cd.CheckCD());
}

void tst_CDAudio::interpreterReadsCommandsLoosely()
{
    TestEnvironment env;
    SimulatedDrives drives;
    drives.add(QStringLiteral("/dev/sr0"), audioDisc({150, 14270, 27000, 45001}));
    platform::mci::StringSender &mci = platform::mci::interpreter();
    // Keywords are read in any case and runs of blanks are ignored; no reply buffer is needed.
    QCOMPARE(mci.sendString(QStringLiteral("OPEN d:   TYPE CdAudio ALIAS cd wait")), 0);
    QString reply;
    QCOMPARE(mci.sendString(QStringLiteral("Status  cd   Number of Tracks   WAIT"), &reply, 30), 0);
    QCOMPARE(reply, QStringLiteral("3"));
    // The alias cd is still open from the open above.
    QCOMPARE(mci.sendString(QStringLiteral("open D: type cdaudio alias cd")), int(platform::mci::AliasInUse));
    QCOMPARE(mci.sendString(QStringLiteral("fly cd to the moon")), int(platform::mci::UnknownCommand));
    QCOMPARE(mci.sendString(QStringLiteral("play other")), int(platform::mci::UnknownAlias));
    // Only one drive is simulated here, so opening E: fails with NoSuchDrive.
    QCOMPARE(mci.sendString(QStringLiteral("open E: type cdaudio alias e")), int(platform::mci::NoSuchDrive));
    QCOMPARE(mci.sendString(QStringLiteral("set cd time format msf")), 0);
    // In msf format, positions are minutes:seconds:frames from the disc start. After playing from
    // 3:00:00, the position reads 03:00:00 and the mode reads playing.
    QCOMPARE(mci.sendString(QStringLiteral("play cd from 3:00:00 to 4:00:00")), 0);
    QCOMPARE(mci.sendString(QStringLiteral("status cd position"), &reply, 30), 0);
    QCOMPARE(reply, QStringLiteral("03:00:00"));
    QCOMPARE(mci.sendString(QStringLiteral("status cd mode"), &reply, 30), 0);
    QCOMPARE(reply, QStringLiteral("playing"));
    // 11:00:00 lies past the lead-out at 10:00:01, so the play is refused as OutOfRange.
    QCOMPARE(mci.sendString(QStringLiteral("play cd from 11:00:00")), int(platform::mci::OutOfRange));
    QVERIFY(!mci.errorString(platform::mci::OutOfRange).isEmpty());
    QCOMPARE(mci.sendString(QStringLiteral("close cd")), 0);
    // After close the alias is unknown, and the failed status also clears reply, which held
    // "playing" before.
    QCOMPARE(mci.sendString(QStringLiteral("status cd mode"), &reply, 30), int(platform::mci::UnknownAlias));
    QCOMPARE(reply, QString());
}

AMBRELO_TEST_CLASS(tst_CDAudio)
#include "tst_CDAudio.moc"
