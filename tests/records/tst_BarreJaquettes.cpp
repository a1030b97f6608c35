#include "TestSupport.h"

#include "editors/JacketPage.h"

#include "../app/MainWindowFixture.h"

#include "editors/BoxPage.h"
#include "model/Declarations.h"
#include "core/FrmQuestion.h"
#include "model/FichierFiche.h"
#include "platform/CommonDialog.h"
#include "platform/DialogSeam.h"
#include "platform/FileWriter.h"
#include "platform/ProgramFolder.h"
#include "platform/RecordingPrinter.h"
#include "platform/Settings.h"
#include "records/BarreJaquettes.h"
#include "records/FichierJaquette.h"
#include "records/OuvrirFiche.h"
#include "widgets/vaVavode.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <deque>
#include <map>
#include <optional>
#include <set>

namespace {

// Answers the file dialogs in order ("" cancels); the question dialog is the
// main-window fixture's.
class FileAnswers {
public:
    FileAnswers()
        : m_handler([this](const QString &kind, const QVariantMap &) -> std::optional<QVariant> {
              if (kind != QLatin1String("openFile") && kind != QLatin1String("saveFile"))
                  return std::nullopt;
              asked << kind;
              if (files.empty())
                  return QVariant(QString());
              const QString a = files.front();
              files.pop_front();
              return QVariant(a);
          })
    {
    }
    std::deque<QString> files;
    QStringList asked;

private:
    platform::dialogs::ScopedHandler m_handler;
};

QString jaquettes(const QString &name = QString())
{
    return platform::ProgramFolder::filePath(QStringLiteral("jaquettes/") + name);
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The elements 2 to 5 that are enabled, as "2,4".
QString enabledFileButtons(const FrmMain &w)
{
    QStringList on;
    for (int i = 2; i <= 5; ++i)
        if (w.fonctionActive(i))
            on << QString::number(i);
    return on.join(QLatin1Char(','));
}

// A jacket file "Nuits blanches.audiocd" with one photo in slot 1.
QString writeJacket()
{
    FileAnswers answers;
    platform::CommonDialog dlg;
    QString t = QStringLiteral("Nuits blanches"), y = QStringLiteral("2004"), d, g, l5, l6, l7, l8, l9, l14, l15;
    QStringList images(9);
    images[0] = testsupport::writeSamplePhoto(3);
    QDir().mkpath(jaquettes());
    answers.files.push_back(jaquettes(QStringLiteral("Nuits blanches")));
    bool resultat = false;
    const IssueJaquette issue = SauverJaquette(dlg, t, y, d, g, l5, l6, l7, l8, l9, images, l14, l15, resultat);
    return issue.echec() || !resultat ? QString() : dlg.FileName;
}

// What each spine-photo frame of a box page shows, left-hand spine first:
// "photo" or "vide".
QStringList spinesOnPage(const BoxPage &page)
{
    QList<int> bands;
    for (int i = 0; i < page.Tranches.size(); ++i)
        bands << i;
    std::sort(bands.begin(), bands.end(),
              [&page](int a, int b) { return page.Tranches[a]->Left() < page.Tranches[b]->Left(); });
    QStringList out;
    for (int i : bands) {
        const bool shown = page.PetitCadre[i]->isVisibleTo(&page) && page.PetitPhoto[i]->isVisibleTo(&page)
                           && !page.PetitPhoto[i]->Picture().isNull();
        out << (shown ? QStringLiteral("photo") : QStringLiteral("vide"));
    }
    return out;
}

// What the spine bands of the last print hold: "photo" when a piece placed on
// the band carries a photo, "vide" otherwise. The spine pieces are the
// pictures less than 2 cm across; those that start on one line of the sheet
// make one band: the CD's two upright strips (left first), the one band
// across a DVD or slim cover (its title and its photo).
QStringList spinesPrinted(const platform::RecordingPrinter &printer)
{
    QStringList out;
    if (printer.documents().empty())
        return out;
    std::map<double, bool> bands;
    for (const auto &op : printer.documents().back().operations) {
        if (op.kind != platform::RecordingPrinter::Operation::Kind::Picture
            || qMin(op.rect.width(), op.rect.height()) >= 1134)
            continue;
        const double line = op.rect.width() < op.rect.height() ? op.rect.x() : op.rect.y();
        bands[line] = bands[line] || !op.report.images.empty();
    }
    for (const auto &[line, photo] : bands)
        out << (photo ? QStringLiteral("photo") : QStringLiteral("vide"));
    return out;
}

// The album's eight photo fields, each given a photo of its own colour (a
// bitmap: an album record names pictures by their extension).
const std::map<int, QColor> kCouleursPhotos = {
    {9, QColor(220, 40, 40)},   {10, QColor(40, 200, 40)},  {11, QColor(40, 40, 220)},  {12, QColor(220, 40, 220)},
    {15, QColor(40, 200, 200)}, {16, QColor(230, 200, 30)}, {17, QColor(240, 130, 20)}, {18, QColor(120, 40, 160)}};

QString photoUnie(const QColor &couleur, const QString &nom)
{
    QImage image(160, 120, QImage::Format_RGB32);
    image.fill(couleur);
    const QString path = platform::ProgramFolder::filePath(nom);
    return image.save(path) ? path : QString();
}

// The colours of `couleurs` that show on a box page's jacket panel, as the
// fields that carry them ("9,16"): a colour shows where more than a few dozen
// of the panel's pixels are near it (a photo saved in a jacket comes back as
// a JPEG).
QString photosVues(BoxPage &page, const std::map<int, QColor> &couleurs)
{
    const QImage rendu = testsupport::grabWidget(&page).convertToFormat(QImage::Format_RGB32);
    const QRect boite(page.DVD->mapTo(&page, QPoint(0, 0)), page.DVD->size());
    QStringList vus;
    for (const auto &[champ, c] : couleurs) {
        int n = 0;
        for (int y = boite.top(); y <= boite.bottom(); ++y)
            for (int x = boite.left(); x <= boite.right(); ++x) {
                const QRgb p = rendu.pixel(x, y);
                if (qAbs(qRed(p) - c.red()) + qAbs(qGreen(p) - c.green()) + qAbs(qBlue(p) - c.blue()) < 60)
                    ++n;
            }
        if (n > 40)
            vus << QString::number(champ);
    }
    return vus.join(QLatin1Char(','));
}

// The photo images of a box page that are shown, by record field ("9,16").
QString imagesVisibles(BoxPage &page)
{
    const std::pair<int, ImageControl *> images[] = {
        {9, page.Photo1D[0]}, {10, page.ImgT1[0]}, {11, page.ImgT1[1]}, {12, page.ImgT2[0]},
        {15, page.ImgT2[1]}, {16, page.Photo1D[1]}, {17, page.Photo1D[2]}, {18, page.Photo1D[3]}};
    QStringList vus;
    for (const auto &[champ, image] : images)
        if (image->isVisibleTo(&page))
            vus << QString::number(champ);
    return vus.join(QLatin1Char(','));
}

// The record fields whose photos the last print carries ("9"), from the
// files it names.
QString photosImprimees(const platform::RecordingPrinter &printer, const std::map<QString, int> &champs)
{
    std::set<int> vus;
    if (!printer.documents().empty())
        for (const auto &op : printer.documents().back().operations)
            for (const auto &image : op.report.images)
                if (const auto it = champs.find(image.file); it != champs.end())
                    vus.insert(it->second);
    QStringList out;
    for (int c : vus)
        out << QString::number(c);
    return out.join(QLatin1Char(','));
}

} // namespace

class tst_BarreJaquettes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void availability_data();
    void availability();
    void attachmentFollowsLastFile();
    void refusedFileKeepsAlbum();
    void photosNotExtractedTextsOpen();
    void saveFailureIsTold_data();
    void saveFailureIsTold();
    void reopenedAlbumOnPages();
    void reopenedSpinesAsSavedAndPrinted_data();
    void reopenedSpinesAsSavedAndPrinted();
    void cdPhotosAfterChoiceElsewhere_data();
    void cdPhotosAfterChoiceElsewhere();
    void recordWriteKeepsTempPhotos();

private:
    std::unique_ptr<MainWindowFixture> m_fixture;
    QStringList m_mails;
};

