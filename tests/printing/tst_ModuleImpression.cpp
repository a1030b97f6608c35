#include "TestSupport.h"

#include "platform/CommonDialog.h"
#include "platform/DialogSeam.h"
#include "platform/ImpressionSysteme.h"
#include "platform/Printer.h"
#include "platform/SystemPrinter.h"

#include <QDir>
#include <QFile>
#include <QPagedPaintDevice>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using platform::PrintOutcome;
using platform::SystemPrinter;

// Qt Print Support is in a module loaded at the first use: the real one,
// found beside the test programs as beside the program, and a missing one.
class tst_ModuleImpression : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { m_env = std::make_unique<testsupport::TestEnvironment>(); }
    void cleanup()
    {
        qunsetenv("AMBRELO_PRINTSUPPORT_MODULE");
        m_env.reset();
    }

    void realModuleGivesPrinters();
    void missingModulePrintsToPdfOnly_data();
    void missingModulePrintsToPdfOnly();
    void missingModuleNoPrinterDialog();

private:
    std::unique_ptr<testsupport::TestEnvironment> m_env;
};

namespace {

void pointAtMissingModule()
{
    qputenv("AMBRELO_PRINTSUPPORT_MODULE", QByteArrayLiteral("/nonexistent/libambrelo_printsupport.so"));
}

} // namespace

void tst_ModuleImpression::realModuleGivesPrinters()
{
    platform::ImpressionSysteme *impression = platform::impressionSysteme();
    QVERIFY(impression);
    // The default printer, when there is one, is among the printers, and the
    // program's list puts it first.
    const QStringList names = impression->imprimantes();
    const QString def = impression->imprimanteParDefaut();
    QVERIFY(def.isEmpty() || names.contains(def));
    QCOMPARE(SystemPrinter::availablePrinters().size(), names.size());
    if (!def.isEmpty())
        QCOMPARE(SystemPrinter::availablePrinters().first(), def);

    // A document's page is the module's QPrinter, set up as asked.
    const std::unique_ptr<platform::ImprimanteSysteme> printer(
        impression->creerImprimante(names.value(0), QStringLiteral("Essai"), false, true));
    QVERIFY(printer);
    QCOMPARE(printer->nom(), names.value(0));
    QVERIFY(printer->resolution() > 0);
    QVERIFY(printer->page().width() > printer->page().height());
    QVERIFY(printer->page().setPageOrientation(QPageLayout::Portrait));
    QVERIFY(printer->page().width() < printer->page().height());
    QVERIFY(!printer->enErreur());
}

void tst_ModuleImpression::missingModulePrintsToPdfOnly_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("toFile");
    // A printer chosen by name cannot be printed on, and says why; without
    // a choice, as without any printer, the document goes to a PDF.
    QTest::newRow("printer chosen") << "Bureau" << false;
    QTest::newRow("default printer") << "" << false;
    QTest::newRow("file chosen") << "" << true;
}

void tst_ModuleImpression::missingModulePrintsToPdfOnly()
{
    QFETCH(QString, chosen);
    QFETCH(bool, toFile);
    pointAtMissingModule();
    QVERIFY(!platform::impressionSysteme());
    QVERIFY(SystemPrinter::availablePrinters().isEmpty());

    QTemporaryDir dir;
    SystemPrinter printer(dir.path());
    if (toFile)
        printer.chooseFile();
    else
        printer.choosePrinter(chosen);
    printer.setDocumentName(QStringLiteral("Nuits blanches"));
    const bool onPrinter = !chosen.isEmpty();
    QCOMPARE(printer.name(), onPrinter ? chosen : dir.path() + QStringLiteral("/Nuits blanches.pdf"));
    // An A4 page either way, so that the document is laid out as usual.
    QVERIFY(qAbs(printer.pageWidth() - 210 / 25.4 * 1440) < 10);
    QVERIFY(qAbs(printer.pageHeight() - 297 / 25.4 * 1440) < 10);

    printer.fillBox(QRectF(0, 0, 1000, 1000), Qt::red);
    const PrintOutcome out = printer.endDocument();
    if (onPrinter) {
        QCOMPARE(out.status, PrintOutcome::Status::Failed);
        QCOMPARE(out.output, chosen);
        QCOMPARE(out.reason, QStringLiteral("L'impression sur une imprimante n'est pas disponible (module manquant)."));
        QVERIFY(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    } else {
        QCOMPARE(out.status, PrintOutcome::Status::Done);
        QVERIFY(out.toFile);
        QCOMPARE(out.output, dir.path() + QStringLiteral("/Nuits blanches.pdf"));
        QVERIFY(QFile::exists(out.output));
    }
}

void tst_ModuleImpression::missingModuleNoPrinterDialog()
{
    pointAtMissingModule();
    QStringList told;
    const platform::dialogs::ScopedHandler handler(
        [&](const QString &kind, const QVariantMap &request) -> std::optional<QVariant> {
            if (kind == QLatin1String("message"))
                told << request.value(QStringLiteral("text")).toString();
            return kind == QLatin1String("message") ? std::optional<QVariant>(QVariant()) : std::nullopt;
        });
    const QString before = platform::currentPrinter().name();
    platform::CommonDialog dlg;
    dlg.PrinterName = QStringLiteral("Salon");
    dlg.Copies = 2;
    QVERIFY(!dlg.ShowPrinter(nullptr));
    QVERIFY(dlg.Cancelled());
    QCOMPARE(told, QStringList{QStringLiteral("L'impression sur une imprimante n'est pas disponible (module manquant).")});
    QCOMPARE(dlg.PrinterName, QStringLiteral("Salon"));
    QCOMPARE(dlg.Copies, 2);
    QCOMPARE(platform::currentPrinter().name(), before);
}

AMBRELO_TEST_CLASS(tst_ModuleImpression)
#include "tst_ModuleImpression.moc"
