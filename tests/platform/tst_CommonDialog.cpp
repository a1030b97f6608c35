#include "TestSupport.h"

#include "platform/CommonDialog.h"
#include "platform/DialogSeam.h"

#include <QTest>

using platform::CommonDialog;

class tst_CommonDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { m_env = std::make_unique<testsupport::TestEnvironment>(); }
    void cleanup() { m_env.reset(); }

    void fileChoiceAndCancel_data();
    void fileChoiceAndCancel();
    void printerChoiceAndCancel_data();
    void printerChoiceAndCancel();

private:
    std::unique_ptr<testsupport::TestEnvironment> m_env;
};

void tst_CommonDialog::fileChoiceAndCancel_data()
{
    QTest::addColumn<bool>("save");
    QTest::addColumn<QVariant>("answer");
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("filterIndex");
    QTest::newRow("open, a path") << false << QVariant(QStringLiteral("/a/b/../c.txt")) << true << "/a/c.txt" << 1;
    QTest::newRow("save, path and filter")
        << true << QVariant(QVariantMap{{"path", "/x/y.bmp"}, {"filterIndex", 2}}) << true << "/x/y.bmp" << 2;
    QTest::newRow("open cancelled") << false << QVariant(QString()) << false << "start" << 1;
    QTest::newRow("save cancelled") << true << QVariant(QVariantMap{}) << false << "start" << 1;
}

void tst_CommonDialog::fileChoiceAndCancel()
{
    QFETCH(bool, save);
    QFETCH(QVariant, answer);
    QFETCH(bool, chosen);
    QFETCH(QString, fileName);
    QFETCH(int, filterIndex);
    QVariantMap seen;
    QString seenKind;
    platform::dialogs::ScopedHandler handler([&](const QString &kind, const QVariantMap &request) {
        seenKind = kind;
        seen = request;
        return std::optional<QVariant>(answer);
    });
    CommonDialog dlg;
    dlg.DialogTitle = QStringLiteral("Titre");
    dlg.Filter = QStringLiteral("Textes|*.txt|Images (bmp)|*.bmp;*.jpg");
    dlg.InitDir = QStringLiteral("/start/dir");
    dlg.FileName = QStringLiteral("start");
    dlg.Flags = 4;
    QCOMPARE(save ? dlg.ShowSave() : dlg.ShowOpen(), chosen);
    QCOMPARE(dlg.Cancelled(), !chosen);
    QCOMPARE(seenKind, save ? QStringLiteral("saveFile") : QStringLiteral("openFile"));
    QCOMPARE(seen.value(QStringLiteral("filters")).toStringList(),
             (QStringList{QStringLiteral("Textes (*.txt)"), QStringLiteral("Images [bmp] (*.bmp *.jpg)")}));
    QCOMPARE(seen.value(QStringLiteral("flags")).toInt(), 4);
    QCOMPARE(seen.value(QStringLiteral("initialFile")).toString(), QStringLiteral("start"));
    QCOMPARE(dlg.FileName, fileName);
    QCOMPARE(dlg.FilterIndex, filterIndex);
}

void tst_CommonDialog::printerChoiceAndCancel_data()
{
    QTest::addColumn<QVariant>("answer");
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<QString>("printer");
    QTest::addColumn<int>("copies");
    QTest::newRow("a name") << QVariant(QStringLiteral("Bureau")) << true << "Bureau" << 1;
    QTest::newRow("name and copies") << QVariant(QVariantMap{{"printerName", "Salon"}, {"copies", 3}}) << true
                                     << "Salon" << 3;
    QTest::newRow("cancelled") << QVariant(QString()) << false << "Avant" << 1;
}

void tst_CommonDialog::printerChoiceAndCancel()
{
    QFETCH(QVariant, answer);
    QFETCH(bool, chosen);
    QFETCH(QString, printer);
    QFETCH(int, copies);
    QString seenKind;
    QVariantMap seen;
    platform::dialogs::ScopedHandler handler([&](const QString &kind, const QVariantMap &request) {
        seenKind = kind;
        seen = request;
        return std::optional<QVariant>(answer);
    });
    CommonDialog dlg;
    dlg.PrinterName = QStringLiteral("Avant");
    QCOMPARE(dlg.ShowPrinter(), chosen);
    QCOMPARE(dlg.Cancelled(), !chosen);
    QCOMPARE(seenKind, QStringLiteral("printer"));
    QCOMPARE(seen.value(QStringLiteral("printerName")).toString(), QStringLiteral("Avant"));
    QCOMPARE(dlg.PrinterName, printer);
    QCOMPARE(dlg.Copies, copies);
}

AMBRELO_TEST_CLASS(tst_CommonDialog)
#include "tst_CommonDialog.moc"
