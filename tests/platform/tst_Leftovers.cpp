#include "TestSupport.h"

#include "platform/AppInstance.h"
#include "platform/FileWriter.h"
#include "platform/Leftovers.h"
#include "platform/ProgramFolder.h"
#include "platform/SystemPrinter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <sys/wait.h>
#include <unistd.h>

using namespace platform;

// What a copy killed in its work leaves behind, and the start that clears
// it: the writer's partial files and abandoned scratch folders go, anything
// else (a running copy's scratch folder above all) stays.
class tst_Leftovers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void partialFileNames_data();
    void partialFileNames();
    void killedSaveIsClearedAtStart();
};

namespace leftoverstest {

void writeFile(const QString &path, const QByteArray &bytes = "x")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The files (hidden ones included) under folder, relative to it.
QStringList filesUnder(const QString &folder)
{
    QStringList out;
    const QDir root(folder);
    QList<QString> pending{folder};
    while (!pending.isEmpty()) {
        const QDir dir(pending.takeFirst());
        for (const QFileInfo &info : dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
            if (info.isDir() && !info.isSymLink())
                pending << info.absoluteFilePath();
            else
                out << root.relativeFilePath(info.absoluteFilePath());
        }
    }
    out.sort();
    return out;
}

} // namespace leftoverstest

void tst_Leftovers::partialFileNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("partial");
    QTest::newRow("a jacket's") << ".Nuits blanches.audiocd.aB3xY9" << true;
    QTest::newRow("a settings file's") << ".test.ini.000000" << true;
    QTest::newRow("the folder probe's") << ".write-check.Zz9Zz9" << true;
    QTest::newRow("a long name, cut at 40 bytes")
        << QStringLiteral(".%1.abcdef").arg(QString(40, QLatin1Char('n'))) << true;
    QTest::newRow("longer than the writer makes")
        << QStringLiteral(".%1.abcdef").arg(QString(41, QLatin1Char('n'))) << false;
    QTest::newRow("not hidden") << "Nuits blanches.audiocd.aB3xY9" << false;
    QTest::newRow("five letters") << ".album.pdf.aB3xY" << false;
    QTest::newRow("seven letters") << ".album.pdf.aB3xY9z" << false;
    QTest::newRow("a sign among them") << ".album.pdf.aB3-Y9" << false;
    QTest::newRow("no name") << "..aB3xY9" << false;
    QTest::newRow("a hidden file") << ".bashrc" << false;
    QTest::newRow("the scratch folder's mark") << ".owner.lock" << false;
}

void tst_Leftovers::partialFileNames()
{
    QFETCH(QString, name);
    QFETCH(bool, partial);
    QCOMPARE(isPartialFileName(name), partial);
}

