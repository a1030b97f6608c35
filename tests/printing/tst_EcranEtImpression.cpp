#include "ImpressionTestSupport.h"
#include "QuestionRecorder.h"
#include "TestSupport.h"
#include "../platform/LogCapture.h"

#include "core/RotatedText.h"
#include "model/AccesBase.h"
#include "model/DessinBoite.h"
#include "model/ModelesUsine.h"
#include "model/TitreTranche.h"
#include "printing/CadreImpression.h"
#include "platform/Twips.h"
#include "core/Traduction.h"
#include "editors/BoxPage.h"
#include "editors/ChoisirPhoto.h"
#include "platform/DialogSeam.h"
#include "model/Declarations.h"
#include "platform/ProgramFolder.h"
#include "platform/Settings.h"
#include "printing/LancerImpression.h"
#include "printing/LettresTrancheImprimees.h"
#include "tools/Uc_Options.h"
#include "widgets/TwipsChoices.h"
#include "widgets/TwipsControls.h"

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QPainter>
#include <QFontMetricsF>
#include <QTest>

#include <cstdlib>
#include <memory>

using namespace impressiontest;

// For the same album and title style, the spine of a CD, DVD or slim jacket
// prints the letters its page shows, and neither cuts through a letter: a
// title too long for the band ends in "…", which the page shows too.
namespace spinetest {

// A printed text and the width of the drawing that holds it.
struct Imprime {
    ContenuImage::Operation texte;
    double largeur = 0;
};

void textesImprimes(const ContenuImage &content, std::vector<Imprime> &out)
{
    for (const ContenuImage::Operation &op : content.operations) {
        if (op.genre == ContenuImage::Operation::Genre::Texte)
            out.push_back({op, content.taille.width()});
        else if (op.genre == ContenuImage::Operation::Genre::Image && op.contenu)
            textesImprimes(*op.contenu, out);
    }
}

// Where a printed text's ink begins and ends along its drawing (a slanted
// letter's overhang counted), in twips.
std::pair<double, double> encreImprimee(const Imprime &p)
{
    const QFontMetricsF m(p.texte.police);
    const QRectF ink = m.boundingRect(p.texte.texte);
    return {p.texte.rect.left() + std::min(0.0, ink.left()),
            p.texte.rect.left() + std::max(m.horizontalAdvance(p.texte.texte), ink.right())};
}

// How many pixels of the title drawn on a spine surface the rendered page
// does not show where the surface's band lies.
int pixelsCaches(const SurfaceTexte &surface, const QImage &rendu, const QRect &bande)
{
    int cache = 0;
    for (int y = 0; y < bande.height(); ++y)
        for (int x = 0; x < bande.width(); ++x)
            if (surface.image.pixel(x, y) != surface.backColor.rgb()
                && rendu.pixel(bande.left() + x, bande.top() + y) != surface.image.pixel(x, y))
                ++cache;
    return cache;
}

// The first and the last row of the page's spine surface that hold ink.
std::pair<int, int> encre(const SurfaceTexte &surface)
{
    int haut = surface.image.height(), bas = -1;
    for (int y = 0; y < surface.image.height(); ++y)
        for (int x = 0; x < surface.image.width(); ++x)
            if (surface.image.pixel(x, y) != surface.backColor.rgb()) {
                haut = std::min(haut, y);
                bas = std::max(bas, y);
            }
    return {haut, bas};
}

// The title as a spine band of the rendered page shows it: the rows (in the
// band's own coordinates) of its marks, each with the columns it spans. A
// mark is a pixel far from the band's colour; the band's one-pixel outline is
// left out.
struct EncreRangee {
    int y = 0;
    int gauche = 0, droite = 0;
};

std::vector<EncreRangee> encreMontree(const QImage &rendu, const QRect &bande, const QColor &fond)
{
    std::vector<EncreRangee> rangees;
    for (int y = 1; y < bande.height() - 1; ++y) {
        EncreRangee r{y, bande.width(), -1};
        for (int x = 1; x < bande.width() - 1; ++x)
            if (std::abs(qGray(rendu.pixel(bande.left() + x, bande.top() + y)) - qGray(fond.rgb())) > 96) {
                r.gauche = std::min(r.gauche, x);
                r.droite = std::max(r.droite, x);
            }
        if (r.droite >= 0)
            rangees.push_back(r);
    }
    return rangees;
}

// The marks at the end of an upward title, from its top down, grouped into
// runs of touching rows: each run's length along the band and its span across.
std::vector<QSize> marquesDeFin(const std::vector<EncreRangee> &rangees, int combien)
{
    std::vector<QSize> marques;
    std::size_t i = 0;
    while (i < rangees.size() && int(marques.size()) < combien) {
        std::size_t j = i;
        int gauche = rangees[i].gauche, droite = rangees[i].droite;
        while (j + 1 < rangees.size() && rangees[j + 1].y == rangees[j].y + 1) {
            ++j;
            gauche = std::min(gauche, rangees[j].gauche);
            droite = std::max(droite, rangees[j].droite);
        }
        marques.push_back(QSize(rangees[j].y - rangees[i].y + 1, droite - gauche + 1));
        i = j + 1;
    }
    return marques;
}

QString titreDe(int lettres)
{
    const QString mots = QStringLiteral("Les plus belles chansons d'amour de l'été mille neuf cent quatre-vingt ");
    QString t;
    while (t.size() < lettres)
        t += mots;
    return t.left(lettres).trimmed();
}

// A title of about `lettres` letters whose words tell where it was cut.
QString titreOtan(int lettres)
{
    const QString mots = QStringLiteral("Alpha Bravo Charlie Delta Echo Foxtrot Golf Hotel India Juliett Kilo Lima Mike "
                                        "November Oscar Papa Quebec Romeo Sierra Tango Uniform Victor Whiskey Xray "
                                        "Yankee Zulu ");
    QString t;
    while (t.size() < lettres)
        t += mots;
    return t.left(lettres).trimmed();
}

// The room a cut title can leave at each end of its strip: less than its
// widest letter, the strip's own 10 twips and a rounding.
double placeDUneLettre(const QFontMetricsF &m)
{
    return m.horizontalAdvance(QStringLiteral("W")) + 12;
}

// Whether a pixel is the spine photo's: a green no title or background has.
bool vertPhoto(QRgb p) { return qRed(p) < 60 && qGreen(p) > 130 && qBlue(p) < 60; }

// The pixels of the spine photo in a rectangle of a picture: their bounds in
// the rectangle's own coordinates (an empty rectangle when there is none).
QRect photoDans(const QImage &image, const QRect &zone)
{
    QRect b;
    for (int y = 0; y < zone.height(); ++y)
        for (int x = 0; x < zone.width(); ++x)
            if (vertPhoto(image.pixel(zone.left() + x, zone.top() + y)))
                b |= QRect(x, y, 1, 1);
    return b;
}

// A length of twips as a paper model stores it, in centimetres ("12,94").
QString centimetres(double twips)
{
    const double mm = twips * 25.92919 / 1470;
    return QString::asprintf("%05.2f", mm / 10).replace(QLatin1Char('.'), QLatin1Char(','));
}

// The pieces of a printed page that lie on a rectangle of the sheet, rendered
// at their places in it (dpi dots an inch).
QImage rendreZone(const std::vector<Operation> &pictures, const QRectF &zone, double dpi)
{
    const double f = dpi / 1440;
    QImage out(QSize(int(std::ceil(zone.width() * f)), int(std::ceil(zone.height() * f))), QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter p(&out);
    for (const Operation &op : pictures)
        if (zone.contains(op.rect.center()))
            p.drawImage(QRectF((op.rect.topLeft() - zone.topLeft()) * f, op.rect.size() * f),
                        renderContent(contentOf(op), dpi));
    return out;
}

// A spine band to try on the page and on paper: the box kind, its paper
// model (a built-in one named, or the kind's first), the title style and the
// album's first photo, which the DVD and slim spines carry. Returns false
// when no built-in model of the kind bears that name.
bool preparerBande(int kind, const QString &modele, const QString &style, bool photo, const QString &dossier)
{
    storeSettings(QStringLiteral("Color"), style);
    ViderFicheAlbum();
    if (photo) {
        QImage image(QSize(300, 300), QImage::Format_RGB32);
        image.fill(QColor(0, 170, 0));
        FicheAlbum[9] = QDir(dossier).filePath(QStringLiteral("tranche.png"));
        if (!image.save(FicheAlbum[9]))
            return false;
    }
    if (!modele.isEmpty()) {
        int numero = 0;
        for (int n = 1; n <= NombreModelesUsine(kind) && numero == 0; ++n)
            if (ValeurApresSemis(kind, CleModele(n, QStringLiteral("-Modele")), QString()) == modele)
                numero = n;
        if (numero == 0)
            return false;
        platform::SaveSetting(QStringLiteral("NomBoite") + NomBoite(kind), QStringLiteral("Modele"),
                              CleModele(numero, QStringLiteral("-Modele")));
    }
    DefinirJaquetteCourante(kind);
    return true;
}

// The page's spine title measured on its surface against the spine's font:
// the rows its ink spans along the band and the columns across it, and the
// length and the height of the same letters' ink at the style's own size.
struct TitreMesure {
    int haut = 0, bas = -1;       // first and last row with ink
    int gauche = 0, droite = -1;  // first and last column with ink
    double longueurStyle = 0, hauteurStyle = 0;
    int longueur() const { return bas - haut + 1; }
    int largeur() const { return droite - gauche + 1; }
    // How much smaller than the style's size the letters are drawn along the band.
    double echelle() const { return longueurStyle > 0 ? longueur() / longueurStyle : 0; }
};

TitreMesure mesurerTitre(const SurfaceTexte &surface, const QFontMetricsF &style)
{
    TitreMesure t;
    t.haut = surface.image.height();
    t.gauche = surface.image.width();
    for (int y = 0; y < surface.image.height(); ++y)
        for (int x = 0; x < surface.image.width(); ++x)
            if (surface.image.pixel(x, y) != surface.backColor.rgb()) {
                t.haut = std::min(t.haut, y);
                t.bas = std::max(t.bas, y);
                t.gauche = std::min(t.gauche, x);
                t.droite = std::max(t.droite, x);
            }
    const QRectF encre = style.boundingRect(surface.texteDessine);
    t.longueurStyle = encre.width();
    t.hauteurStyle = encre.height();
    return t;
}

// The spine's font at the style's size, measured as the page measures it.
QFontMetricsF mesureStyle()
{
    SurfaceTexte mesure(1, 1);
    mesure.font = CreerPoliceVerticale(true).font();
    return mesure.metrics();
}

// The spine strip of the last document printed and the one text on it.
struct BandeImprimee {
    Operation strip;
    QString texte;
};

std::optional<BandeImprimee> bandeImprimee(const RecordingPrinter &printer, int kind)
{
    const auto pictures = ofKind(printer.documents().back().operations, Kind::Picture);
    if (pictures.size() < 3)
        return std::nullopt;
    const Operation &strip = pictures[kind == JaquetteCD ? 1 : 2];
    std::vector<Imprime> printed;
    textesImprimes(contentOf(strip), printed);
    if (printed.size() != 1)
        return std::nullopt;
    return BandeImprimee{strip, printed.front().texte.texte};
}

} // namespace spinetest

// A hand-edited jacket background or title style means the same to the box
// pages, to printing and to the preferences: each reads it through the one
// reader of its settings group.
namespace sharedtest {

// What one reader of the jacket settings shows.
struct Lecture {
    bool texture = false;
    QColor couleur;       // the plain colour
    int tailleIndex = -1; // the title's size index
    bool grasTranche = false, italiqueTranche = false;

