#include "FatImage.h"
#include "TestSupport.h"

#include "platform/FileWriter.h"
#include "platform/SystemPrinter.h"
#include "printing/CadreImpression.h"
#include "printing/FrmJaquette.h"
#include "printing/NomFichierPdf.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <memory>
#include <optional>

#include <sys/resource.h>
#include <sys/stat.h>

using platform::PrintOutcome;
using platform::SystemPrinter;

class tst_SystemPrinter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { m_env = std::make_unique<testsupport::TestEnvironment>(); }
    void cleanup() { m_env.reset(); }

    void pdfName_data();
    void pdfName();
    void pdfNameCutWithoutBlanks_data();
    void pdfNameCutWithoutBlanks();
    void testPageOutline();
    void spineTextIsText();
    void secondPrintKeepsFirst();
    void printsOnAFatStick();
    void laterPrintKeepsKindWhole_data();
    void laterPrintKeepsKindWhole();
    void nameTakenByFolder();
    void writeFailureKeepsOlder();
    void engineWriteFailureLeavesNoPdf_data();
    void engineWriteFailureLeavesNoPdf();
    void nothingDrawnNoDocument();

private:
    std::unique_ptr<testsupport::TestEnvironment> m_env;
};

void tst_SystemPrinter::pdfName_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("name");
    QTest::newRow("title and box") << "Nuits blanches" << "Boitier CD" << "Nuits blanches - Boitier CD";
    QTest::newRow("empty title") << "" << "Livret" << "Livret";
    QTest::newRow("blank title") << "   " << "Livret" << "Livret";
    QTest::newRow("record-file rules") << " AC/DC: Live #1 " << "Boitier Dvd" << "AC_DC_ Live _1 - Boitier Dvd";
    QTest::newRow("no way out of the folder") << "../../etc" << "Livret" << "______etc - Livret";
}

void tst_SystemPrinter::pdfName()
{
    QFETCH(QString, title);
    QFETCH(QString, box);
    QFETCH(QString, name);
    QCOMPARE(NomFichierPdf(title, box), name);

    // Long titles are cut on a character boundary so that the file name fits 255 bytes.
    const QString longName = NomFichierPdf(QString(300, QChar(0xE9)), QStringLiteral("Boitier CD"));
    const QByteArray bytes = QFile::encodeName(SystemPrinter::pdfFileName(longName));
    QVERIFY(bytes.size() <= 255);
    QVERIFY(bytes.size() >= 254);
    QVERIFY(longName.endsWith(QStringLiteral(" - Boitier CD")));
}

// A title too long for a file name is cut; where the cut falls right after a
// word, the blanks there go, so that " - " follows the last letter kept and
// the name never holds two blanks in a row. The titles are built so that the
// letters that fit end where each row says (x: filler letters).
void tst_SystemPrinter::pdfNameCutWithoutBlanks_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("ending"); // the name's end
    const QString x = QStringLiteral("x");
    const QString e = QString(QChar(0xE9)); // two bytes in a file name
    QTest::newRow("cut after a word") << x.repeated(227) + " les rues de Paris" << "Boitier Dvd"
                                      << "x les rues - Boitier Dvd";
    QTest::newRow("cut after two blanks") << x.repeated(226) + " les rues  de Paris" << "Boitier Dvd"
                                          << "x les rues - Boitier Dvd";
    QTest::newRow("cut after a word, another box") << x.repeated(228) + " les rues de Paris" << "Boitier CD"
                                                   << "x les rues - Boitier CD";
    QTest::newRow("cut after a word, letters of two bytes") << e.repeated(113) + "x les rues de Paris"
                                                            << "Boitier Dvd" << "x les rues - Boitier Dvd";
    QTest::newRow("cut in a word") << x.repeated(227) + " les ruelles de Paris" << "Boitier Dvd"
                                   << "x les ruell - Boitier Dvd";
    QTest::newRow("cut before a blank") << x.repeated(226) + " les rues d Paris" << "Boitier Dvd"
                                                     << "x les rues d - Boitier Dvd";
    QTest::newRow("whole title") << "Sous les rues de Paris" << "Boitier Dvd" << "Sous les rues de Paris - Boitier Dvd";
    QTest::newRow("whole title that just fits") << x.repeated(226) + " les rues " + x
                                                << "Boitier Dvd" << "x les rues x - Boitier Dvd";
}