void tst_BarreJaquettes::init()
{
    m_fixture = std::make_unique<MainWindowFixture>();
    m_mails.clear();
}

void tst_BarreJaquettes::cleanup() { m_fixture.reset(); }

void tst_BarreJaquettes::availability_data()
{
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QString>("enabled");
    QTest::newRow("start") << QStringList{} << "2";
    QTest::newRow("record loaded") << QStringList{"record"} << "2,3,4";
    QTest::newRow("jacket opened, no e-mail dialog") << QStringList{"open"} << "2,4";
    QTest::newRow("jacket opened with e-mail") << QStringList{"mail", "open"} << "2,4,5";
    QTest::newRow("saved, no e-mail dialog") << QStringList{"record", "save"} << "2,3,4";
    QTest::newRow("saved with e-mail") << QStringList{"mail", "record", "save"} << "2,3,4,5";
    QTest::newRow("open cancelled") << QStringList{"mail", "cancel open"} << "2";
    QTest::newRow("save cancelled") << QStringList{"mail", "record", "cancel save"} << "2,3,4";
    QTest::newRow("overwrite declined") << QStringList{"mail", "record", "save", "save declined"} << "2,3,4,5";
}

void tst_BarreJaquettes::availability()
{
    QFETCH(QStringList, events);
    QFETCH(QString, enabled);
    const QString jacket = writeJacket();
    QVERIFY(!jacket.isEmpty());
    FrmMain &w = m_fixture->window();
    // The program installs its e-mail dialog; the rows without "mail" stand
    // for a program that has none.
    InstallerActionEnvoi({});
    FileAnswers answers;
    for (const QString &e : events) {
        if (e == QLatin1String("mail")) {
            InstallerActionEnvoi([this] { m_mails << PieceJointe().legende; });
        } else if (e == QLatin1String("record")) {
            FicheTexte fiche;
            fiche[0] = QStringLiteral("Amour");
            QVERIFY(EcrireFichierFiche(QStringLiteral("Amour"), fiche));
            QVERIFY(OuvrirFiche(QStringLiteral("Amour")));
        } else if (e == QLatin1String("open") || e == QLatin1String("cancel open")) {
            answers.files.push_back(e == QLatin1String("open") ? jacket : QString());
            w.Fonctions_Click(2);
        } else if (e.endsWith(QLatin1String("save")) || e == QLatin1String("save declined")) {
            answers.files.push_back(e == QLatin1String("cancel save") ? QString() : jaquettes(QStringLiteral("x")));
            m_fixture->answers.push_back(ReponseQuestion::Non);
            w.Fonctions_Click(3);
        }
    }
    QCOMPARE(enabledFileButtons(w), enabled);
}