    QString decrire() const
    {
        return QStringLiteral("texture %1, colour %2, size %3, spine bold %4 italic %5")
            .arg(texture)
            .arg(couleur.name())
            .arg(tailleIndex)
            .arg(grasTranche)
            .arg(italiqueTranche);
    }
};

// The printed CD inlay: the back card's background, the spine's title font.
Lecture impression(const std::vector<Operation> &ops)
{
    Lecture l;
    const auto pictures = ofKind(ops, Kind::Picture);
    const auto boxes = ofKind(ops, Kind::Box);
    l.texture = !contentOf(pictures.at(0)).fond.texture.isNull();
    l.couleur = boxes.empty() ? contentOf(pictures.at(0)).fond.couleur : boxes.front().colour;
    const auto spine = textOperations(contentOf(pictures.at(1)));
    if (spine.size() == 1) {
        const QFont &f = spine.front().police; // pixel size in twips: 20 a point
        l.tailleIndex = int(std::lround(f.pixelSize() / 20.0)) - 6;
        l.grasTranche = QFontInfo(f).bold();
        l.italiqueTranche = QFontInfo(f).italic();
    }
    return l;
}

} // namespace sharedtest

// The page and the print of a jacket agree: the same spine letters, the same
// reading of the background and the title style.
class tst_EcranEtImpression : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<testsupport::TestEnvironment>();
        m_questions = std::make_unique<testsupport::QuestionRecorder>();
        ChargerTextesFrancais();
        // As the start does: the pages show the letters the print prints.
        installerLettresTrancheImprimees();
    }
    void cleanup()
    {
        m_questions.reset();
        m_env.reset();
    }

    void spineLetters_data();
    void spineLetters();
    void spinePhotoAsPrinted_data();
    void spinePhotoAsPrinted();
    void spineTitleAsMuchAsPaperHolds_data();
    void spineTitleAsMuchAsPaperHolds();
    void spineTitleFillsItsBand_data();
    void spineTitleFillsItsBand();
    void spineTitleShrinksSteadily_data();
    void spineTitleShrinksSteadily();
    void settingsReadAlike_data();
    void settingsReadAlike();

private:
    RecordingPrinter &printer() { return m_env->printer(); }
    std::unique_ptr<testsupport::TestEnvironment> m_env;
    std::unique_ptr<testsupport::QuestionRecorder> m_questions;
};

void tst_EcranEtImpression::spineLetters_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("style"); // "Color" settings
    QTest::addColumn<int>("whole");     // 1 the title prints whole, 0 cut, -1 as its paper holds it

    const std::pair<int, const char *> kinds[] = {{JaquetteCD, "CD"}, {JaquetteDvd, "DVD"}, {JaquetteSlim, "slim"}};
    const std::pair<const char *, const char *> styles[] = {
        {"default face, 9 points", ""},
        {"DejaVu Serif 12, bold, italic", "FontTitre=DejaVu Serif;TailleTitre=6;FontBTitre=-1;FontITitre=-1"}};
    const std::tuple<QString, const char *, int> titles[] = {
        {QStringLiteral("Abbey Road"), "short", 1},
        {spinetest::titreDe(75), "long", -1},
        {spinetest::titreDe(500), "very long", 0}};
    for (const auto &[kind, kindName] : kinds)
        for (const auto &[styleName, style] : styles)
            for (const auto &[title, titleName, whole] : titles)
                QTest::addRow("%s, %s title, %s", kindName, titleName, styleName)
                    << kind << title << QString::fromLatin1(style) << whole;
}

