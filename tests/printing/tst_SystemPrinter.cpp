#include "TestSupport.h"

#include "platform/SystemPrinter.h"
#include "printing/FrmJaquette.h"
#include "printing/NomFichierPdf.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using platform::PrintOutcome;
using platform::SystemPrinter;

class tst_SystemPrinter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { m_env = std::make_unique<testsupport::TestEnvironment>(); }
    void cleanup() { m_env.reset(); }

    void pdfName_data();
    void pdfName();
    void testPageOutline();
    void spineTextIsText();
    void nameTakenByFolder();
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
    DessinerCadre(printer, 0, 0, 100 * mm, 50 * mm);
    const PrintOutcome out = printer.endDocument();
    QCOMPARE(out.status, PrintOutcome::Status::Done);
    QVERIFY(out.toFile);
    const QString pdf = testsupport::outputFolder() + QStringLiteral("/print-test-page.pdf");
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

void tst_SystemPrinter::nameTakenByFolder()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Livret.pdf")));
    QFile older(dir.path() + QStringLiteral("/Boitier CD.pdf"));
    QVERIFY(older.open(QIODevice::WriteOnly));
    older.write("older");
    older.close();

    SystemPrinter printer(dir.path());
    printer.chooseFile();
    printer.setDocumentName(QStringLiteral("Livret"));
    DessinerCadre(printer, 0, 0, 1000, 1000);
    const PrintOutcome out = printer.endDocument();
    QCOMPARE(out.status, PrintOutcome::Status::Failed);
    QVERIFY(!out.reason.isEmpty());
    QVERIFY(out.reason.contains(QStringLiteral("Livret.pdf")));
    // No partial file is left; the folder and the older PDF are untouched.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Boitier CD.pdf")});
    QVERIFY(QFileInfo(dir.path() + QStringLiteral("/Livret.pdf")).isDir());

    // The next document goes through.
    printer.setDocumentName(QStringLiteral("Boitier CD"));
    DessinerCadre(printer, 0, 0, 1000, 1000);
    QCOMPARE(printer.endDocument().status, PrintOutcome::Status::Done);
    QVERIFY(QFileInfo(dir.path() + QStringLiteral("/Boitier CD.pdf")).size() > 100);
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