void tst_BarreJaquettes::attachmentFollowsLastFile()
{
    const QString jacket = writeJacket();
    FrmMain &w = m_fixture->window();
    InstallerActionEnvoi([this] { m_mails << PieceJointe().legende + QLatin1Char('|') + PieceJointe().chemin; });
    FileAnswers answers;
    FicheAlbum[0] = QStringLiteral("x");
    w.ActiverFonction(3, true);

    answers.files.push_back(jaquettes(QStringLiteral("x")));
    w.Fonctions_Click(3);
    QVERIFY(w.fonctionActive(5));
    w.Fonctions_Click(5);

    answers.files.push_back(jacket);
    w.Fonctions_Click(2);
    w.Fonctions_Click(5);

    answers.files.push_back(QString()); // cancelled save
    w.Fonctions_Click(3);
    answers.files.push_back(QString()); // cancelled open
    w.Fonctions_Click(2);
    w.Fonctions_Click(5);

    QCOMPARE(m_mails, (QStringList{QStringLiteral("x|") + jaquettes(QStringLiteral("x.audiocd")),
                                   QStringLiteral("Nuits blanches|") + jacket,
                                   QStringLiteral("Nuits blanches|") + jacket}));
}

void tst_BarreJaquettes::refusedFileKeepsAlbum()
{
    FrmMain &w = m_fixture->window();
    QDir().mkpath(jaquettes());
    QFile text(jaquettes(QStringLiteral("bad.audiocd")));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("not a jacket\n");
    text.close();
    FicheAlbum[0] = QStringLiteral("Current");
    FicheAlbum[7] = QStringLiteral("kept");
    FileAnswers answers;
    answers.files.push_back(text.fileName());
    w.Fonctions_Click(2);
    QCOMPARE(FicheAlbum[0], QStringLiteral("Current"));
    QCOMPARE(FicheAlbum[7], QStringLiteral("kept"));
    QCOMPARE(enabledFileButtons(w), QStringLiteral("2"));
    QCOMPARE(m_fixture->seen.size(), size_t(1));
    QVERIFY(m_fixture->seen[0].message.contains(QStringLiteral("n'est pas une jaquette")));
    QCOMPARE(m_fixture->seen[0].mode, QStringLiteral("I"));
}