void tst_EcranEtImpression::spineLetters()
{
    using namespace spinetest;
    QFETCH(int, kind);
    QFETCH(QString, title);
    QFETCH(QString, style);
    QFETCH(int, whole);
    storeSettings(QStringLiteral("Color"), style);
    ViderFicheAlbum();
    FicheAlbum[0] = title;
    DefinirJaquetteCourante(kind);

    // The page as the main window makes it: placed, never shown, the album loaded.
    const std::unique_ptr<BoxPage> page = pageBoitePlacee(kind);
    page->ChargerInfos();
    const SurfaceTexte &shown = page->picTemp;
    const QString onScreen = shown.texteDessine;

    // Whole letters, or the first ones and "…"; the ink clear of both ends.
    if (whole == 1)
        QCOMPARE(onScreen, title);
    if (whole == 0)
        QVERIFY(onScreen != title);
    if (onScreen != title) {
        QVERIFY2(onScreen.endsWith(QChar(0x2026)), qPrintable(onScreen.right(40)));
        QVERIFY2(onScreen.size() > 2, qPrintable(onScreen));
        QVERIFY(title.startsWith(onScreen.chopped(1)));
    }
    const auto [haut, bas] = encre(shown);
    QVERIFY2(bas >= 0, "no title on the page's spine");
    QVERIFY2(haut > 0 && bas < shown.image.height() - 1,
             qPrintable(QStringLiteral("ink %1..%2 of %3").arg(haut).arg(bas).arg(shown.image.height())));
    // The page as it is seen, shown and rendered whole: nothing of the page
    // lies over the title its bands were given, and each band shows it clear
    // of both ends, centred along its length (within a quarter of the font's
    // height, for the letters' own side bearings, or two pixels of rounding
    // in a small size), ending in the three points
    // of its "…" when cut.
    page->show();
    const QImage rendu = testsupport::grabWidget(page.get()).convertToFormat(QImage::Format_RGB32);
    const QColor fond = shown.backColor;
    // The spine's font, drawn smaller along the band and across it where the
    // band cannot hold the letters at its size.
    const TitreTranchePage montre = TitreSurTranchePage(kind, title);
    QCOMPARE(montre.lettres, onScreen);
    const bool tailleDuStyle = montre.echelleLong == 1 && montre.echelleTravers == 1;
    const QFontMetricsF police(shown.font);
    const double point = police.boundingRect(QStringLiteral(".")).width();
    for (SSPanel *bande : page->Tranches) {
        const QRect r(bande->mapTo(page.get(), QPoint(0, 0)), bande->size());
        QCOMPARE(r.size(), shown.image.size());
        int cache = 0;
        QPoint premier(-1, -1);
        for (int y = 0; y < r.height(); ++y)
            for (int x = 0; x < r.width(); ++x)
                if (shown.image.pixel(x, y) != fond.rgb() && rendu.pixel(r.left() + x, r.top() + y) != shown.image.pixel(x, y)) {
                    if (cache++ == 0)
                        premier = QPoint(x, y);
                }
        QVERIFY2(cache == 0, qPrintable(QStringLiteral("%1 pixels of the title hidden on the page, the first at %2, %3 (%4 rows)")
                                            .arg(cache).arg(premier.x()).arg(premier.y()).arg(r.height())));

        const std::vector<EncreRangee> rangees = encreMontree(rendu, r, fond);
        QVERIFY2(!rangees.empty(), "no title on the page's spine");
        QVERIFY2(rangees.front().y > 1 && rangees.back().y < r.height() - 2,
                 qPrintable(QStringLiteral("title from row %1 to %2 of %3: at the band's end")
                                .arg(rangees.front().y).arg(rangees.back().y).arg(r.height())));
        const int avant = rangees.front().y - 1, apres = r.height() - 2 - rangees.back().y;
        QVERIFY2(std::abs(avant - apres) <= std::max(2.0, police.height() * montre.echelleLong / 4),
                 qPrintable(QStringLiteral("title from row %1 to %2 of %3: not centred")
                                .arg(rangees.front().y).arg(rangees.back().y).arg(r.height())));
        if (onScreen != title) {
            // The title's first marks from its end: three, none larger than
            // a full stop of its font. In a size smaller than the spine's,
            // the last point may touch the letter before it.
            const std::vector<QSize> fin = marquesDeFin(rangees, tailleDuStyle ? 3 : 2);
            QString vu;
            for (const QSize &m : fin)
                vu += QStringLiteral(" %1x%2").arg(m.width()).arg(m.height());
            QVERIFY2(fin.size() == (tailleDuStyle ? 3u : 2u), qPrintable(vu));
            for (const QSize &m : fin)
                QVERIFY2(m.width() <= point * montre.echelleLong + 2 && m.height() <= point * montre.echelleTravers + 2,
                         qPrintable(QStringLiteral("the title ends in%1, not in three points of %2 by %3")
                                        .arg(vu).arg(point * montre.echelleLong).arg(point * montre.echelleTravers)));
        }
    }

    // The spine's font: bold and italic as the spine takes them.
    QCOMPARE(QFontInfo(shown.font).bold(), style.contains(QStringLiteral("FontBTitre=-1")));
    QCOMPARE(QFontInfo(shown.font).italic(), style.contains(QStringLiteral("FontITitre=-1")));

    // The print: the same letters, in the same style, whole on the strip.
    LancerImpression();
    const auto pictures = ofKind(printer().documents().back().operations, Kind::Picture);
    QVERIFY(pictures.size() >= 3);
    const Operation &strip = pictures[kind == JaquetteCD ? 1 : 2];
    std::vector<Imprime> printed;
    textesImprimes(contentOf(strip), printed);
    QCOMPARE(printed.size(), size_t(1));
    const Imprime &p = printed.front();
    QCOMPARE(p.texte.texte, onScreen);
    QCOMPARE(QFontInfo(p.texte.police).bold(), QFontInfo(shown.font).bold());
    QCOMPARE(QFontInfo(p.texte.police).italic(), QFontInfo(shown.font).italic());
    const QFontMetricsF m(p.texte.police);
    const auto [gauche, droite] = encreImprimee(p);
    QVERIFY2(gauche >= 0 && droite <= p.largeur,
             qPrintable(QStringLiteral("ink %1..%2 of %3").arg(gauche).arg(droite).arg(p.largeur)));
    // A cut title fills its strip: what is left at its ends could not hold
    // one more letter.
    if (p.texte.texte != title)
        QVERIFY2(p.largeur - droite < spinetest::placeDUneLettre(m),
                 qPrintable(QStringLiteral("\"%1\" ends %2 twips short of its strip's end")
                                .arg(p.texte.texte.right(12)).arg(p.largeur - droite)));

    // The page's band and the printed strip, to look at side by side.
    QString name = QString::fromLatin1(QTest::currentDataTag());
    name.replace(QLatin1String(", "), QLatin1String("-")).replace(QLatin1Char(' '), QLatin1Char('-'));
    const QImage bande = rendu.copy(QRect(page->Centre->mapTo(page.get(), QPoint(0, 0)), page->Centre->size()));
    testsupport::saveOutputImage(bande.scaled(bande.size() * 2), QStringLiteral("spine-page-%1").arg(name));
    testsupport::saveOutputImage(renderContent(contentOf(strip), 150), QStringLiteral("spine-print-%1").arg(name));
}