void tst_SystemPrinter::pdfNameCutWithoutBlanks()
{
    QFETCH(QString, title);
    QFETCH(QString, box);
    QFETCH(QString, ending);
    const QString fileName = SystemPrinter::pdfFileName(NomFichierPdf(title, box));
    QVERIFY2(fileName.endsWith(ending + QStringLiteral(".pdf")), qPrintable(fileName.right(40)));
    QVERIFY2(!fileName.contains(QStringLiteral("  ")), qPrintable(fileName.right(40)));
    QVERIFY(QFile::encodeName(fileName).size() <= 255);
    // The title's first letters, none left out but the blanks at the cut.
    const QString kept = fileName.chopped(QStringLiteral(" - .pdf").size() + box.size());
    QVERIFY(title.startsWith(kept));
    QVERIFY(!kept.back().isSpace());
}

void tst_SystemPrinter::testPageOutline()
{
    SystemPrinter printer(testsupport::outputFolder());
    printer.chooseFile();
    printer.setDocumentName(QStringLiteral("print-test-page"));
    printer.setPrintQuality(-4);
    // A4 without margins (a PDF's A4 is 595 x 842 points, 0.1 mm under 210 x 297 mm).
    QVERIFY2(qAbs(printer.pageWidth() - 210 / 25.4 * 1440) < 10, qPrintable(QString::number(printer.pageWidth())));
    QVERIFY2(qAbs(printer.pageHeight() - 297 / 25.4 * 1440) < 10, qPrintable(QString::number(printer.pageHeight())));
    const double mm = 1440 / 25.4;
    // The page of the last run gives way: a second one would be kept beside it.
    const QString pdf = testsupport::outputFolder() + QStringLiteral("/print-test-page.pdf");
    QFile::remove(pdf);
    DessinerCadre(printer, 0, 0, 100 * mm, 50 * mm);
    const PrintOutcome out = printer.endDocument();
    QCOMPARE(out.status, PrintOutcome::Status::Done);
    QVERIFY(out.toFile);
    QCOMPARE(out.output, pdf);
    QVERIFY(QFile::exists(pdf));

    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        QSKIP("pdftoppm (poppler-utils) is not installed");
    const QString pngBase = testsupport::outputFolder() + QStringLiteral("/print-test-page");
    QCOMPARE(QProcess::execute(QStringLiteral("pdftoppm"),
                               {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-png"),
                                QStringLiteral("-singlefile"), pdf, pngBase}),
             0);
    const QImage page(pngBase + QStringLiteral(".png"));
    QVERIFY(!page.isNull());
    QVERIFY(qAbs(page.width() - 1240) <= 1 && qAbs(page.height() - 1754) <= 1);
    QRect red;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            if (c.red() > 150 && c.red() - c.green() > 80 && c.red() - c.blue() > 80)
                red |= QRect(x, y, 1, 1);
        }
    // 100 x 50 mm at 150 dpi: 590.6 x 295.3 pixels from the sheet's corner.
    QVERIFY2(red.left() <= 1 && red.top() <= 1, qPrintable(QStringLiteral("%1,%2").arg(red.left()).arg(red.top())));
    QVERIFY2(qAbs(red.right() - 590.55) <= 1.5 && qAbs(red.bottom() - 295.28) <= 1.5,
             qPrintable(QStringLiteral("%1,%2").arg(red.right()).arg(red.bottom())));
    // Inside the outline the page stays white.
    QCOMPARE(page.pixelColor(300, 150), QColor(Qt::white));
}

void tst_SystemPrinter::spineTextIsText()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    QTemporaryDir dir;
    SystemPrinter printer(dir.path());
    printer.chooseFile();
    printer.setDocumentName(QStringLiteral("Nuits blanches - Boitier Dvd"));
    FrmJaquette jaq;
    jaq.TexteTrancheEnImage(jaq.PicCentre, 0, 0, 500, 8000, 0, QStringLiteral("Nuits blanches au bord du lac"));
    jaq.PivoterImage(2, jaq.PhotoTemp); // nothing to turn: PhotoTemp is empty
    jaq.TexteTrancheEnImage(jaq.PicCentre, 0, 0, 500, 8000, 0, QStringLiteral("Nuits blanches au bord du lac"));
    jaq.PlacerImage(jaq.PhotoTemp, jaq.PhotoTemp_Bis, 1000, 1000, printer);
    const PrintOutcome out = printer.endDocument();
    QCOMPARE(out.status, PrintOutcome::Status::Done);
    QCOMPARE(out.output, dir.path() + QStringLiteral("/Nuits blanches - Boitier Dvd.pdf"));

    QProcess p;
    p.start(QStringLiteral("pdftotext"), {out.output, QStringLiteral("-")});
    QVERIFY(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    QVERIFY2(text.contains(QStringLiteral("Nuits blanches au bord du lac")), qPrintable(text));
    // Only the PDF is left in the folder.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("Nuits blanches - Boitier Dvd.pdf")});
}