void tst_BarreJaquettes::photosNotExtractedTextsOpen()
{
    // The program folder cannot be written (as for a read-only one): the
    // jacket's texts open all the same, the photo stays empty and is named.
    const QString jacket = writeJacket();
    QVERIFY(!jacket.isEmpty());
    FrmMain &w = m_fixture->window();
    InstallerActionEnvoi([] {});
    FicheAlbum[9] = platform::ProgramFolder::filePath(QStringLiteral("Photos/earlier.jpg"));
    FileAnswers answers;
    answers.files.push_back(jacket);
    {
        platform::ScopedWriteFailure refused(0, EACCES);
        w.Fonctions_Click(2);
    }
    QCOMPARE(FicheAlbum[0], QStringLiteral("Nuits blanches"));
    QCOMPARE(FicheAlbum[1], QStringLiteral("2004"));
    QVERIFY2(FicheAlbum[9].isEmpty(), qPrintable(FicheAlbum[9]));
    QCOMPARE(enabledFileButtons(w), QStringLiteral("2,4,5"));
    QCOMPARE(PieceJointe().chemin, jacket);
    QCOMPARE(m_fixture->seen.size(), size_t(1));
    const QString message = m_fixture->seen[0].message;
    QVERIFY2(message.startsWith(QStringLiteral("La photo 1 de la jaquette Nuits blanches.audiocd")), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral(" : accès refusé.")), qPrintable(message));
    QCOMPARE(m_fixture->seen[0].mode, QStringLiteral("I"));
}

void tst_BarreJaquettes::saveFailureIsTold_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("told");
    QTest::newRow("photo gone") << "photo" << "gone.jpg";
    QTest::newRow("disk full") << "disk" << "x.audiocd n'a pas pu être enregistré : le disque est plein.";
}

void tst_BarreJaquettes::saveFailureIsTold()
{
    QFETCH(QString, failure);
    QFETCH(QString, told);
    FrmMain &w = m_fixture->window();
    FicheAlbum[0] = QStringLiteral("x");
    if (failure == QLatin1String("photo"))
        FicheAlbum[9] = platform::ProgramFolder::filePath(QStringLiteral("Photos/gone.jpg"));
    w.ActiverFonction(3, true);
    InstallerActionEnvoi([] {});
    FileAnswers answers;
    answers.files.push_back(jaquettes(QStringLiteral("x")));
    {
        std::optional<platform::ScopedWriteFailure> disk;
        if (failure == QLatin1String("disk"))
            disk.emplace(200, ENOSPC);
        w.Fonctions_Click(3);
    }
    QCOMPARE(m_fixture->seen.size(), size_t(1));
    QVERIFY2(m_fixture->seen[0].message.contains(told), qPrintable(m_fixture->seen[0].message));
    QVERIFY(!w.fonctionActive(5));
    QVERIFY(PieceJointe().chemin.isEmpty());
    QVERIFY(!QFileInfo::exists(jaquettes(QStringLiteral("x.audiocd"))));
}