void tst_EcranEtImpression::spinePhotoAsPrinted_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("letters");
    QTest::addColumn<QSize>("photo");
    // "page": a paper model of the page's own box (its panel's height and
    // width, its spine band's width), on which the print puts the spine photo
    // just where the page shows it; "default": the kind's first built-in model.
    QTest::addColumn<QString>("model");
    // The photo comes with the album record, or is chosen on the page.
    QTest::addColumn<bool>("chosen");

    const std::pair<int, const char *> kinds[] = {{JaquetteDvd, "DVD"}, {JaquetteSlim, "slim"}};
    const std::pair<QSize, const char *> photos[] = {
        {QSize(300, 300), "square"}, {QSize(400, 240), "wide"}, {QSize(200, 400), "tall"}};
    for (const auto &[kind, kindName] : kinds)
        for (int letters : {50, 120}) {
            QTest::addRow("%s, %d letters, square photo, first model", kindName, letters)
                << kind << letters << QSize(300, 300) << QStringLiteral("default") << false;
            QTest::addRow("%s, %d letters, square photo chosen on the page, first model", kindName, letters)
                << kind << letters << QSize(300, 300) << QStringLiteral("default") << true;
            for (const auto &[size, photoName] : photos)
                QTest::addRow("%s, %d letters, %s photo, model of the page's size", kindName, letters, photoName)
                    << kind << letters << size << QStringLiteral("page") << false;
        }
}

void tst_EcranEtImpression::spinePhotoAsPrinted()
{
    // The album's first photo on the spine of a DVD or slim cover: the page
    // shows it where and as large as the print puts it, and the whole title
    // beside it, the same letters as on paper, where the photo does not
    // touch the title either.
    using namespace spinetest;
    QFETCH(int, kind);
    QFETCH(int, letters);
    QFETCH(QSize, photo);
    QFETCH(QString, model);
    QFETCH(bool, chosen);
    const DessinBoite dessin = dessinBoite(kind).value();
    QString hauteur = kind == JaquetteDvd ? QStringLiteral("18,30") : QStringLiteral("14,30");
    QString tranche = kind == JaquetteDvd ? QStringLiteral("01,00") : QStringLiteral("00,70");
    if (model == QLatin1String("page")) {
        QVERIFY(AccesBase::PreparerModeles().fait());
        ModelePapier ajout;
        ajout.Nom = QStringLiteral("Boîte de la page");
        ajout.Hauteur = hauteur = centimetres(dessin.boite.height());
        ajout.Largeur = centimetres(dessin.boite.width());
        ajout.Tranche = tranche = centimetres(dessin.tranches.front().width());
        QString numType = QString::number(kind);
        QVERIFY(GererModele(ajout, 8, AccesBase::CheminModeles(), QStringLiteral("A"), numType).fait());
        platform::SaveSetting(QStringLiteral("NomBoite") + NomBoite(kind), QStringLiteral("Modele"),
                              QStringLiteral("08-Modele"));
    }
    QImage image(photo, QImage::Format_RGB32);
    image.fill(QColor(0, 170, 0));
    const QString fichier = QDir(m_env->programFolder()).filePath(QStringLiteral("tranche.png"));
    QVERIFY(image.save(fichier));
    ViderFicheAlbum();
    FicheAlbum[0] = titreOtan(letters);
    if (!chosen)
        FicheAlbum[9] = fichier;
    DefinirJaquetteCourante(kind);

    // The page as the user sees it.
    const std::unique_ptr<BoxPage> page = pageBoitePlacee(kind);
    page->ChargerInfos();
    page->show();
    if (chosen) {
        // The title shown on a spine without a photo, then the photo chosen
        // in the front's first frame of the page on screen.
        platform::dialogs::ScopedHandler fichierChoisi(
            [&](const QString &dialog, const QVariantMap &) -> std::optional<QVariant> {
                return dialog == QLatin1String("openFile") ? std::optional<QVariant>(fichier) : std::nullopt;
            });
        installPhotoChooser();
        page->CadrePhoto1D[0]->setValue(true);
        Q_EMIT page->CadrePhoto1D[0]->Click(0);
        QCOMPARE(FicheAlbum[9], fichier);
    }
    const QImage rendu = testsupport::grabWidget(page.get()).convertToFormat(QImage::Format_RGB32);
    const SurfaceTexte &shown = page->picTemp;
    const QString onScreen = shown.texteDessine;
    QVERIFY2(!onScreen.isEmpty(), "no title on the page's spine");
    const QRect bande(page->Centre->mapTo(page.get(), QPoint(0, 0)), page->Centre->size());
    QCOMPARE(bande.size(), shown.image.size());
    // Every pixel of the title the band was given shows.
    const int cache = pixelsCaches(shown, rendu, bande);
    const QRect surPage = photoDans(rendu, bande);
    const auto [haut, bas] = encre(shown);
    QVERIFY2(cache == 0, qPrintable(QStringLiteral("%1 pixels of the title \"…%2\" hidden on the page")
                                        .arg(cache).arg(onScreen.right(12))));
    // The photo at the band's top end, the title's end below it.
    QVERIFY2(!surPage.isEmpty(), "no spine photo on the page");
    QVERIFY2(surPage.bottom() < haut,
             qPrintable(QStringLiteral("photo down to row %1, title from row %2").arg(surPage.bottom()).arg(haut)));

    // The print.
    LancerImpression();
    const auto pictures = ofKind(printer().documents().back().operations, Kind::Picture);
    QVERIFY(pictures.size() >= 4);
    const Operation &strip = pictures[2];
    std::vector<Imprime> printed;
    textesImprimes(contentOf(strip), printed);
    QCOMPARE(printed.size(), size_t(1));
    const Imprime &p = printed.front();
    // The same letters, "…" included.
    QCOMPARE(p.texte.texte, onScreen);
    if (letters > 100)
        QVERIFY2(onScreen.endsWith(QChar(0x2026)), qPrintable(onScreen));
    QVERIFY(qAbs(strip.rect.width() - p.largeur) < 1);
    const QFontMetricsF m(p.texte.police);
    const QRectF ink = m.boundingRect(p.texte.texte);
    const double finTitre = strip.rect.left() + p.texte.rect.left() + std::max(m.horizontalAdvance(p.texte.texte), ink.right());
    const Operation *spinePhoto = nullptr;
    for (const Operation &op : pictures)
        if (op.rect.height() < 1134 && op.report.images.size() == 1)
            spinePhoto = &op;
    QVERIFY2(spinePhoto, "no spine photo printed");
    const QRectF photoImprimee = spinePhoto->report.images.front().printed;
    // On paper the title ends before the photo begins (the band runs left to
    // right from the cover's bottom to its top).
    QVERIFY2(finTitre < photoImprimee.left(),
             qPrintable(QStringLiteral("title to %1, photo from %2").arg(finTitre).arg(photoImprimee.left())));

    // The printed photo as the held cover shows it, in the band's twips: the
    // band's top end is H from its left on the sheet.
    const double H = *LongueurEnTwips(hauteur), T = *LongueurEnTwips(tranche);
    const QPointF coin = strip.rect.topLeft();
    const QRectF tenue(photoImprimee.top() - coin.y(), coin.x() + H - photoImprimee.right(), photoImprimee.height(),
                       photoImprimee.width());
    QString vu = QStringLiteral("page %1,%2 %3x%4 px; print %5,%6 %7x%8 twips of a spine %9 wide")
                     .arg(surPage.x()).arg(surPage.y()).arg(surPage.width()).arg(surPage.height())
                     .arg(tenue.x()).arg(tenue.y()).arg(tenue.width()).arg(tenue.height()).arg(T);
    if (model == QLatin1String("page")) {
        // A cover of the page's size: the photo lies where the page shows it,
        // to the pixel (the band's one-pixel edge drawn over it aside).
        const double px = platform::twips::kPerPixel;
        const QRectF attendu(tenue.x() / px, tenue.y() / px, tenue.width() / px, tenue.height() / px);
        const QRectF bord(1, 1, bande.width() - 2, bande.height() - 2);
        const QRectF visible = attendu & bord;
        QVERIFY2(qAbs(surPage.left() - visible.left()) <= 1 && qAbs(surPage.right() + 1 - visible.right()) <= 1
                     && qAbs(surPage.top() - visible.top()) <= 1 && qAbs(surPage.bottom() + 1 - visible.bottom()) <= 1,
                 qPrintable(vu));
    } else {
        // The first model's spine is relatively narrower than the page's
        // band: a square photo spans each across, and sits at the top end.
        QVERIFY2(qAbs(tenue.width() - T) < 16 && surPage.width() >= bande.width() - 3, qPrintable(vu));
        QVERIFY2(surPage.top() < bande.width() / 2 && tenue.y() < T / 2, qPrintable(vu));
    }

    // The page's band and the printed band, held the same way, side by side.
    QString name = QString::fromLatin1(QTest::currentDataTag());
    name.replace(QLatin1String(", "), QLatin1String("-")).replace(QLatin1Char(' '), QLatin1Char('-'));
    name.remove(QLatin1Char('\''));
    const QImage pageBande = rendu.copy(bande);
    QImage papier = rendreZone(pictures, QRectF(coin, QSizeF(H, T)), 96)
                        .transformed(QTransform().rotate(-90));
    papier = papier.scaledToHeight(pageBande.height());
    QImage cote(pageBande.width() + 8 + papier.width(), pageBande.height(), QImage::Format_RGB32);
    cote.fill(Qt::gray);
    QPainter peintre(&cote);
    peintre.drawImage(0, 0, pageBande);
    peintre.drawImage(pageBande.width() + 8, 0, papier);
    peintre.end();
    testsupport::saveOutputImage(cote.scaled(cote.size() * 2), QStringLiteral("spine-photo-%1").arg(name));
}

