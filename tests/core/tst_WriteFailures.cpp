#include "QuestionRecorder.h"
#include "TestSupport.h"

#include "core/FrmQuestion.h"
#include "core/Traduction.h"
#include "platform/FileWriter.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>

#include <vector>

// Files the program writes without a window waiting for them: their failures
// reach the user once, in French, naming the file.
class tst_WriteFailures : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { m_env = std::make_unique<testsupport::TestEnvironment>(); }
    void cleanup() { m_env.reset(); }

    void toldOncePerFile();
    void languageReferenceFileOnAFullDisk();

private:
    std::unique_ptr<testsupport::TestEnvironment> m_env;
};

void tst_WriteFailures::toldOncePerFile()
{
    testsupport::QuestionRecorder questions;
    platform::WriteResult full;
    full.path = m_env->configFolder() + QStringLiteral("/ambrelo/ambrelo.ini");
    full.failure = platform::WriteFailure::DiskFull;
    InformerEchecEcriture(full);
    InformerEchecEcriture(full); // the next setting written fails the same way
    QVERIFY(questions.seen.empty()); // said once back in the event loop, not inside the write
    QCoreApplication::processEvents();
    platform::WriteResult refused = full;
    refused.path = m_env->programFolder() + QStringLiteral("/Langues/french.lng");
    refused.failure = platform::WriteFailure::AccessDenied;
    InformerEchecEcriture(refused);
    QCoreApplication::processEvents();
    QCOMPARE(questions.texts(),
             QStringList({QStringLiteral("Le fichier %1 n'a pas pu être enregistré : le disque est plein.").arg(full.path),
                          QStringLiteral("Le fichier %1 n'a pas pu être enregistré : accès refusé.").arg(refused.path)}));
    QCOMPARE(questions.seen.front().mode, QStringLiteral("I"));
}

void tst_WriteFailures::languageReferenceFileOnAFullDisk()
{
    const QString path = m_env->programFolder() + QStringLiteral("/french.lng");
    ChargerTextesFrancais();
    QVERIFY(EcrireFichierLangue(path));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray old = f.readAll();
    f.close();

    std::vector<platform::WriteResult> reported;
    platform::setWriteFailureReporter([&reported](const platform::WriteResult &r) { reported.push_back(r); });
    // Texts that differ from the file's, so that it is written again.
    TabTraduction[0] += QStringLiteral(" (nouveau)");
    {
        platform::ScopedWriteFailure full(100);
        QVERIFY(!EcrireFichierLangue(path));
    }
    ChargerTextesFrancais();
    QCOMPARE(reported.size(), size_t(1));
    QCOMPARE(reported.front().path, path);
    QCOMPARE(reported.front().failure, platform::WriteFailure::DiskFull);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), old);
}

AMBRELO_TEST_CLASS(tst_WriteFailures)
#include "tst_WriteFailures.moc"
