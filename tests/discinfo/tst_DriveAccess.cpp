/*
 * Tests two drive helpers. DriveOpenFailureText turns the errno from opening a drive node into a
 * French message for the user. OwningGroupName reads the group that owns a file.
 */
#include "TestSupport.h"

#include "discinfo/DriveAccess.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

using namespace discinfo;

class tst_DriveAccess : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void failureText_data();
    void failureText();
    void owningGroup();
};

// EACCES and EPERM both give the access-refused text with the given group, and an empty group
// falls back to cdrom. EBUSY and ENOENT have their own texts. Any other errno, here EIO, is
// reported with its number and the node path.
void tst_DriveAccess::failureText_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("text");
    QTest::newRow("access refused") << int(EACCES) << "cdrom"
                                    << QStringLiteral("Lecteur D: accès refusé, il faut être du groupe « cdrom »");
    QTest::newRow("the node's own group") << int(EACCES) << "optical"
                                          << QStringLiteral("Lecteur D: accès refusé, il faut être du groupe « optical »");
    QTest::newRow("group unknown") << int(EACCES) << ""
                                   << QStringLiteral("Lecteur D: accès refusé, il faut être du groupe « cdrom »");
    QTest::newRow("operation not permitted") << int(EPERM) << "cdrom"
                                             << QStringLiteral("Lecteur D: accès refusé, il faut être du groupe « cdrom »");
    QTest::newRow("busy") << int(EBUSY) << "cdrom" << QStringLiteral("Lecteur D: occupé par un autre programme");
    QTest::newRow("no node") << int(ENOENT) << "" << QStringLiteral("Lecteur D: introuvable : /dev/sr0 n'existe pas");
    QTest::newRow("other") << int(EIO) << "cdrom"
                           << QStringLiteral("Lecteur D: impossible à ouvrir (/dev/sr0 : erreur système 5)");
}

void tst_DriveAccess::failureText()
{
    QFETCH(int, error);
    QFETCH(QString, group);
    QFETCH(QString, text);
    QCOMPARE(DriveOpenFailureText(QStringLiteral("D:"), QStringLiteral("/dev/sr0"), error, group), text);
}

// For an existing file, OwningGroupName must match QFileInfo's group; for a path that does not
// exist, it must give an empty string.
void tst_DriveAccess::owningGroup()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sr0"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QVERIFY(!QFileInfo(path).group().isEmpty());
    QCOMPARE(OwningGroupName(path), QFileInfo(path).group());
    QCOMPARE(OwningGroupName(dir.filePath(QStringLiteral("missing"))), QString());
}

AMBRELO_TEST_CLASS(tst_DriveAccess)
#include "tst_DriveAccess.moc"