void tst_EcranEtImpression::spineTitleAsMuchAsPaperHolds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("letters");
    // The album's first photo, on the spine of the DVD and slim covers: none,
    // a picture, or a file that is no picture (neither shows it, nor keeps
    // room for it).
    QTest::addColumn<QString>("photo");
    QTest::addColumn<bool>("whole"); // the first built-in model holds the title whole

    const std::pair<int, const char *> kinds[] = {{JaquetteCD, "CD"}, {JaquetteDvd, "DVD"}, {JaquetteSlim, "slim"}};
    for (const auto &[kind, kindName] : kinds)
        for (int letters : {10, 45, 60, 100, 500}) {
            const bool whole = letters <= 45 || (letters == 60 && kind != JaquetteSlim);
            for (const char *photo : {"no photo", "photo"})
                QTest::addRow("%s, %d letters, %s", kindName, letters, photo) << kind << letters << QString::fromLatin1(photo) << whole;
            if (kind != JaquetteCD && letters >= 100)
                QTest::addRow("%s, %d letters, unreadable photo", kindName, letters)
                    << kind << letters << QStringLiteral("unreadable photo") << whole;
        }
}

void tst_EcranEtImpression::spineTitleAsMuchAsPaperHolds()
{
    // The printed spine title loses no letter its paper holds, whatever the
    // page's band holds at its own font, and the page shows those letters,
    // smaller where it must, clear of the spine photo on both.
    using namespace spinetest;
    QFETCH(int, kind);
    QFETCH(int, letters);
    QFETCH(QString, photo);
    QFETCH(bool, whole);
    const QString title = titreDe(letters);
    ViderFicheAlbum();
    FicheAlbum[0] = title;
    if (photo != QLatin1String("no photo"))
        FicheAlbum[9] = QDir(m_env->programFolder()).filePath(QStringLiteral("tranche.png"));
    if (photo == QLatin1String("photo")) {
        QImage image(QSize(300, 300), QImage::Format_RGB32);
        image.fill(QColor(0, 170, 0));
        QVERIFY(image.save(FicheAlbum[9]));
    } else if (photo == QLatin1String("unreadable photo")) {
        QFile pasUneImage(FicheAlbum[9]);
        QVERIFY(pasUneImage.open(QIODevice::WriteOnly));
        pasUneImage.write("pas une image");
    }
    DefinirJaquetteCourante(kind);
    const bool photoSurTranche = photo == QLatin1String("photo") && kind != JaquetteCD;

    // The print, on the kind's first built-in model.
    LancerImpression();
    const auto pictures = ofKind(printer().documents().back().operations, Kind::Picture);
    QVERIFY(pictures.size() >= 3);
    const Operation &strip = pictures[kind == JaquetteCD ? 1 : 2];
    std::vector<Imprime> printed;
    textesImprimes(contentOf(strip), printed);
    QCOMPARE(printed.size(), size_t(1));
    const Imprime &p = printed.front();
    const QString surPapier = p.texte.texte;
    const QFontMetricsF m(p.texte.police);
    const auto [gauche, droite] = encreImprimee(p);
    // Where the title must stop: its strip's end (the CD card's edge, 10
    // twips short of it, the strip lying that much lower than the card), or
    // the spine photo, which begins on the sheet where the band's top end is
    // held.
    double limite = kind == JaquetteCD ? p.largeur - 10 : p.largeur;
    const Operation *spinePhoto = nullptr;
    for (const Operation &op : pictures)
        if (kind != JaquetteCD && op.rect.height() < 1134 && op.report.images.size() == 1)
            spinePhoto = &op;
    QCOMPARE(spinePhoto != nullptr, photoSurTranche);
    if (spinePhoto)
        limite = std::min(limite, spinePhoto->report.images.front().printed.left() - strip.rect.left());
    const QString vu = QStringLiteral("\"%1\" (%2 letters), ink %3..%4 twips, the strip's room ends at %5")
                           .arg(surPapier.right(16)).arg(surPapier.size()).arg(gauche).arg(droite).arg(limite);
    if (whole)
        QVERIFY2(surPapier == title, qPrintable(vu));
    QVERIFY2(gauche >= 0 && droite < limite, qPrintable(vu));
    if (surPapier != title) {
        QVERIFY2(surPapier.endsWith(QChar(0x2026)) && title.startsWith(surPapier.chopped(1).trimmed()), qPrintable(vu));
        // Cut only where the paper holds no more.
        QVERIFY2(limite - droite < placeDUneLettre(m), qPrintable(vu));
    }

    // The page: the printed letters, every pixel of them in sight, within
    // its band and clear of the spine photo.
    const std::unique_ptr<BoxPage> page = pageBoitePlacee(kind);
    page->ChargerInfos();
    page->show();
    const QImage rendu = testsupport::grabWidget(page.get()).convertToFormat(QImage::Format_RGB32);
    const SurfaceTexte &shown = page->picTemp;
    QCOMPARE(shown.texteDessine, surPapier);
    const QRect bande(page->Centre->mapTo(page.get(), QPoint(0, 0)), page->Centre->size());
    QCOMPARE(bande.size(), shown.image.size());
    const int cache = pixelsCaches(shown, rendu, bande);
    QVERIFY2(cache == 0, qPrintable(QStringLiteral("%1 pixels of the title hidden on the page").arg(cache)));
    const auto [haut, bas] = encre(shown);
    QVERIFY2(haut > 0 && bas < shown.image.height() - 1,
             qPrintable(QStringLiteral("ink %1..%2 of %3").arg(haut).arg(bas).arg(shown.image.height())));
    const QRect photoPage = photoDans(rendu, bande);
    QCOMPARE(!photoPage.isEmpty(), photoSurTranche);
    if (photoSurTranche)
        QVERIFY2(photoPage.bottom() < haut,
                 qPrintable(QStringLiteral("photo down to row %1, title from row %2").arg(photoPage.bottom()).arg(haut)));
    // The spine's own size wherever it holds the letters; a smaller one only
    // where it does not.
    const PoliceVerticale style = CreerPoliceVerticale(true);
    const TitreTranchePage montre = TitreSurTranchePage(kind, title);
    QCOMPARE(montre.lettres, surPapier);
    SurfaceTexte mesure(1, 1);
    mesure.font = style.font();
    const bool tientALaTaille = LettresTranche(surPapier, mesure.metrics(), montre.longueur) == surPapier;
    QCOMPARE(montre.police.height, style.height);
    QCOMPARE(montre.echelleLong == 1, tientALaTaille);
    QCOMPARE(QFontInfo(shown.font).family(), QFontInfo(style.font()).family());

    QString name = QString::fromLatin1(QTest::currentDataTag());
    name.replace(QLatin1String(", "), QLatin1String("-")).replace(QLatin1Char(' '), QLatin1Char('-'));
    testsupport::saveOutputImage(rendu.copy(bande).scaled(bande.size() * 2),
                                 QStringLiteral("spine-paper-holds-page-%1").arg(name));
    testsupport::saveOutputImage(renderContent(contentOf(strip), 150), QStringLiteral("spine-paper-holds-print-%1").arg(name));
}