namespace {

QByteArray contentOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

mode_t modeOf(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// Sets the umask for its lifetime.
class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask) : m_old(::umask(mask)) {}
    ~ScopedUmask() { ::umask(m_old); }

private:
    mode_t m_old;
};

PrintOutcome printFrame(SystemPrinter &printer, const QString &name, double size)
{
    printer.setDocumentName(name);
    DessinerCadre(printer, 0, 0, size, size);
    return printer.endDocument();
}

QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

void tst_SystemPrinter::secondPrintKeepsFirst()
{
    const ScopedUmask mask(022);
    QTemporaryDir dir;
    SystemPrinter printer(dir.path());
    printer.chooseFile();
    const QString name = QStringLiteral("Nuits blanches - Boitier CD");
    const QString first = dir.path() + QStringLiteral("/Nuits blanches - Boitier CD.pdf");
    const QString second = dir.path() + QStringLiteral("/Nuits blanches - Boitier CD (2).pdf");

    const PrintOutcome one = printFrame(printer, name, 1000);
    QCOMPARE(one.status, PrintOutcome::Status::Done);
    QCOMPARE(one.output, first);
    const QByteArray firstBytes = contentOf(first);
    QVERIFY(firstBytes.startsWith("%PDF"));

    // The next print of the same album and box goes beside it, and the
    // printer's name says so beforehand.
    printer.setDocumentName(name);
    QCOMPARE(printer.name(), second);
    const PrintOutcome two = printFrame(printer, name, 3000);
    QCOMPARE(two.status, PrintOutcome::Status::Done);
    QCOMPARE(two.output, second);
    QCOMPARE(contentOf(first), firstBytes);
    QVERIFY(contentOf(second).startsWith("%PDF"));
    QVERIFY(contentOf(second) != firstBytes);
    // Readable by others as every file the program writes (0666 less the
    // umask), not private as a scratch file; no scratch file left.
    QCOMPARE(modeOf(first), mode_t(0644));
    QCOMPARE(modeOf(second), mode_t(0644));
    QCOMPARE(filesIn(dir.path()), (QStringList{QFileInfo(second).fileName(), QFileInfo(first).fileName()}));

    // The first free name: once the first PDF is gone, its name is free again.
    QVERIFY(QFile::remove(first));
    QCOMPARE(printFrame(printer, name, 2000).output, first);
    QCOMPARE(printFrame(printer, name, 2000).output,
             dir.path() + QStringLiteral("/Nuits blanches - Boitier CD (3).pdf"));
}

// PDFs printed onto a FAT stick mounted through FUSE, which has no hard
// links, no rename that refuses to replace and keeps no permissions: each
// print is written, never over an earlier one, and the end-of-print message
// names the file written.
void tst_SystemPrinter::printsOnAFatStick()
{
    const testsupport::MountedFatImage stick;
    if (!stick.mounted())
        QSKIP(qPrintable(QStringLiteral("no FAT stick through FUSE: ") + stick.skipReason()));
    const QString folder = stick.path() + QStringLiteral("/Pochettes");
    QVERIFY(QDir().mkpath(folder));
    SystemPrinter printer(folder);
    printer.chooseFile();
    const QString title = QStringLiteral("Essai");
    const QString name = NomFichierPdf(title, QStringLiteral("Boitier Dvd"));
    QStringList written;
    for (int n = 1; n <= 3; ++n) {
        const PrintOutcome out = printFrame(printer, name, 1000.0 * n);
        QVERIFY2(out.status == PrintOutcome::Status::Done, qPrintable(out.reason));
        const QString expected = folder + (n == 1 ? QStringLiteral("/Essai - Boitier Dvd.pdf")
                                                  : QStringLiteral("/Essai - Boitier Dvd (%1).pdf").arg(n));
        QCOMPARE(out.output, expected);
        QVERIFY(contentOf(expected).startsWith("%PDF"));
        const QString message = MessageFinImpression(out, title);
        QVERIFY2(message.endsWith(QLatin1Char('\n') + expected), qPrintable(message));
        written << QFileInfo(expected).fileName();
    }
    // Each print is the one made then: none replaced an earlier one.
    QVERIFY(contentOf(folder + QStringLiteral("/Essai - Boitier Dvd.pdf")) != contentOf(folder + QStringLiteral("/Essai - Boitier Dvd (2).pdf")));
    written.sort();
    QCOMPARE(filesIn(folder), written);
}