void tst_BarreJaquettes::reopenedAlbumOnPages()
{
    // As a user: an album with three photos saved, the program started again,
    // the file opened.
    FrmMain &w = m_fixture->window();
    FicheAlbum[0] = QStringLiteral("Nuits blanches");
    FicheAlbum[1] = QStringLiteral("2004");
    FicheAlbum[2] = QStringLiteral("41:20");
    FicheAlbum[3] = QStringLiteral("Jazz");
    FicheAlbum[4] = QStringLiteral("Minuit@@Aube@@Été");
    FicheAlbum[5] = QStringLiteral("5:01@@4:12@@6:30");
    FicheAlbum[9] = testsupport::writeSamplePhoto(1);
    FicheAlbum[10] = testsupport::writeSamplePhoto(2);
    FicheAlbum[11] = testsupport::writeSamplePhoto(5);
    const FicheTexte saved = FicheAlbum;
    w.ActiverFonction(3, true);
    {
        FileAnswers answers;
        answers.files.push_back(jaquettes(QStringLiteral("Nuits blanches")));
        w.Fonctions_Click(3);
        QCOMPARE(answers.asked, QStringList{QStringLiteral("saveFile")});
    }
    const QString file = jaquettes(QStringLiteral("Nuits blanches.audiocd"));
    QVERIFY(QFileInfo(file).isFile());

    m_fixture->restart();
    ViderFicheAlbum();
    FrmMain &again = m_fixture->window();
    FileAnswers answers;
    answers.files.push_back(file);
    again.Fonctions_Click(2);
    for (int f : {0, 1, 2, 3, 4, 5})
        QCOMPARE(FicheAlbum[size_t(f)], saved[size_t(f)]);
    for (int k = 0; k < 3; ++k) {
        QCOMPARE(QFileInfo(FicheAlbum[size_t(9 + k)]).fileName(), QStringLiteral("Nuits blanches_%1.jpg").arg(k));
        QCOMPARE(readAll(FicheAlbum[size_t(9 + k)]), readAll(saved[size_t(9 + k)]));
    }
    for (int f : {6, 7, 8, 12, 13, 14, 15, 16, 17, 18, 19, 20})
        QVERIFY2(FicheAlbum[size_t(f)].isEmpty(), qPrintable(QString::number(f)));
    QVERIFY(again.fonctionActive(4));
    QVERIFY(!again.fonctionActive(3));
    // The e-mail dialog is installed: an opened jacket file can be mailed.
    QVERIFY(again.fonctionActive(5));
    for (int kind : {int(JaquetteCD), int(JaquetteDvd), int(JaquetteSlim)})
        QVERIFY(!JacketPage::page(kind) || !JacketPage::page(kind)->PhotosEnRetard());
    testsupport::saveOutputImage(testsupport::grabWidget(again.Uc_JaqCD()), QStringLiteral("jacket-reopened-cd-page.png"));
}

void tst_BarreJaquettes::reopenedSpinesAsSavedAndPrinted_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("entry"); // the page's entry in the "Jaquettes" group
    QTest::addColumn<QString>("photoFrom");
    QTest::addColumn<QStringList>("spines");
    // "chooser": three photos chosen one after the other in the page's main
    // frame. The CD print leaves its spines with the title alone; the DVD and
    // slim prints put the first photo on theirs.
    const QStringList cd{QStringLiteral("vide"), QStringLiteral("vide")};
    const QStringList photo{QStringLiteral("photo")};
    QTest::newRow("chosen on the CD page") << int(JaquetteCD) << 2 << "chooser" << cd;
    QTest::newRow("album record opened") << int(JaquetteCD) << 2 << "record" << cd;
    QTest::newRow("chosen on the slim page") << int(JaquetteSlim) << 3 << "chooser" << photo;
    QTest::newRow("album record opened, slim page") << int(JaquetteSlim) << 3 << "record" << photo;
    QTest::newRow("chosen on the DVD page") << int(JaquetteDvd) << 1 << "chooser" << photo;
    QTest::newRow("album record opened, DVD page") << int(JaquetteDvd) << 1 << "record" << photo;
}