void tst_EcranEtImpression::spineTitleFillsItsBand_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("model"); // a built-in paper model by name; empty: the kind's first
    QTest::addColumn<QString>("style"); // "Color" settings
    QTest::addColumn<bool>("photo");    // the album's first photo, on the spines that carry one
    QTest::addColumn<int>("letters");

    const QString serif = QStringLiteral("FontTitre=DejaVu Serif;TailleTitre=8;FontBTitre=-1;FontITitre=-1");
    QTest::newRow("DVD, 10 letters, spine photo") << int(JaquetteDvd) << QString() << QString() << true << 10;
    QTest::newRow("DVD, 45 letters, spine photo") << int(JaquetteDvd) << QString() << QString() << true << 45;
    QTest::newRow("DVD, 94 letters, spine photo") << int(JaquetteDvd) << QString() << QString() << true << 94;
    QTest::newRow("DVD, 120 letters, spine photo") << int(JaquetteDvd) << QString() << QString() << true << 120;
    QTest::newRow("DVD, 70 letters") << int(JaquetteDvd) << QString() << QString() << false << 70;
    QTest::newRow("DVD, 150 letters, bold italic serif, 14 points")
        << int(JaquetteDvd) << QString() << serif << true << 150;
    QTest::newRow("Dvd Slim 7mm, 200 letters, spine photo, smallest style")
        << int(JaquetteDvd) << QStringLiteral("Dvd Slim 7mm") << QStringLiteral("TailleTitre=0") << true << 200;
    QTest::newRow("Dvd Slim 7mm, 200 letters, spine photo, smallest style, italic")
        << int(JaquetteDvd) << QStringLiteral("Dvd Slim 7mm") << QStringLiteral("TailleTitre=0;FontITitre=-1") << true
        << 200;
    QTest::newRow("CD, 60 letters") << int(JaquetteCD) << QString() << QString() << false << 60;
    QTest::newRow("CD, 200 letters, italic") << int(JaquetteCD) << QString() << QStringLiteral("FontITitre=-1") << false
                                             << 200;
    QTest::newRow("slim, 60 letters, spine photo") << int(JaquetteSlim) << QString() << QString() << true << 60;
    QTest::newRow("slim, 200 letters, spine photo, bold")
        << int(JaquetteSlim) << QString() << QStringLiteral("FontBTitre=-1") << true << 200;
}

void tst_EcranEtImpression::spineTitleFillsItsBand()
{
    // The page's spine shows every letter the paper prints, as large as its
    // band allows: at the style's size where they fit there, else smaller,
    // filling the band as the printed letters fill the paper's, clear of its
    // ends and of the spine photo, and never lower than the smallest cell.
    using namespace spinetest;
    QFETCH(int, kind);
    QFETCH(QString, model);
    QFETCH(QString, style);
    QFETCH(bool, photo);
    QFETCH(int, letters);
    QVERIFY2(preparerBande(kind, model, style, photo, m_env->programFolder()), qPrintable(model));
    const QString title = titreDe(letters);
    FicheAlbum[0] = title;

    LancerImpression();
    const std::optional<BandeImprimee> papier = bandeImprimee(printer(), kind);
    QVERIFY2(papier && !papier->texte.isEmpty(), "no title printed on the spine");

    const std::unique_ptr<BoxPage> page = pageBoitePlacee(kind);
    page->ChargerInfos();
    page->show();
    const QImage rendu = testsupport::grabWidget(page.get()).convertToFormat(QImage::Format_RGB32);
    const SurfaceTexte &shown = page->picTemp;
    // Every printed letter, "…" included, and no other.
    QCOMPARE(shown.texteDessine, papier->texte);
    const QRect bande(page->Centre->mapTo(page.get(), QPoint(0, 0)), page->Centre->size());
    QCOMPARE(bande.size(), shown.image.size());
    QCOMPARE(pixelsCaches(shown, rendu, bande), 0);

    // The band the page keeps for its title: the panel's height less the
    // spine photo's length at each end.
    const TitreTranchePage montre = TitreSurTranchePage(kind, title);
    const int H = shown.image.height();
    const int reserve = int(std::lround((H - montre.longueur) / 2));
    const QFontMetricsF police = mesureStyle();
    const TitreMesure t = mesurerTitre(shown, police);
    const bool tientALaTaille = LettresTranche(papier->texte, police, montre.longueur) == papier->texte;
    const QString vu = QStringLiteral("%1 letters, ink rows %2..%3 (%4 px, %5 at the style's size), %6 px across; "
                                      "band rows %7..%8 (%9 px)")
                           .arg(papier->texte.size()).arg(t.haut).arg(t.bas).arg(t.longueur())
                           .arg(t.longueurStyle, 0, 'f', 1).arg(t.largeur()).arg(reserve).arg(H - reserve - 1)
                           .arg(montre.longueur);
    QVERIFY2(t.bas >= 0, "no title on the page's spine");
    // Within the band: clear of its raised edges, and of the photo at its
    // top end.
    QVERIFY2(t.haut >= reserve && t.bas <= H - reserve - 1, qPrintable(vu));
    const QRect photoPage = photoDans(rendu, bande);
    QCOMPARE(!photoPage.isEmpty(), photo && kind != JaquetteCD);
    if (!photoPage.isEmpty())
        QVERIFY2(photoPage.bottom() < t.haut, qPrintable(QStringLiteral("photo down to row %1; ").arg(photoPage.bottom()) + vu));
    if (tientALaTaille) {
        // The style's own size: the ink as long as the font measures it.
        QVERIFY2(std::abs(t.longueur() - t.longueurStyle) <= 2, qPrintable(vu));
    } else {
        // Smaller, and no smaller than it must: what the band leaves beyond
        // the ink could not hold one more letter in the size drawn.
        const double lettre = police.horizontalAdvance(QStringLiteral("W")) * t.echelle() + 2;
        QVERIFY2(t.echelle() < 1, qPrintable(vu));
        QVERIFY2(montre.longueur - t.longueur() <= lettre,
                 qPrintable(vu + QStringLiteral(": %1 px left, a letter is %2").arg(montre.longueur - t.longueur()).arg(lettre)));
    }
    // Across the band the letters keep at least the height of the smallest
    // cell, however much they narrow along it.
    const double plancher = std::min(1.0, kHauteurMinTranchePage / police.height());
    QVERIFY2(t.largeur() >= t.hauteurStyle * plancher - 1,
             qPrintable(vu + QStringLiteral(": at least %1 across").arg(t.hauteurStyle * plancher - 1)));

    // The page's band beside the printed strip, turned as the band runs (the
    // CD's strip is drawn upright already).
    QString name = QString::fromLatin1(QTest::currentDataTag());
    name.replace(QLatin1String(", "), QLatin1String("-")).replace(QLatin1Char(' '), QLatin1Char('-'));
    const QImage pageBande = rendu.copy(bande).scaled(bande.size() * 2);
    QImage imprime = renderContent(contentOf(papier->strip), 300);
    if (imprime.width() > imprime.height())
        imprime = imprime.transformed(QTransform().rotate(-90));
    imprime = imprime.scaledToHeight(pageBande.height(), Qt::SmoothTransformation);
    QImage cote(pageBande.width() + 8 + imprime.width(), pageBande.height(), QImage::Format_RGB32);
    cote.fill(Qt::gray);
    QPainter peintre(&cote);
    peintre.drawImage(0, 0, pageBande);
    peintre.drawImage(pageBande.width() + 8, 0, imprime);
    peintre.end();
    testsupport::saveOutputImage(cote, QStringLiteral("spine-fills-band-%1").arg(name));
}