// The same jacket printed again and again: each PDF's number takes its room
// from the album title, never from the kind, and the blanks where the title
// was cut go; the end-of-print message names the file written. The titles
// are built so that the cut falls where each row says (x: filler letters).
void tst_SystemPrinter::laterPrintKeepsKindWhole_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("print"); // the how-manieth print of the same jacket
    QTest::addColumn<QString>("album"); // the end of the album part of its name
    const QString x = QStringLiteral("x");
    const QString e = QString(QChar(0xE9)); // two bytes in a file name
    QString ville;
    while (ville.size() < 250)
        ville += QStringLiteral("Sous les pavés de la ville ");
    ville.truncate(250);
    const struct {
        const char *name;
        QString title;
        QString album[3]; // first, second and tenth print
    } titles[] = {
        {"short title", QStringLiteral("Sous les rues de Paris"),
         {QStringLiteral("Sous les rues de Paris"), QStringLiteral("Sous les rues de Paris"),
          QStringLiteral("Sous les rues de Paris")}},
        {"title of 250 letters", ville,
         {QStringLiteral("ville Sous les pav"), QStringLiteral("ville Sous les"), QStringLiteral("ville Sous les")}},
        {"the number's room ends a word", x.repeated(223) + QStringLiteral(" les rues de Paris"),
         {QStringLiteral("les rues de P"), QStringLiteral("x les rues"), QStringLiteral("x les rues")}},
        {"title that fills the first name", x.repeated(237),
         {x.repeated(237), x.repeated(233), x.repeated(232)}},
        {"letters of two bytes", e.repeated(125), {e.repeated(118), e.repeated(116), e.repeated(116)}},
    };
    const int prints[] = {1, 2, 10};
    for (const auto &t : titles)
        for (int i = 0; i < 3; ++i)
            QTest::addRow("%s, print %d", t.name, prints[i]) << t.title << prints[i] << t.album[i];
}

void tst_SystemPrinter::laterPrintKeepsKindWhole()
{
    QFETCH(QString, title);
    QFETCH(int, print);
    QFETCH(QString, album);
    const QString box = QStringLiteral("Boitier Dvd");
    QTemporaryDir dir;
    SystemPrinter printer(dir.path());
    printer.chooseFile();
    PrintOutcome out;
    for (int n = 1; n <= print; ++n) {
        out = printFrame(printer, NomFichierPdf(title, box), 1000);
        QCOMPARE(out.status, PrintOutcome::Status::Done);
    }
    const QString fileName = QFileInfo(out.output).fileName();
    const QString ending = print == 1 ? QStringLiteral(" - Boitier Dvd.pdf")
                                      : QStringLiteral(" - Boitier Dvd (%1).pdf").arg(print);
    QVERIFY2(fileName.endsWith(album + ending), qPrintable(fileName.right(60)));
    QVERIFY2(!fileName.contains(QStringLiteral("  ")), qPrintable(fileName.right(60)));
    QVERIFY(QFile::encodeName(fileName).size() <= 255);
    // The album part: the title's first letters, none left out.
    const QString kept = fileName.chopped(ending.size());
    QVERIFY(title.startsWith(kept));
    QVERIFY(!kept.back().isSpace());
    // Every print is there, this one under the name the message gives.
    QCOMPARE(filesIn(dir.path()).size(), print);
    QCOMPARE(QFileInfo(out.output).absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
    QVERIFY(QFileInfo(out.output).isFile());
    const QString message = MessageFinImpression(out, title);
    QVERIFY2(message.endsWith(QLatin1Char('\n') + out.output), qPrintable(message.right(80)));
}

void tst_SystemPrinter::nameTakenByFolder()
{
    // A folder holding the name is passed over like a file: never replaced.
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Livret.pdf")));
    SystemPrinter printer(dir.path());
    printer.chooseFile();
    const PrintOutcome out = printFrame(printer, QStringLiteral("Livret"), 1000);
    QCOMPARE(out.status, PrintOutcome::Status::Done);
    QCOMPARE(out.output, dir.path() + QStringLiteral("/Livret (2).pdf"));
    QVERIFY(QFileInfo(dir.path() + QStringLiteral("/Livret.pdf")).isDir());
    QCOMPARE(filesIn(dir.path()), QStringList{QStringLiteral("Livret (2).pdf")});
}

void tst_SystemPrinter::writeFailureKeepsOlder()
{
    QTemporaryDir dir;
    QFile older(dir.path() + QStringLiteral("/Boitier CD.pdf"));
    QVERIFY(older.open(QIODevice::WriteOnly));
    older.write("older");
    older.close();

    SystemPrinter printer(dir.path());
    printer.chooseFile();
    PrintOutcome out;
    {
        platform::ScopedWriteFailure disk(100, ENOSPC);
        out = printFrame(printer, QStringLiteral("Boitier CD"), 1000);
    }
    QCOMPARE(out.status, PrintOutcome::Status::Failed);
    QCOMPARE(out.reason, QStringLiteral("Le fichier %1/Boitier CD (2).pdf n'a pas pu être enregistré : "
                                        "le disque est plein.").arg(dir.path()));
    // No partial file is left; the older PDF is untouched.
    QCOMPARE(filesIn(dir.path()), QStringList{QStringLiteral("Boitier CD.pdf")});
    QCOMPARE(contentOf(older.fileName()), QByteArray("older"));

    // The next document goes through.
    QCOMPARE(printFrame(printer, QStringLiteral("Boitier CD"), 1000).status, PrintOutcome::Status::Done);
    QVERIFY(QFileInfo(dir.path() + QStringLiteral("/Boitier CD (2).pdf")).size() > 100);
}

namespace {

// Holds the process's largest file size while it lives: the system refuses
// any write past it (EFBIG, a full disk to the program), below every layer
// of our own, the PDF engine's included.
class ScopedFileSizeLimit {
public:
    explicit ScopedFileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldSignal = std::signal(SIGXFSZ, SIG_IGN); // a refused write, not the end of the process
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~ScopedFileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldSignal);
    }

private:
    rlimit m_old {};
    void (*m_oldSignal)(int) = nullptr;
};

} // namespace