void tst_BarreJaquettes::reopenedSpinesAsSavedAndPrinted()
{
    // As a user on a box page: the album's first photo (the field the spine
    // photos take) put in, the jacket printed and saved, the program started
    // again and the file opened. The spines show what they showed when saved,
    // and each print puts on its spines what the page shows there.
    QFETCH(int, kind);
    QFETCH(int, entry);
    QFETCH(QString, photoFrom);
    QFETCH(QStringList, spines);
    // Named as an album record keeps photos.
    const auto photo = [](int seed) {
        return testsupport::writeSamplePhoto(seed, QSize(480, 480), QStringLiteral("photo%1.jpg").arg(seed));
    };
    const auto boxPage = [kind] { return qobject_cast<BoxPage *>(JacketPage::page(kind)); };
    FrmMain &w = m_fixture->window();
    w.PanelGauche_SubItemClick(1, entry);
    QCOMPARE(JaquetteCourante(), kind);
    QVERIFY(boxPage());
    FileAnswers answers;
    if (photoFrom == QLatin1String("chooser")) {
        FicheAlbum[0] = QStringLiteral("Nuits blanches");
        BoxPage *page = boxPage();
        for (int seed : {1, 2, 3}) {
            answers.files.push_back(photo(seed));
            page->CadrePhoto1D[0]->setValue(true);
            Q_EMIT page->CadrePhoto1D[0]->Click(0);
        }
        QCOMPARE(QFileInfo(FicheAlbum[9]).fileName(), QStringLiteral("photo3.jpg"));
        // As after album data typed in: the jacket can be saved and printed.
        w.ActiverFonction(3, true);
        w.ActiverFonction(4, true);
    } else {
        FicheTexte fiche;
        fiche[0] = QStringLiteral("Nuits blanches");
        fiche[9] = photo(3);
        QVERIFY(EcrireFichierFiche(QStringLiteral("Nuits blanches"), fiche));
        QVERIFY(OuvrirFiche(QStringLiteral("Nuits blanches")));
    }
    const QStringList saved = spinesOnPage(*boxPage());
    w.Fonctions_Click(4);
    QCOMPARE(spinesPrinted(m_fixture->env.printer()), saved);
    QCOMPARE(saved, spines);
    answers.files.push_back(jaquettes(QStringLiteral("Nuits blanches")));
    w.Fonctions_Click(3);
    const QString file = jaquettes(QStringLiteral("Nuits blanches.audiocd"));
    QVERIFY(QFileInfo(file).isFile());

    m_fixture->restart();
    ViderFicheAlbum();
    FrmMain &again = m_fixture->window();
    answers.files.push_back(file);
    again.Fonctions_Click(2);
    QCOMPARE(QFileInfo(FicheAlbum[9]).fileName(), QStringLiteral("Nuits blanches_0.jpg"));
    QCOMPARE(spinesOnPage(*boxPage()), saved);
    const QString nom = kind == JaquetteCD ? QStringLiteral("cd") : kind == JaquetteSlim ? QStringLiteral("slim") : QStringLiteral("dvd");
    testsupport::saveOutputImage(testsupport::grabWidget(boxPage()),
                                 QStringLiteral("jacket-reopened-%1-spines-%2.png").arg(nom, photoFrom));

    QCOMPARE(JaquetteCourante(), kind);
    again.Fonctions_Click(4);
    QCOMPARE(spinesPrinted(m_fixture->env.printer()), spinesOnPage(*boxPage()));
}

void tst_BarreJaquettes::cdPhotosAfterChoiceElsewhere_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("entry"); // the page's entry in the "Jaquettes" group
    QTest::newRow("photo chosen on the slim page") << int(JaquetteSlim) << 3;
    QTest::newRow("photo chosen on the DVD page") << int(JaquetteDvd) << 1;
}