void tst_EcranEtImpression::spineTitleShrinksSteadily_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("style");
    QTest::addColumn<bool>("photo");

    QTest::newRow("DVD, spine photo") << int(JaquetteDvd) << QString() << QString() << true;
    QTest::newRow("Dvd Slim 7mm, spine photo, smallest style")
        << int(JaquetteDvd) << QStringLiteral("Dvd Slim 7mm") << QStringLiteral("TailleTitre=0") << true;
    QTest::newRow("CD, bold") << int(JaquetteCD) << QString() << QStringLiteral("FontBTitre=-1") << false;
    QTest::newRow("slim, italic serif, 12 points")
        << int(JaquetteSlim) << QString() << QStringLiteral("FontTitre=DejaVu Serif;TailleTitre=6;FontITitre=-1") << true;
}

void tst_EcranEtImpression::spineTitleShrinksSteadily()
{
    // Titles ever longer on one band, taken from the least shrink their
    // letters need to the most: once the band cannot hold them at the style's
    // size, each is drawn no larger than the one before, its ink no longer.
    // The band stays filled, and no size draws wider, or much narrower, than
    // the one above it.
    using namespace spinetest;
    QFETCH(int, kind);
    QFETCH(QString, model);
    QFETCH(QString, style);
    QFETCH(bool, photo);
    QVERIFY2(preparerBande(kind, model, style, photo, m_env->programFolder()), qPrintable(model));
    const std::unique_ptr<BoxPage> page = pageBoitePlacee(kind);
    const QFontMetricsF police = mesureStyle();

    struct Vu {
        QString lettres;
        double besoin = 0; // the band's length the rule needs for them at the style's size
        TitreMesure t;
    };
    std::vector<Vu> vus;
    for (int letters = 20; letters <= 240; ++letters) {
        FicheAlbum[0] = titreDe(letters);
        page->ChargerInfos();
        const SurfaceTexte &shown = page->picTemp;
        const TitreTranchePage montre = TitreSurTranchePage(kind, FicheAlbum[0]);
        QCOMPARE(shown.texteDessine, montre.lettres);
        if (LettresTranche(montre.lettres, police, montre.longueur) == montre.lettres)
            continue; // drawn at the style's size
        if (std::any_of(vus.begin(), vus.end(), [&](const Vu &v) { return v.lettres == montre.lettres; }))
            continue; // the paper holds no more: the same letters
        // Centred on their advance, with the ink where it reaches past it,
        // one pixel clear of each end.
        const double avance = police.horizontalAdvance(montre.lettres);
        const QRectF encre = police.boundingRect(montre.lettres);
        const double besoin =
            2 * std::max(avance / 2 - std::min(0.0, encre.left()), std::max(avance, encre.right()) - avance / 2) + 2;
        vus.push_back({montre.lettres, besoin, mesurerTitre(shown, police)});
        QVERIFY2(vus.back().t.bas >= 0, "no title on the page's spine");
    }
    QVERIFY2(vus.size() >= 5, qPrintable(QStringLiteral("only %1 titles drawn smaller").arg(vus.size())));
    std::stable_sort(vus.begin(), vus.end(), [](const Vu &a, const Vu &b) { return a.besoin < b.besoin; });
    QString suite;
    for (const Vu &v : vus)
        suite += QStringLiteral(" %1:%2").arg(v.lettres.size()).arg(v.t.longueur());
    for (std::size_t i = 1; i < vus.size(); ++i) {
        const TitreMesure &avant = vus[i - 1].t, &t = vus[i].t;
        // Two pixels of play: the ink of the first and the last letters lies
        // within their advance by their own side bearings, and its ends are
        // anti-aliased. A title one letter longer drawn in the same size
        // draws several pixels longer.
        QVERIFY2(t.longueur() <= avant.longueur() + 2 && t.echelle() <= avant.echelle() + 2 / t.longueurStyle,
                 qPrintable(QStringLiteral("%1 letters drawn %2 px long at %3 of the style's size, after %4 letters"
                                           " drawn %5 px long at %6; letters:ink px%7")
                                .arg(vus[i].lettres.size()).arg(t.longueur()).arg(t.echelle(), 0, 'f', 3)
                                .arg(vus[i - 1].lettres.size()).arg(avant.longueur()).arg(avant.echelle(), 0, 'f', 3)
                                .arg(suite)));
    }
}