void tst_Leftovers::killedSaveIsClearedAtStart()
{
    using namespace leftoverstest;
    testsupport::TestEnvironment env;
    const QString jaquettes = ProgramFolder::filePath(QStringLiteral("jaquettes"));
    QVERIFY(ProgramFolder::makeFolder(QStringLiteral("jaquettes")));
    writeFile(jaquettes + QStringLiteral("/Nuits blanches.audiocd"), "the jacket saved before");

    // A copy killed while it saved a jacket: its scratch folder holds the
    // database being filled, and the jacket file is half written.
    const pid_t pid = ::fork();
    QVERIFY(pid >= 0);
    if (pid == 0) {
        ScratchFolder scratch(QStringLiteral("jaquette"));
        QFile database(scratch.filePath(QStringLiteral("jaquette.audiocd")));
        bool ok = scratch.isValid() && database.open(QIODevice::WriteOnly) && database.write(QByteArray(4096, 'd')) == 4096;
        database.close();
        UserFileStream jacket(jaquettes + QStringLiteral("/Nuits blanches.audiocd"));
        ok = ok && jacket.open(QIODevice::WriteOnly) && jacket.write(QByteArray(200000, 'j')) == 200000;
        ::_exit(ok ? 0 : 1); // killed: no destructor runs
    }
    int status = 0;
    QCOMPARE(::waitpid(pid, &status, 0), pid);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);

    // Other leftovers of the writer, in the folders this copy writes.
    const QString settingsFolder = QFileInfo(AppInstance::settingsLockPath()).absolutePath();
    writeFile(settingsFolder + QStringLiteral("/.test.ini.q1W2e3"));
    writeFile(SystemPrinter::documentsPdfFolder() + QStringLiteral("/.Album - Livret.pdf.Ab12Cd"));
    writeFile(ProgramFolder::filePath(QStringLiteral("Langues/.french.lng.zZ9yY8")));
    // A scratch folder from before folders had a mark.
    const QString unmarked = env.tempFolder() + QLatin1Char('/') + QCoreApplication::applicationName().toLower()
                             + QStringLiteral("-jaquette-OlD123");
    writeFile(unmarked + QStringLiteral("/jaquette.audiocd"));

    // What is not a leftover: the user's files, a name close to a partial
    // one, a link, what lies deeper or belongs to the web engine, a folder
    // in the making, another program's scratch folder and this copy's own.
    writeFile(jaquettes + QStringLiteral("/.notes"));
    writeFile(jaquettes + QStringLiteral("/.Nuits blanches.audiocd.aB3xY"));
    QVERIFY(QFile::link(jaquettes + QStringLiteral("/Nuits blanches.audiocd"),
                        jaquettes + QStringLiteral("/.lien.audiocd.aB3xY9")));
    writeFile(ProgramFolder::filePath(QStringLiteral("Photos/vacances/.photo.jpg.aB3xY9")));
    writeFile(ProgramFolder::filePath(QStringLiteral("web/.org.chromium.Chromium.aB3xY9")));
    const QString making = env.tempFolder() + QLatin1Char('/') + QCoreApplication::applicationName().toLower()
                           + QStringLiteral("-jaquette-NeW456");
    QVERIFY(QDir().mkpath(making));
    writeFile(env.tempFolder() + QStringLiteral("/autre-jaquette-AbCdEf/jaquette.audiocd"));
    const ScratchFolder running(QStringLiteral("jaquette"));
    QVERIFY(running.isValid());
    writeFile(running.filePath(QStringLiteral("jaquette.audiocd")));

    const QStringList programBefore = filesUnder(ProgramFolder::path());
    const QStringList tempBefore = filesUnder(env.tempFolder());
    QCOMPARE(programBefore.filter(QStringLiteral("jaquettes/.Nuits blanches.audiocd.")).size(), 2);
    QCOMPARE(tempBefore.filter(QStringLiteral("jaquette.audiocd")).size(), 4);

    const QStringList removed = removeLeftovers();

    // The killed save's partial file is gone, the jacket saved before stays.
    QCOMPARE(filesUnder(jaquettes),
             (QStringList{QStringLiteral(".Nuits blanches.audiocd.aB3xY"), QStringLiteral(".lien.audiocd.aB3xY9"),
                          QStringLiteral(".notes"), QStringLiteral("Nuits blanches.audiocd")}));
    QFile saved(jaquettes + QStringLiteral("/Nuits blanches.audiocd"));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), QByteArray("the jacket saved before"));
    QVERIFY(!QFile::exists(settingsFolder + QStringLiteral("/.test.ini.q1W2e3")));
    QVERIFY(!QFile::exists(SystemPrinter::documentsPdfFolder() + QStringLiteral("/.Album - Livret.pdf.Ab12Cd")));
    QVERIFY(!QFile::exists(ProgramFolder::filePath(QStringLiteral("Langues/.french.lng.zZ9yY8"))));
    QVERIFY(QFile::exists(ProgramFolder::filePath(QStringLiteral("Photos/vacances/.photo.jpg.aB3xY9"))));
    QVERIFY(QFile::exists(ProgramFolder::filePath(QStringLiteral("web/.org.chromium.Chromium.aB3xY9"))));

    // The killed copy's scratch folder and the unmarked one are gone; the
    // running copy's, the one in the making and the other program's stay.
    QVERIFY(!QFileInfo::exists(unmarked));
    QVERIFY(QFileInfo::exists(making));
    QVERIFY(QFileInfo::exists(env.tempFolder() + QStringLiteral("/autre-jaquette-AbCdEf/jaquette.audiocd")));
    QVERIFY(QFileInfo::exists(running.filePath(QStringLiteral("jaquette.audiocd"))));
    QVERIFY(QFileInfo::exists(running.filePath(ScratchFolder::ownerLockName())));
    const QStringList tempAfter = filesUnder(env.tempFolder());
    QCOMPARE(tempAfter.filter(QStringLiteral("jaquette.audiocd")).size(), 2);
    QCOMPARE(removed.size(), 6);

    // A second start finds nothing more.
    QVERIFY(removeLeftovers().isEmpty());
}

AMBRELO_TEST_CLASS(tst_Leftovers)
#include "tst_Leftovers.moc"