void tst_BarreJaquettes::cdPhotosAfterChoiceElsewhere()
{
    // As a user: an album record with its eight photos opened on the CD page,
    // a photo chosen on the slim (or DVD) page, the CD page shown again. It
    // shows the photos its layout shows, as before the choice, as its print
    // and the jacket saved and reopened show them.
    QFETCH(int, kind);
    QFETCH(int, entry);
    FrmMain &w = m_fixture->window();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.PanelGauche_SubItemClick(1, 2);
    std::map<QString, int> champs; // photo file -> record field
    FicheTexte fiche;
    fiche[0] = QStringLiteral("Nuits blanches");
    fiche[1] = QStringLiteral("2004");
    fiche[4] = QStringLiteral("Minuit@@Aube@@Été");
    fiche[5] = QStringLiteral("5:01@@4:12@@6:30");
    for (const auto &[champ, couleur] : kCouleursPhotos) {
        fiche[size_t(champ)] = photoUnie(couleur, QStringLiteral("photo%1.bmp").arg(champ));
        QVERIFY(!fiche[size_t(champ)].isEmpty());
        champs[fiche[size_t(champ)]] = champ;
    }
    QVERIFY(EcrireFichierFiche(QStringLiteral("Nuits blanches"), fiche));
    QVERIFY(OuvrirFiche(QStringLiteral("Nuits blanches")));
    auto *cd = qobject_cast<BoxPage *>(w.Uc_JaqCD());
    QVERIFY(cd);
    const QString images = imagesVisibles(*cd);
    const QString vues = photosVues(*cd, kCouleursPhotos);
    QVERIFY2(!vues.isEmpty(), "no photo on the CD page");

    // A new first photo, chosen in the other page's main frame.
    w.PanelGauche_SubItemClick(1, entry);
    auto *autre = qobject_cast<BoxPage *>(JacketPage::page(kind));
    QVERIFY(autre);
    std::map<int, QColor> couleurs = kCouleursPhotos;
    couleurs[9] = QColor(140, 90, 40);
    FileAnswers answers;
    answers.files.push_back(photoUnie(couleurs[9], QStringLiteral("nouvelle.bmp")));
    champs[answers.files.front()] = 9;
    autre->CadrePhoto1D[0]->setValue(true);
    Q_EMIT autre->CadrePhoto1D[0]->Click(0);
    QCOMPARE(QFileInfo(FicheAlbum[9]).fileName(), QStringLiteral("nouvelle.bmp"));

    w.PanelGauche_SubItemClick(1, 2);
    testsupport::saveOutputImage(testsupport::grabWidget(cd),
                                 QStringLiteral("cd-page-after-photo-on-%1-page.png")
                                     .arg(kind == JaquetteSlim ? QStringLiteral("slim") : QStringLiteral("dvd")));
    QCOMPARE(imagesVisibles(*cd), images);
    QCOMPARE(photosVues(*cd, couleurs), vues);

    // The CD print carries the photos the page shows.
    QCOMPARE(JaquetteCourante(), int(JaquetteCD));
    w.Fonctions_Click(4);
    QCOMPARE(photosImprimees(m_fixture->env.printer(), champs), vues);

    // The jacket saved and reopened shows them too.
    answers.files.push_back(jaquettes(QStringLiteral("Nuits blanches")));
    w.Fonctions_Click(3);
    const QString file = jaquettes(QStringLiteral("Nuits blanches.audiocd"));
    QVERIFY(QFileInfo(file).isFile());
    m_fixture->restart();
    ViderFicheAlbum();
    FrmMain &again = m_fixture->window();
    again.show();
    QVERIFY(QTest::qWaitForWindowExposed(&again));
    again.PanelGauche_SubItemClick(1, 2);
    answers.files.push_back(file);
    again.Fonctions_Click(2);
    auto *rouvert = qobject_cast<BoxPage *>(again.Uc_JaqCD());
    QVERIFY(rouvert);
    QCOMPARE(imagesVisibles(*rouvert), images);
    QCOMPARE(photosVues(*rouvert, couleurs), vues);
}

void tst_BarreJaquettes::recordWriteKeepsTempPhotos()
{
    // A photo extracted into Temp, then the album record written: the record
    // names a copy in Photos, and a second photo of the same name gets a free one.
    QVERIFY(platform::ProgramFolder::makeFolder(QStringLiteral("Temp")));
    const QString temp = platform::ProgramFolder::filePath(QStringLiteral("Temp/Nuits blanches_0.jpg"));
    QFile t(temp);
    QVERIFY(t.open(QIODevice::WriteOnly));
    t.write("front");
    t.close();
    const QString taken = testsupport::writeSamplePhoto(4, QSize(8, 8), QStringLiteral("Nuits blanches_0.jpg"));
    const QString elsewhere = testsupport::writeSamplePhoto(6, QSize(8, 8), QStringLiteral("back.jpg"));
    FicheTexte fiche;
    fiche[0] = QStringLiteral("Nuits blanches");
    fiche[9] = temp;
    fiche[10] = elsewhere;
    QString raison;
    QVERIFY2(EcrireFichierFiche(QStringLiteral("Nuits blanches"), fiche, &raison), qPrintable(raison));
    QVERIFY(ChargerFiche(QStringLiteral("Nuits blanches")));
    const QString copy = platform::ProgramFolder::filePath(QStringLiteral("Photos/Nuits blanches_0 (2).jpg"));
    QCOMPARE(FicheAlbum[9], copy);
    QCOMPARE(readAll(copy), QByteArray("front"));
    QCOMPARE(FicheAlbum[10], elsewhere);
    QVERIFY(readAll(taken) != QByteArray("front"));
}

AMBRELO_TEST_CLASS(tst_BarreJaquettes)
#include "tst_BarreJaquettes.moc"