void tst_EcranEtImpression::settingsReadAlike_data()
{
    QTest::addColumn<QString>("stored"); // "section/key=value", over the starting values below
    QTest::addColumn<bool>("texture");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("size");
    // Bold and italic on the spine, and in the horizontal title style (the
    // preferences' sample), which takes any number but 0 as true.
    QTest::addColumn<bool>("spineBold");
    QTest::addColumn<bool>("spineItalic");
    QTest::addColumn<bool>("styleBold");
    QTest::addColumn<bool>("styleItalic");
    QTest::addColumn<QString>("logged"); // the key whose odd value is told, once

    // Starting values: colour mode, a blue-grey, a texture chosen, title style defaults.
    const QColor chosen(0xF0, 0xE8, 0xD0), white(255, 255, 255);
    QTest::newRow("texture mode 0") << "Options/Texture=0" << true << chosen << 3 << false << false << false << false << "";
    QTest::newRow("colour mode 1") << "Options/Texture=1" << false << chosen << 3 << false << false << false << false << "";
    QTest::newRow("texture mode -1: colour") << "Options/Texture=-1" << false << chosen << 3 << false << false << false << false << "";
    QTest::newRow("texture mode 0.0: texture") << "Options/Texture=0.0" << true << chosen << 3 << false << false << false << false << "";
    QTest::newRow("texture mode abc: as missing") << "Options/Texture=abc" << true << chosen << 3 << false << false << false << false
                                        << "Texture";
    QTest::newRow("texture mode empty: as missing") << "Options/Texture=" << true << chosen << 3 << false << false << false << false
                                          << "Texture";
    QTest::newRow("colour name: white") << "Color/FColor=bleu" << false << white << 3 << false << false << false << false << "FColor";
    QTest::newRow("colour -1: white") << "Color/FColor=-1" << false << white << 3 << false << false << false << false << "FColor";
    QTest::newRow("colour empty: white") << "Color/FColor=" << false << white << 3 << false << false << false << false << "FColor";
    QTest::newRow("colour 0: black") << "Color/FColor=0" << false << QColor(0, 0, 0) << 3 << false << false << false << false << "";
    QTest::newRow("size 20: 9 points") << "Color/TailleTitre=20" << false << chosen << 3 << false << false << false << false
                             << "TailleTitre";
    QTest::newRow("size abc: 9 points") << "Color/TailleTitre=abc" << false << chosen << 3 << false << false << false << false
                              << "TailleTitre";
    QTest::newRow("size -1: 9 points") << "Color/TailleTitre=-1" << false << chosen << 3 << false << false << false << false
                             << "TailleTitre";
    QTest::newRow("size 0.0: 6 points") << "Color/TailleTitre=0.0" << false << chosen << 0 << false << false << false << false << "";
    QTest::newRow("size 8: 14 points") << "Color/TailleTitre=8" << false << chosen << 8 << false << false << false << false << "";
    QTest::newRow("bold -1") << "Color/FontBTitre=-1" << false << chosen << 3 << true << false << true << false << "";
    QTest::newRow("bold 1: not on the spine") << "Color/FontBTitre=1" << false << chosen << 3 << false << false << true << false << "";
    QTest::newRow("bold 0.0") << "Color/FontBTitre=0.0" << false << chosen << 3 << false << false << false << false << "";
    QTest::newRow("bold abc") << "Color/FontBTitre=abc" << false << chosen << 3 << false << false << false << false << "FontBTitre";
    QTest::newRow("italic -1") << "Color/FontITitre=-1" << false << chosen << 3 << false << true << false << true << "";
    QTest::newRow("italic 1: not on the spine") << "Color/FontITitre=1" << false << chosen << 3 << false << false << false << true << "";
    QTest::newRow("title colour name: black") << "Color/ColorTitre=rouge" << false << chosen << 3 << false << false << false << false
                                    << "ColorTitre";
}

void tst_EcranEtImpression::settingsReadAlike()
{
    using namespace sharedtest;
    QFETCH(QString, stored);
    QFETCH(bool, texture);
    QFETCH(QColor, colour);
    QFETCH(int, size);
    QFETCH(bool, spineBold);
    QFETCH(bool, spineItalic);
    QFETCH(bool, styleBold);
    QFETCH(bool, styleItalic);
    QFETCH(QString, logged);

    // A texture in the program's folder, so that the preferences list it.
    platform::ProgramFolder::makeFolder(QStringLiteral("textures"));
    const QString tile = platform::ProgramFolder::filePath(QStringLiteral("textures/lin.bmp"));
    QImage lin(8, 8, QImage::Format_RGB32);
    lin.fill(QColor(200, 180, 140));
    QVERIFY(lin.save(tile, "BMP"));
    platform::SaveSetting(QStringLiteral("Textures"), QStringLiteral("Texture"), tile);
    platform::SaveSetting(QStringLiteral("Options"), QStringLiteral("Texture"), QStringLiteral("1"));
    platform::SaveSetting(QStringLiteral("Color"), QStringLiteral("FColor"), QString::number(0xD0E8F0));
    const QString key = stored.section(QLatin1Char('='), 0, 0);
    platform::SaveSetting(key.section(QLatin1Char('/'), 0, 0), key.section(QLatin1Char('/'), 1),
                          stored.section(QLatin1Char('='), 1));
    ViderFicheAlbum();
    FicheAlbum[0] = QStringLiteral("Chants d'été");
    logcapture::LogCapture log;

    // The CD page, twice laid out as a show lays it out.
    const std::unique_ptr<BoxPage> page = pageBoitePlacee(JaquetteCD);
    page->ChargerInfos();
    page->MiseEnPageInfos();
    page->MiseEnPageInfos();
    Lecture surPage;
    surPage.texture = !page->DVD->Picture().isNull();
    surPage.couleur = page->DVD->BackColor();
    surPage.tailleIndex = CreerPoliceVerticale(true).height - 11;
    surPage.grasTranche = QFontInfo(page->picTemp.font).bold();
    surPage.italiqueTranche = QFontInfo(page->picTemp.font).italic();

    // The CD inlay printed.
    DefinirJaquetteCourante(JaquetteCD);
    LancerImpression();
    const Lecture imprime = impression(printer().documents().back().operations);

    const Lecture attendu{texture, colour, size, spineBold, spineItalic};
    QVERIFY2(surPage.decrire() == attendu.decrire(), qPrintable(QStringLiteral("page: ") + surPage.decrire()));
    if (texture) // the colour is under the texture, printed nowhere
        QVERIFY2(imprime.texture && imprime.tailleIndex == size && imprime.grasTranche == spineBold
                     && imprime.italiqueTranche == spineItalic,
                 qPrintable(QStringLiteral("print: ") + imprime.decrire()));
    else
        QVERIFY2(imprime.decrire() == attendu.decrire(), qPrintable(QStringLiteral("print: ") + imprime.decrire()));

    // The preferences: the background tab and the sample of the title style.
    Uc_Options options;
    QCOMPARE(options.Opti[0]->Value(), texture);
    QCOMPARE(options.Opti[1]->Value(), !texture);
    QCOMPARE(options.FCouleur->BackColor(), colour);
    QCOMPARE(options.Exemple1->BackColor(), colour);
    QCOMPARE(!options.Exemple1->Picture().isNull(), texture);
    options.ChoixCouleur_Click(1);
    for (int i = 0; i < int(options.ChoixTaille.size()); ++i)
        QCOMPARE(options.ChoixTaille[i]->Value(), i == size);
    QCOMPARE(options.Exemple1->font().pointSize(), size + 6);
    QCOMPARE(options.Gras->Value(), styleBold);
    QCOMPARE(options.Italic->Value(), styleItalic);

    // An odd value is told once in the model's log, whoever read it how often.
    const QStringList lines = log.warnings("ambrelo.model");
    if (logged.isEmpty()) {
        QVERIFY2(lines.isEmpty(), qPrintable(lines.join(QLatin1Char('\n'))));
    } else {
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.front().contains(logged), qPrintable(lines.front()));
    }
}

AMBRELO_TEST_CLASS(tst_EcranEtImpression)
#include "tst_EcranEtImpression.moc"