// The documents folder fills up while the PDF engine writes: the print fails
// with the file and the cause, and leaves no PDF, empty or short.
void tst_SystemPrinter::engineWriteFailureLeavesNoPdf_data()
{
    QTest::addColumn<qint64>("bytesBefore");
    QTest::addColumn<bool>("systemLimit"); // the system refuses, not the writer's seam
    QTest::newRow("full before the first byte") << qint64(0) << false;
    QTest::newRow("full after the header") << qint64(100) << false;
    QTest::newRow("full after a first chunk") << qint64(70000) << false;
    QTest::newRow("system refuses every byte") << qint64(0) << true;
    QTest::newRow("system refuses past the header") << qint64(100) << true;
}

void tst_SystemPrinter::engineWriteFailureLeavesNoPdf()
{
    QFETCH(qint64, bytesBefore);
    QFETCH(bool, systemLimit);
    QTemporaryDir dir;
    SystemPrinter printer(dir.path());
    printer.chooseFile();
    // A photo of noise makes the document larger than one chunk of the writer.
    QImage photo(400, 300, QImage::Format_RGB32);
    QRandomGenerator noise(7);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, noise.generate() | 0xFF000000u);
    PrintOutcome out;
    {
        std::optional<platform::ScopedWriteFailure> seam;
        std::optional<ScopedFileSizeLimit> limit;
        if (systemLimit)
            limit.emplace(rlim_t(bytesBefore));
        else
            seam.emplace(bytesBefore, ENOSPC);
        printer.setDocumentName(QStringLiteral("Album"));
        printer.fillTiled(QRectF(0, 0, 6000, 4500), photo, QSizeF(6000, 4500));
        DessinerCadre(printer, 0, 0, 6000, 4500);
        out = printer.endDocument();
    }
    QCOMPARE(out.status, PrintOutcome::Status::Failed);
    QCOMPARE(out.reason, QStringLiteral("Le fichier %1/Album.pdf n'a pas pu être enregistré : le disque est plein.")
                             .arg(dir.path()));
    QCOMPARE(filesIn(dir.path()), QStringList());

    // With room again the same print goes through.
    printer.setDocumentName(QStringLiteral("Album"));
    printer.fillTiled(QRectF(0, 0, 6000, 4500), photo, QSizeF(6000, 4500));
    QCOMPARE(printer.endDocument().status, PrintOutcome::Status::Done);
    QVERIFY2(QFileInfo(dir.path() + QStringLiteral("/Album.pdf")).size() > 70000,
             qPrintable(QString::number(QFileInfo(dir.path() + QStringLiteral("/Album.pdf")).size())));
}

void tst_SystemPrinter::nothingDrawnNoDocument()
{
    QTemporaryDir dir;
    SystemPrinter printer(dir.path());
    printer.chooseFile();
    printer.setDocumentName(QStringLiteral("vide"));
    QCOMPARE(printer.endDocument().status, PrintOutcome::Status::Nothing);
    QVERIFY(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

AMBRELO_TEST_CLASS(tst_SystemPrinter)
#include "tst_SystemPrinter.moc"
