#include "TestSupport.h"

#include "core/DessinsPrets.h"
#include "core/Pictures.h"
#include "platform/PictureReader.h"

#include <QColorSpace>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QTest>

// The pictures the program keeps from its build are those its code draws,
// and the shipped textures as its reader decodes them.
class tst_DessinsGardes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { env = std::make_unique<testsupport::TestEnvironment>(); }
    void cleanup() { env.reset(); }
    void keptPicturesAreTheDrawnOnes();
    void keptTexturesAreTheShippedFilesDecoded();
    void copiedTextureIsTakenFromTheProgram();

private:
    std::unique_ptr<testsupport::TestEnvironment> env;
};

extern const unsigned char kDessinsPrets[];
extern const long kTailleDessinsPrets;

// The shipped textures are resources of the tools' library.
static void chargerTexturesLivrees() { Q_INIT_RESOURCE(textures); }

namespace {

QByteArrayView blocDuProgramme() { return QByteArrayView(kDessinsPrets, qsizetype(kTailleDessinsPrets)); }

bool estTexture(const QString &cle) { return cle.startsWith(QLatin1String("contenu:")); }

QByteArray lire(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

void tst_DessinsGardes::keptPicturesAreTheDrawnOnes()
{
    QList<std::pair<QString, QImage>> gardes;
    for (const auto &garde : deballerDessins(blocDuProgramme()))
        if (!estTexture(garde.first))
            gardes << garde;
    const auto dessines = DessinerDessinsGardes();
    QVERIFY(!gardes.isEmpty());
    QCOMPARE(gardes.size(), dessines.size());
    for (int i = 0; i < gardes.size(); ++i) {
        QCOMPARE(gardes[i].first, dessines[i].first);
        QVERIFY2(gardes[i].second == dessines[i].second, qPrintable(gardes[i].first));
    }
    // Among them, what the start shows first: the icon, the bands, the logos.
    QStringList cles;
    for (const auto &[cle, image] : gardes)
        cles << cle;
    for (const char *cle : {"programme@32x32", "programme@24x24", "PicPlus@949x43", "titre@949x43",
                            "FondCentre@157x53", "logoDvd@64x64", "ImLogo#0", "ImLogo#32", "ImLogo2#30"})
        QVERIFY2(cles.contains(QLatin1String(cle)), cle);
    QVERIFY(cles.contains(cleDessin("bandeau", TailleBandeauFenetre())));
}

void tst_DessinsGardes::keptTexturesAreTheShippedFilesDecoded()
{
    chargerTexturesLivrees();
    QHash<QString, QImage> gardees;
    for (const auto &[cle, image] : deballerDessins(blocDuProgramme()))
        if (estTexture(cle))
            gardees.insert(cle, image);
    const QDir livrees(QStringLiteral(":/textures"));
    const QStringList noms = livrees.entryList(QDir::Files);
    QVERIFY(!noms.isEmpty());
    // Each shipped file is kept under the key of its bytes, exactly as the
    // program decodes the whole file, and nothing else is kept by bytes.
    for (const QString &nom : noms) {
        const QString chemin = livrees.filePath(nom);
        const QString cle = cleContenuImage(lire(chemin));
        QVERIFY2(gardees.contains(cle), qPrintable(nom));
        const QImage gardee = gardees.take(cle);
        const QImage decodee = lireImageReduite(chemin, QSize()).image;
        QVERIFY2(!decodee.isNull(), qPrintable(nom));
        QCOMPARE(gardee.format(), decodee.format());
        QCOMPARE(gardee.size(), decodee.size());
        QVERIFY2(gardee == decodee, qPrintable(nom));
        // Nothing the painter reads is lost on the way.
        QCOMPARE(gardee.devicePixelRatio(), decodee.devicePixelRatio());
        QVERIFY2(gardee.colorSpace() == decodee.colorSpace(), qPrintable(nom));
    }
    QVERIFY2(gardees.isEmpty(), qPrintable(gardees.keys().join(QLatin1Char(' '))));
}

void tst_DessinsGardes::copiedTextureIsTakenFromTheProgram()
{
    // As the start installs the block and copies the textures: a copy, under
    // any name, shows the kept pixels, which are those of its decode.
    chargerTexturesLivrees();
    installerDessinsPrets(blocDuProgramme());
    const QDir livrees(QStringLiteral(":/textures"));
    for (const QString &nom : livrees.entryList(QDir::Files)) {
        const QString copie = QDir(env->tempFolder()).filePath(QStringLiteral("copie de ") + nom + QStringLiteral(".img"));
        QVERIFY(QFile::copy(livrees.filePath(nom), copie));
        const std::optional<QImage> prete = imagePreteDuFichier(copie);
        QVERIFY2(prete.has_value(), qPrintable(nom));
        QCOMPARE(prete->format(), lireImageReduite(copie, QSize()).image.format());
        QVERIFY2(*prete == lireImageReduite(copie, QSize()).image, qPrintable(nom));
    }
}

AMBRELO_TEST_CLASS(tst_DessinsGardes)
#include "tst_DessinsGardes.moc"
