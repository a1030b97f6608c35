/*
 * Tests the preferences page Uc_Options: its three option frames, chosen through the Fonctions
 * buttons; the background, either a colour or a texture from the program's textures folder; and
 * the per-style text settings (face, bold, italic, size, colour) that the page reads from and
 * writes to the "Color" section of the settings. init makes a fresh environment with French texts;
 * cleanup destroys any main window a test created before the environment goes. Helpers write small
 * test textures, snapshot all style keys or the whole settings file, build a page, answer colour
 * dialogs through the dialog seam and register one font family under two foundries by patching
 * copies of a desktop font.
 */
#include "DesktopOpenerScript.h"
#include "QuestionOnScreen.h"
#include "TestSupport.h"

#include "core/FontSets.h"
#include "model/Declarations.h"
#include "app/FrmMain.h"
#include "core/Traduction.h"
#include "widgets/CaptionContrast.h"
#include "widgets/Polices.h"
#include "widgets/SSFrame.h"
#include "widgets/TwipsChoices.h"
#include "editors/Uc_JaqCD.h"
#include "platform/DialogSeam.h"
#include "platform/ProgramFolder.h"
#include "platform/Settings.h"
#include "tools/Uc_Options.h"
#include "widgets/vaVavode.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSettings>
#include <QTest>

#include <memory>
#include <utility>

namespace {
// Default handed to GetSetting, so a test tells a key never written apart from one written empty.
const QString kAbsentOptions = QStringLiteral("<absent>");

QString optionSetting(const QString &section, const QString &key)
{
    return platform::GetSetting(section, key, kAbsentOptions);
}

// An empty textures folder keeps the shipped textures out.
void dossierTexturesVide() { platform::ProgramFolder::makeFolder(QStringLiteral("textures")); }

QString ecrireTexture(const QString &name, QColor colour = QColor(235, 225, 200))
{
    // 40x40 picture in colour with darker diagonal lines every 8 pixels, from x = -40 to 32, so
    // each line crosses the square and the texture is not uniform.
    QImage img(40, 40, QImage::Format_RGB32);
    QPainter p(&img);
    p.fillRect(img.rect(), colour);
    p.setPen(colour.darker(130));
    for (int i = -40; i < 40; i += 8)
        p.drawLine(i, 0, i + 40, 40);
    p.end();
    // Ensures the folder exists before saving.
    dossierTexturesVide();
    const QString path = platform::ProgramFolder::filePath(QStringLiteral("textures/") + name);
    // The format follows the extension: "papier.bmp" is saved as BMP, any other name, such as
    // "a.jpg", as JPG.
    const QByteArray format = name.section(QLatin1Char('.'), -1).toUpper() == "BMP" ? "BMP" : "JPG";
    img.save(path, format.constData());
    return path;
}

// Every key of section "Color", as the settings file holds it.
QMap<QString, QString> clesCouleur()
{
    QMap<QString, QString> keys;
    // 5 prefixes times 4 styles give 20 keys, each the prefix followed by the style's name, such
    // as FontB with Titre.
    for (const char *prefix : {"Font", "FontB", "FontI", "Color", "Taille"})
        for (StyleTexte s : {StyleTexte::Lib, StyleTexte::Titre, StyleTexte::Infos, StyleTexte::Pistes}) {
            const QString key = QLatin1String(prefix) + nomStyle(s);
            keys.insert(key, optionSetting(QStringLiteral("Color"), key));
        }
    return keys;
}

// The settings file as it stands.
QByteArray settingsBytes()
{
    QFile f(platform::Settings::filePath(platform::kAppName));
    // Empty when the file cannot be opened, so a before/after comparison also catches the page
    // creating the file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

std::unique_ptr<Uc_Options> newOptionsPage(bool shown = false)
{
    auto page = std::make_unique<Uc_Options>();
    // The page is not shown unless asked, so tests also check what construction alone sets up.
    page->resize(877, 707);
    if (shown)
        page->show();
    return page;
}

// One family from two foundries, as Qt lists it then: "Essai Duale [ESSA]"
// and "Essai Duale [ESSB]". The faces are copies of the desktop's DejaVu Sans
// renamed in their name table and marked with another maker (the OS/2
// vendor, which fontconfig gives as the foundry); added to the application's
// fonts for the object's life.
class FamilleDeuxFonderies {
public:
    // Both "Essai Duale" and "DejaVu Sans" have 11 letters, and their joined forms 10, so the
    // patched name table keeps its length.
    static constexpr const char *kFamille = "Essai Duale";

    FamilleDeuxFonderies()
    {
        // Without the font file nothing is registered, prete() stays false and the test skips.
        QFile source(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
        if (!source.open(QIODevice::ReadOnly))
            return;
        const QByteArray police = source.readAll();
        for (const char *fonderie : {"ESSA", "ESSB"}) {
            // addApplicationFontFromData returns -1 for a rejected face; only accepted ids are
            // kept and removed in the destructor.
            const int id = QFontDatabase::addApplicationFontFromData(copie(police, fonderie));
            if (id >= 0)
                m_ids << id;
        }
    }
    ~FamilleDeuxFonderies()
    {
        for (int id : m_ids)
            QFontDatabase::removeApplicationFont(id);
    }
    // Ready only when both faces were accepted.
    bool prete() const { return m_ids.size() == 2; }

private:
    // The offset and length of a table of the font, or (0, 0).
    static std::pair<qsizetype, qsizetype> table(const QByteArray &police, const char *tag)
    {
        // Big-endian reads as the sfnt format stores numbers: the table count is the 16-bit value
        // at offset 4, and 16-byte directory entries follow from offset 12.
        const auto u16 = [&](qsizetype at) { return qsizetype(quint8(police[at]) << 8 | quint8(police[at + 1])); };
        const auto u32 = [&](qsizetype at) { return (u16(at) << 16) | u16(at + 2); };
        // Entry i starts at 12 + 16i with the tag; its table offset is at +8 and its length at
        // +12, so entry 0 reads them at 20 and 24.
        for (qsizetype i = 0, n = u16(4); i < n; ++i) {
            const qsizetype entree = 12 + 16 * i;
            if (police.mid(entree, 4) == tag)
                return {u32(entree + 8), u32(entree + 12)};
        }
        return {0, 0};
    }
    // Name records for the Windows platform hold UTF-16BE text, so each name is also replaced in
    // that encoding.
    static QByteArray utf16be(const QString &s)
    {
        QByteArray out;
        for (QChar c : s)
            out.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xff));
        return out;
    }
    // police is taken by value, so each foundry patches its own copy of the font.
    static QByteArray copie(QByteArray police, const char *fonderie)
    {
        // The names, as the same number of letters.
        const auto [nom, longueurNom] = table(police, "name");
        QByteArray noms = police.mid(nom, longueurNom);
        for (const auto &[avant, apres] : {std::pair{QStringLiteral("DejaVu Sans"), QString::fromLatin1(kFamille)},
                                           std::pair{QStringLiteral("DejaVuSans"), QStringLiteral("EssaiDuale")}}) {
            // Both the single-byte and the UTF-16BE forms are replaced; equal lengths keep each
            // name record's offset valid.
            noms.replace(avant.toLatin1(), apres.toLatin1());
            noms.replace(utf16be(avant), utf16be(apres));
        }
        // Same length in, same length out, so the offsets of the other tables stay valid.
        police.replace(nom, longueurNom, noms);
        // The maker: the OS/2 table's vendor, 58 bytes in.
        const auto [os2, longueurOs2] = table(police, "OS/2");
        // The 4-byte vendor field at 58 needs a table of at least 62 bytes; a shorter one leaves
        // the maker unchanged.
        if (longueurOs2 >= 62)
            police.replace(os2 + 58, 4, QByteArray(fonderie, 4));
        return police;
    }
    QList<int> m_ids;
};

// Answers every colour dialog with colour (an invalid colour cancels) and
// counts the questions.
platform::dialogs::Handler colourAnswer(QColor colour, int *asked)
{
    // Other dialog kinds give nullopt, which this handler leaves unanswered; only colour dialogs
    // are counted.
    return [colour, asked](const QString &kind, const QVariantMap &) -> std::optional<QVariant> {
        if (kind != QLatin1String("colour"))
            return std::nullopt;
        ++*asked;
        return QVariant(colour);
    };
}
} // namespace

class tst_Uc_Options : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<testsupport::TestEnvironment>();
        ChargerTextesFrancais();
    }
    void cleanup()
    {
        // Some tests build the main window; it goes before the environment it depends on.
        if (FrmMain::exists())
            FrmMain::destroyInstance();
        m_env.reset();
    }

    void freshInstallWithoutTextures()
    {
        dossierTexturesVide();
        auto page = newOptionsPage();
        // First frame shown and Opti[0], the texture mode, chosen, yet with no texture the
        // background stays white with no picture and Options/Texture is not written.
        QVERIFY(page->Frm_Option[0]->Visible());
        QVERIFY(!page->Frm_Option[1]->Visible());
        QVERIFY(page->Opti[0]->Value());
        QCOMPARE(page->FCouleur->BackColor(), QColor(Qt::white));
        QCOMPARE(page->Exemple1->BackColor(), QColor(Qt::white));
        QVERIFY(page->Exemple1->Picture().isNull());
        QCOMPARE(page->LTextures->count(), 0);
        QCOMPARE(optionSetting("Options", "Texture"), kAbsentOptions);
        // Page shell: the frames moved in, the texts applied.
        QCOMPARE(page->Frm_Option[2]->Left(), 1100.0);
        QCOMPARE(page->Frm_Option[2]->Top(), 700.0);
        QCOMPARE(page->Titre->Caption(), QStringLiteral("Préférences") + QString(14, QLatin1Char(' ')));
        QCOMPARE(page->ChercherCouleur->Caption(), QStringLiteral("     Couleur de fond"));
        QCOMPARE(page->Fonctions[1]->Caption(), QStringLiteral("Textures"));
        // Image1[0] ends 400 twips before the title's right edge, and Image1[2] sits 350 twips
        // left of it.
        QCOMPARE(page->Image1[0]->Left(), page->Titre->Width() - page->Image1[0]->Width() - 400);
        QCOMPARE(page->Image1[2]->Left(), page->Image1[0]->Left() - 350);
    }

    void freshInstallWithTextures()
    {
        const QString a = ecrireTexture(QStringLiteral("a.jpg"));
        ecrireTexture(QStringLiteral("b.jpg"), QColor(40, 60, 120));
        // The start chooses the first texture; the page, made later, shows it.
        Uc_Options::AppliquerAuDemarrage();
        QCOMPARE(optionSetting("Textures", "Texture"), a);
        // The snapshot proves that building the page writes nothing to the settings file.
        const QByteArray avant = settingsBytes();
        auto page = newOptionsPage();
        QCOMPARE(settingsBytes(), avant);
        QCOMPARE(page->LTextures->currentRow(), 0);
        QCOMPARE(page->LTextures->currentItem()->text(), QStringLiteral("a.jpg"));
        QVERIFY(!page->ImgTexture->Picture().isNull());
        QCOMPARE(optionSetting("Textures", "Texture"), a);
        QCOMPARE(optionSetting("Options", "Texture"), kAbsentOptions);
        QVERIFY(!page->Exemple1->Picture().isNull());
    }

    void shippedTexturesAreCopiedOnce()
    {
        {
            Uc_Options::AppliquerAuDemarrage();
            auto page = newOptionsPage();
            QVERIFY(page->LTextures->count() >= 4);
        }
        const QString dossier = platform::ProgramFolder::filePath(QStringLiteral("textures"));
        const QStringList avant = QDir(dossier).entryList(QDir::Files);
        // One copied texture is removed; the next start does not copy it again, so the list ends
        // one entry shorter.
        QVERIFY(QFile::remove(dossier + QLatin1Char('/') + avant.first()));
        QVERIFY(QFileInfo(dossier + QLatin1Char('/') + avant.last()).isWritable());
        Uc_Options::AppliquerAuDemarrage();
        auto page = newOptionsPage();
        QCOMPARE(page->LTextures->count(), avant.size() - 1);
    }

    void colourModeSurvivesTabClicks()
    {
        ecrireTexture(QStringLiteral("a.jpg"));
        // "1" selects colour mode, shown by Opti[1].
        platform::SaveSetting(QStringLiteral("Options"), QStringLiteral("Texture"), QStringLiteral("1"));
        auto page = newOptionsPage(true);
        QVERIFY(page->Opti[1]->Value());
        // Tab clicks in any order, back and forth, never rewrite the mode or load a texture into
        // the sample.
        for (int i : {0, 1, 2, 1, 0}) {
            page->Fonctions_Click(i);
            QCOMPARE(optionSetting("Options", "Texture"), QStringLiteral("1"));
            QVERIFY(page->Exemple1->Picture().isNull());
        }
        // A click in the list while colour mode is on takes the texture.
        page->LTextures_Click();
        // The list click switches the stored mode to texture, "0".
        QCOMPARE(optionSetting("Options", "Texture"), QStringLiteral("0"));
    }

    void textureListing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("folder");
        QTest::addColumn<bool>("listed");
        // Extensions match case-insensitively for jpeg, gif and bmp; png is not listed, nor a
        // folder named like a picture, nor a file called "jpg" with no dot.
        QTest::newRow("mixed-case jpeg") << "a.Jpeg" << false << true;
        QTest::newRow("upper-case gif") << "d.GIF" << false << true;
        QTest::newRow("bmp") << "e.bmp" << false << true;
        QTest::newRow("png") << "b.png" << false << false;
        QTest::newRow("folder named .bmp") << "c.bmp" << true << false;
        QTest::newRow("no extension") << "jpg" << false << false;
    }
    void textureListing()
    {
        QFETCH(QString, name);
        QFETCH(bool, folder);
        QFETCH(bool, listed);
        dossierTexturesVide();
        const QString path = platform::ProgramFolder::filePath(QStringLiteral("textures/") + name);
        if (folder)
            QVERIFY(QDir().mkpath(path));
        else
            QVERIFY(QImage(8, 8, QImage::Format_RGB32).save(path, "BMP"));
        auto page = newOptionsPage();
        QCOMPARE(page->LTextures->count(), listed ? 1 : 0);
    }

    void texturesSortedAndStoredOneSelected()
    {
        // Written in the order c, b, a: the list must sort by name and select the stored one.
        ecrireTexture(QStringLiteral("c.jpg"));
        const QString b = ecrireTexture(QStringLiteral("b.jpg"));
        ecrireTexture(QStringLiteral("a.jpg"));
        platform::SaveSetting(QStringLiteral("Textures"), QStringLiteral("Texture"), b);
        auto page = newOptionsPage();
        QCOMPARE(page->LTextures->item(0)->text(), QStringLiteral("a.jpg"));
        QCOMPARE(page->LTextures->item(2)->text(), QStringLiteral("c.jpg"));
        QCOMPARE(page->LTextures->currentItem()->text(), QStringLiteral("b.jpg"));
        // A stored texture that went away: the first one is taken.
        QVERIFY(QFile::remove(b));
        // Reloading after the stored file is gone falls back to row 0 and stores that item's full
        // path, held under Qt::UserRole.
        page->ChargerTextures();
        QCOMPARE(page->LTextures->currentRow(), 0);
        QCOMPARE(optionSetting("Textures", "Texture"), page->LTextures->item(0)->data(Qt::UserRole).toString());
    }

    void corruptTextureStillCreatesThePage()
    {
        dossierTexturesVide();
        const QString bad = platform::ProgramFolder::filePath(QStringLiteral("textures/x.jpg"));
        QFile f(bad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Bytes that are no picture under a .jpg name: loading fails and the page must still
        // build, with empty pictures and a white background.
        f.write("these bytes are no picture at all");
        f.close();
        platform::SaveSetting(QStringLiteral("Textures"), QStringLiteral("Texture"), bad);
        auto page = newOptionsPage(true);
        QVERIFY(page->Exemple1->Picture().isNull());
        QVERIFY(page->ImgTexture->Picture().isNull());
        QCOMPARE(page->Exemple1->BackColor(), QColor(Qt::white));
        // Also a stored texture that does not exist at all.
        platform::SaveSetting(QStringLiteral("Textures"), QStringLiteral("Texture"), bad + QStringLiteral(".gone"));
        // Showing again reloads the background with a stored path that does not exist.
        page->hide();
        page->show();
        QVERIFY(page->Exemple1->Picture().isNull());
    }

    void tabIndexWrittenAndRestored_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("shown");
        QTest::newRow("2") << "2" << 2;
        QTest::newRow("1") << "1" << 1;
        // An index outside 0 to 2, negative or not a number falls back to frame 0.
        QTest::newRow("out of range") << "7" << 0;
        QTest::newRow("negative") << "-1" << 0;
        QTest::newRow("not a number") << "abc" << 0;
    }
    void tabIndexWrittenAndRestored()
    {
        QFETCH(QString, stored);
        QFETCH(int, shown);
        dossierTexturesVide();
        platform::SaveSetting(QStringLiteral("Options"), QStringLiteral("Index"), stored);
        auto page = newOptionsPage();
        for (int i = 0; i < 3; ++i)
            QCOMPARE(page->Frm_Option[i]->Visible(), i == shown);
        // Each tab click stores its index at once; the next page opens on the last one, 1.
        page->Fonctions_Click(2);
        QCOMPARE(optionSetting("Options", "Index"), QStringLiteral("2"));
        page->Fonctions_Click(1);
        QCOMPARE(optionSetting("Options", "Index"), QStringLiteral("1"));
        page.reset();
        page = newOptionsPage();
        QVERIFY(page->Frm_Option[1]->Visible());
    }

    // As the jackets read it: the number 0 is the texture; no number counts
    // as missing, so the texture too.
    void textureModeReadAsZero_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("opti");
        QTest::newRow("0") << "0" << 0;
        // "0.0" reads as 0, so the value is read as a number; "2" and "-1" are non-zero and select
        // colour.
        QTest::newRow("0.0") << "0.0" << 0;
        QTest::newRow("1") << "1" << 1;
        QTest::newRow("2") << "2" << 1;
        QTest::newRow("-1") << "-1" << 1;
        QTest::newRow("text") << "x" << 0;
    }
    void textureModeReadAsZero()
    {
        QFETCH(QString, stored);
        QFETCH(int, opti);
        dossierTexturesVide();
        platform::SaveSetting(QStringLiteral("Options"), QStringLiteral("Texture"), stored);
        auto page = newOptionsPage();
        QVERIFY(page->Opti[opti]->Value());
    }

    void backgroundColourChosenAndCancelled()
    {
        dossierTexturesVide();
        auto page = newOptionsPage();
        int asked = 0;
        {
            // An invalid colour cancels the dialog; the scope removes the handler before the next
            // one.
            platform::dialogs::ScopedHandler h(colourAnswer(QColor(), &asked));
            page->ChercherCouleur_Click();
        }
        QCOMPARE(asked, 1);
        // A cancelled choice still switches to colour mode ("1"), yet writes no FColor and leaves
        // the swatch white.
        QCOMPARE(optionSetting("Options", "Texture"), QStringLiteral("1"));
        QCOMPARE(optionSetting("Color", "FColor"), kAbsentOptions);
        QCOMPARE(page->FCouleur->BackColor(), QColor(Qt::white));
        {
            platform::dialogs::ScopedHandler h(colourAnswer(QColor(0, 0, 255), &asked));
            page->ChercherCouleur_Click();
        }
        // Stored as red + 256 green + 65536 blue: blue 255 gives 255 x 65536 = 16711680.
        QCOMPARE(optionSetting("Color", "FColor"), QStringLiteral("16711680"));
        QCOMPARE(page->FCouleur->BackColor(), QColor(0, 0, 255));
        page->Fonctions_Click(0);
        // The sample takes the chosen colour once frame 0 is shown.
        QCOMPARE(page->Exemple1->BackColor(), QColor(0, 0, 255));
    }

    void defaultTextStyles_data()
    {
        QTest::addColumn<int>("style");
        for (int i = 0; i < 4; ++i)
            QTest::newRow(qPrintable(QString::number(i))) << i;
    }
    void defaultTextStyles()
    {
        QFETCH(int, style);
        dossierTexturesVide();
        auto page = newOptionsPage();
        // With nothing stored, every style reads "verdana", size button 3 captioned "09" at 9
        // points, not bold or italic, black.
        page->ChoixCouleur[style]->setValue(true);
        QCOMPARE(page->faceExemple(), QStringLiteral("verdana"));
        QVERIFY(page->ChoixTaille[3]->Value());
        QCOMPARE(page->ChoixTaille[3]->Caption(), QStringLiteral("09"));
        QCOMPARE(page->Exemple1->font().pointSize(), 9);
        QVERIFY(!page->Gras->Value());
        QVERIFY(!page->Italic->Value());
        QVERIFY(!page->Exemple1->font().bold());
        QCOMPARE(page->Exemple1->ForeColor(), QColor(Qt::black));
    }

    // The sizes a style may not use are disabled and look it: their captions
    // are greyed, while the usable ones are written like the style buttons.
    // The state never depends on the style shown before.
    void sizesFollowTheStyle()
    {
        dossierTexturesVide();
        auto page = newOptionsPage(true);
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        // The darkest grey of a control's caption (right of its round button),
        // as it shows on its frame.
        const auto encre = [&page](QWidget *w) {
            const QImage img =
                page->grab(QRect(w->mapTo(page.get(), QPoint(0, 0)), w->size())).toImage().convertToFormat(QImage::Format_RGB32);
            // Skips the round button, as wide as the control is high, plus 5 pixels; scaled by the
            // device pixel ratio because the grab is in device pixels.
            const int debut = int(w->height() * img.devicePixelRatio()) + 5;
            int plusSombre = 255;
            for (int y = 0; y < img.height(); ++y)
                for (int x = debut; x < img.width(); ++x)
                    plusSombre = std::min(plusSombre, qGray(img.pixel(x, y)));
            return plusSombre;
        };
        // The ink of the first style button is the reference for a normal caption.
        const int encreNormale = encre(page->ChoixCouleur[0]);
        const auto etats = [&] {
            QString enabled, looks;
            for (SSOption *o : page->ChoixTaille) {
                enabled += o->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
                const int e = encre(o);
                // Within 20 grey levels of the reference reads as normal '1', 80 or more lighter
                // as greyed '0', and between as '?', which no expected string holds.
                looks += e <= encreNormale + 20 ? QLatin1Char('1') : e >= encreNormale + 80 ? QLatin1Char('0')
                                                                                           : QLatin1Char('?');
            }
            return enabled + QLatin1Char(' ') + looks;
        };
        // Nine enabled flags, then nine looks: Lib allows sizes 0 to 5, Titre all nine, Infos and
        // Pistes 0 to 3.
        QCOMPARE(etats(), QStringLiteral("111111000 111111000")); // Lib at creation
        page->ChoixCouleur[1]->setValue(true);
        QCOMPARE(etats(), QStringLiteral("111111111 111111111"));
        page->ChoixCouleur[2]->setValue(true);
        QCOMPARE(etats(), QStringLiteral("111100000 111100000"));
        page->ChoixCouleur[0]->setValue(true);
        // Revisiting styles shows the state depends only on the style now shown.
        QCOMPARE(etats(), QStringLiteral("111111000 111111000"));
        page->ChoixCouleur[1]->setValue(true);
        QCOMPARE(etats(), QStringLiteral("111111111 111111111"));
        page->ChoixCouleur[3]->setValue(true);
        QCOMPARE(etats(), QStringLiteral("111100000 111100000"));
        testsupport::saveOutputImage(testsupport::grabWidget(page.get()), QStringLiteral("options-tailles-pistes.png"));

        // A greyed size cannot be chosen.
        const QString taille = optionSetting("Color", "TaillePistes");
        QTest::mouseClick(page->ChoixTaille[5], Qt::LeftButton);
        QVERIFY(page->ChoixTaille[3]->Value());
        QVERIFY(!page->ChoixTaille[5]->Value());
        QCOMPARE(optionSetting("Color", "TaillePistes"), taille);
        QCOMPARE(page->Exemple1->font().pointSize(), 9);
    }

    void textColourWritten_data()
    {
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QString>("stored");
        QTest::newRow("red") << QColor(255, 0, 0) << "255";
        QTest::newRow("blue") << QColor(0, 0, 255) << "16711680";
        // 1 + 512 + 196608 gives 197121.
        QTest::newRow("grey") << QColor(1, 2, 3) << QString::number(1 + 2 * 256 + 3 * 65536);
    }
    void textColourWritten()
    {
        QFETCH(QColor, colour);
        QFETCH(QString, stored);
        dossierTexturesVide();
        auto page = newOptionsPage();
        // Infos is shown, so of the 20 style keys only ColorInfos may change.
        page->ChoixCouleur[2]->setValue(true);
        const auto avant = clesCouleur();
        int asked = 0;
        platform::dialogs::ScopedHandler h(colourAnswer(colour, &asked));
        QTest::mouseClick(page->Couleur, Qt::LeftButton);
        QCOMPARE(asked, 1);
        QCOMPARE(optionSetting("Color", "ColorInfos"), stored);
        QCOMPARE(page->Exemple1->ForeColor(), colour);
        // The Couleur button does not stay checked after its dialog closes.
        QVERIFY(!page->Couleur->Value());
        auto apres = clesCouleur();
        apres.remove(QStringLiteral("ColorInfos"));
        auto attendu = avant;
        attendu.remove(QStringLiteral("ColorInfos"));
        QCOMPARE(apres, attendu);
    }

    void colourButtonCancelled()
    {
        dossierTexturesVide();
        auto page = newOptionsPage();
        const auto avant = clesCouleur();
        int asked = 0;
        platform::dialogs::ScopedHandler h(colourAnswer(QColor(), &asked));
        QTest::mouseClick(page->Couleur, Qt::LeftButton);
        QCOMPARE(asked, 1);
        QCOMPARE(clesCouleur(), avant);
        QVERIFY(!page->Couleur->Value());
        // A cancelled dialog writes no key and leaves the sample black.
        QCOMPARE(page->Exemple1->ForeColor(), QColor(Qt::black));
    }

    void boldOnTitreWritesOnlyItsKey()
    {
        dossierTexturesVide();
        auto page = newOptionsPage();
        page->ChoixCouleur[1]->setValue(true);
        const auto avant = clesCouleur();
        // The click lands 5 pixels from the left edge, halfway down the control.
        QTest::mouseClick(page->Gras, Qt::LeftButton, {}, QPoint(5, page->Gras->height() / 2));
        QVERIFY(page->Gras->Value());
        QVERIFY(page->Exemple1->font().bold());
        auto apres = clesCouleur();
        // Bold is stored as "-1"; every other key keeps its value.
        QCOMPARE(apres.value(QStringLiteral("FontBTitre")), QStringLiteral("-1"));
        apres[QStringLiteral("FontBTitre")] = avant.value(QStringLiteral("FontBTitre"));
        QCOMPARE(apres, avant);
    }

    void showingAStyleKeepsTheOthers()
    {
        dossierTexturesVide();
        const QStringList styles = {"Lib", "Titre", "Infos", "Pistes"};
        for (int i = 0; i < 4; ++i) {
            // Odd styles bold, even ones italic; sizes 0 to 3, colours 1000 to 4000 and faces
            // named "Face" plus the style.
            platform::SaveSetting(QStringLiteral("Color"), "FontB" + styles[i], i % 2 ? "-1" : "0");
            platform::SaveSetting(QStringLiteral("Color"), "FontI" + styles[i], i % 2 ? "0" : "-1");
            platform::SaveSetting(QStringLiteral("Color"), "Taille" + styles[i], QString::number(i));
            platform::SaveSetting(QStringLiteral("Color"), "Color" + styles[i], QString::number(1000 * (i + 1)));
            platform::SaveSetting(QStringLiteral("Color"), "Font" + styles[i], "Face " + styles[i]);
        }
        auto page = newOptionsPage();
        const auto avant = clesCouleur();
        // Showing styles in an order with repeats must leave all 20 keys as stored while each
        // style shows its own values.
        for (int i : {1, 2, 3, 0, 3, 1}) {
            page->ChoixCouleur[i]->setValue(true);
            QCOMPARE(clesCouleur(), avant);
            QCOMPARE(page->Gras->Value(), i % 2 == 1);
            QCOMPARE(page->Italic->Value(), i % 2 == 0);
            QVERIFY(page->ChoixTaille[i]->Value());
            QCOMPARE(page->faceExemple(), "Face " + styles[i]);
        }
    }

    void storedSizeAboveRangeIsShown()
    {
        dossierTexturesVide();
        // Size 6 for Infos, above its 0 to 3: the button is checked but disabled, the sample draws
        // 12 points and the stored value stays.
        platform::SaveSetting(QStringLiteral("Color"), QStringLiteral("TailleInfos"), QStringLiteral("6"));
        auto page = newOptionsPage();
        page->ChoixCouleur[2]->setValue(true);
        QVERIFY(page->ChoixTaille[6]->Value());
        QVERIFY(!page->ChoixTaille[6]->isEnabled());
        QCOMPARE(page->Exemple1->font().pointSize(), 12);
        QCOMPARE(optionSetting("Color", "TailleInfos"), QStringLiteral("6"));
    }

    void fontListAndSizeWriteTheStyle()
    {
        dossierTexturesVide();
        auto page = newOptionsPage();
        QVERIFY(page->ListePolice->count() > 0);
        page->ChoixCouleur[3]->setValue(true);
        const QString face = page->ListePolice->item(page->ListePolice->count() - 1)->text();
        // Choosing the last entry writes FontPistes at once.
        page->ListePolice->setCurrentRow(page->ListePolice->count() - 1);
        QCOMPARE(optionSetting("Color", "FontPistes"), face);
        QCOMPARE(page->faceExemple(), face);
        page->ChoixTaille[1]->setValue(true);
        QCOMPARE(optionSetting("Color", "TaillePistes"), QStringLiteral("1"));
        // Size button 1 gives a 7-point sample.
        QCOMPARE(page->Exemple1->font().pointSize(), 7);
        // Showing the style again finds its face in the list.
        page->ChoixCouleur[0]->setValue(true);
        page->ListePolice->setCurrentRow(0);
        QCOMPARE(optionSetting("Color", "FontLib"), page->ListePolice->item(0)->text());
        page->ChoixCouleur[3]->setValue(true);
        // Back on Pistes, its own face is selected again although Lib's was just changed.
        QCOMPARE(page->ListePolice->currentItem()->text(), face);
    }

    // The font list shows a family that several foundries make once, under
    // its own name; a face stored with a foundry, as the list used to write
    // it, is found at its family's entry and kept as stored; choosing the
    // entry writes the family's name, which the sample, the pages and the
    // print draw with that family.
    void fontListShowsEachFamilyOnce_data()
    {
        QTest::addColumn<QString>("stored"); // the face stored for Pistes; empty: none
        QTest::addColumn<bool>("found");
        QTest::newRow("family with a foundry") << "Essai Duale [ESSA]" << true;
        QTest::newRow("family with the other foundry") << "Essai Duale [ESSB]" << true;
        QTest::newRow("family alone") << "Essai Duale" << true;
        QTest::newRow("no face stored") << QString() << false;
    }
    void fontListShowsEachFamilyOnce()
    {
        QFETCH(QString, stored);
        QFETCH(bool, found);
        FamilleDeuxFonderies polices;
        if (!polices.prete())
            QSKIP("DejaVu Sans (fonts-dejavu-core) is not installed");
        const QString famille = QString::fromLatin1(FamilleDeuxFonderies::kFamille);
        // Qt lists the registered family with its foundry in brackets; on failure the message
        // prints every family.
        QVERIFY2(QFontDatabase::families().contains(famille + QStringLiteral(" [ESSA]")),
                 qPrintable(QFontDatabase::families().join(QStringLiteral(", "))));
        dossierTexturesVide();
        if (!stored.isEmpty())
            platform::SaveSetting(QStringLiteral("Color"), QStringLiteral("FontPistes"), stored);
        auto page = newOptionsPage(true);
        page->Fonctions_Click(0);

        QStringList liste;
        for (int i = 0; i < page->ListePolice->count(); ++i)
            liste << page->ListePolice->item(i)->text();
        // The family has exactly one entry under its plain name, and no entry anywhere carries a
        // bracketed foundry.
        QCOMPARE(liste.filter(QStringLiteral("Essai Duale")), QStringList{famille});
        QCOMPARE(liste.filter(QStringLiteral(" [")), QStringList());

        page->ChoixCouleur[3]->setValue(true);
        QListWidgetItem *courant = page->ListePolice->currentItem();
        // A stored face with either foundry or none is found at the family's entry; nothing stored
        // means the default, which is not this family.
        QCOMPARE(courant && courant->text() == famille, found);
        // Showing the style writes back what it read.
        QCOMPARE(optionSetting("Color", "FontPistes"), stored.isEmpty() ? kAbsentOptions : stored);
        if (found) {
            // Qt may report the family with a foundry suffix, so only the part before " [" is
            // compared.
            QCOMPARE(QFontInfo(page->Exemple1->font()).family().section(QStringLiteral(" ["), 0, 0), famille);
            testsupport::saveOutputImage(testsupport::grabWidget(page.get()),
                                         QStringLiteral("options-font-list-one-family"));
        }

        // Choosing the entry: the family's name is stored, and the style
        // draws with it wherever it is applied (a face of one of its
        // foundries, which Qt names with it).
        page->ChoixCouleur[0]->setValue(true);
        // Row -1 first, so the next setCurrentRow is a real change even if that row was already
        // current.
        page->ListePolice->setCurrentRow(-1);
        page->ListePolice->setCurrentRow(liste.indexOf(famille));
        QCOMPARE(optionSetting("Color", "FontLib"), famille);
        QCOMPARE(QFontInfo(page->Exemple1->font()).family().section(QStringLiteral(" ["), 0, 0), famille);
        QFont imprimee;
        QColor couleur;
        // AppliquerPolice fills the font used for print for the Lib style.
        AppliquerPolice(imprimee, couleur, StyleTexte::Lib);
        QCOMPARE(QFontInfo(imprimee).family().section(QStringLiteral(" ["), 0, 0), famille);
    }

    // The font list highlights the face of the style shown when the list
    // has it, and nothing when it has not (a face that is not installed, as
    // the default "verdana"): never the face of the style shown before. What
    // the list shows highlighted is read from its pixels too.
    void fontListHighlightsTheStylesOwnFace_data()
    {
        QTest::addColumn<QString>("lib");    // Lib's face: "#n" the list's entry n
        QTest::addColumn<QString>("pistes"); // Pistes' face: the same, or a face; empty: none stored
        QTest::addColumn<bool>("listed");    // Pistes' face is in the list
        QTest::newRow("installed, then the default face") << "#0" << QString() << false;
        QTest::newRow("installed, then a face not installed") << "#0" << "Police Absente Essai" << false;
        QTest::newRow("installed, then another installed") << "#0" << "#-1" << true;
        QTest::newRow("both the same installed face") << "#-1" << "#-1" << true;
        QTest::newRow("last entry, then a face not installed") << "#-1" << "Police Absente Essai" << false;
    }
    void fontListHighlightsTheStylesOwnFace()
    {
        QFETCH(QString, lib);
        QFETCH(QString, pistes);
        QFETCH(bool, listed);
        dossierTexturesVide();
        // The list the page shows: the installed families.
        const QStringList familles = installedFamilies();
        QVERIFY(familles.size() > 1);
        const auto face = [&familles](const QString &f) {
            if (!f.startsWith(QLatin1Char('#')))
                return f;
            const int n = f.mid(1).toInt();
            // A negative n counts from the end, so "#-1" is the last family.
            return familles.at(n < 0 ? familles.size() + n : n);
        };
        const QString faceLib = face(lib);
        // With no stored Pistes face the default "verdana" applies, which the rows expect to be
        // absent from the list.
        const QString facePistes = pistes.isEmpty() ? QStringLiteral("verdana") : face(pistes);
        QCOMPARE(familles.contains(facePistes), listed);
        platform::SaveSetting(QStringLiteral("Color"), QStringLiteral("FontLib"), faceLib);
        if (!pistes.isEmpty())
            platform::SaveSetting(QStringLiteral("Color"), QStringLiteral("FontPistes"), facePistes);
        // The page opens on Lib.
        auto page = newOptionsPage(true);
        QListWidget *liste = page->ListePolice;
        QCOMPARE(liste->count(), familles.size());

        // The rows of the list that show the highlight, read from its pixels.
        const auto rangeesSurlignees = [liste] {
            const QImage vue = testsupport::grabWidget(liste->viewport()).convertToFormat(QImage::Format_RGB32);
            QList<int> rangees;
            // Both the active and inactive highlight colours are checked, since the list may not
            // have focus.
            for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
                const QRgb surligne = liste->palette().color(g, QPalette::Highlight).rgb();
                for (int i = 0; i < liste->count(); ++i) {
                    const QRect r = liste->visualItemRect(liste->item(i)).intersected(vue.rect());
                    if (r.isEmpty() || rangees.contains(i))
                        continue;
                    int points = 0;
                    for (int x = r.left(); x <= r.right(); ++x)
                        points += vue.pixel(x, r.center().y()) == surligne;
                    // A row counts as highlighted when more than half the pixels of its middle
                    // line equal the highlight colour.
                    if (points > r.width() / 2)
                        rangees << i;
                }
            }
            return rangees;
        };
        const auto montre = [&](int style, const QString &attendue, const char *nom) {
            page->ChoixCouleur[size_t(style)]->setValue(true);
            QCOMPARE(page->faceExemple(), attendue);
            const QListWidgetItem *courant = liste->currentItem();
            const QList<QListWidgetItem *> choisis = liste->selectedItems();
            // A face absent from the list must leave no current item, no selection and no
            // highlighted row; a listed one exactly its own row.
            if (liste->findItems(attendue, Qt::MatchExactly | Qt::MatchCaseSensitive).isEmpty()) {
                QVERIFY2(!courant, qPrintable(courant ? courant->text() : QString()));
                QVERIFY(choisis.isEmpty());
                QCOMPARE(rangeesSurlignees(), QList<int>());
            } else {
                QVERIFY(courant);
                QCOMPARE(courant->text(), attendue);
                QCOMPARE(choisis.size(), qsizetype(1));
                QCOMPARE(choisis.front()->text(), attendue);
                QCOMPARE(rangeesSurlignees(), QList<int>{liste->row(courant)});
            }
            QString ligne = QString::fromLatin1(QTest::currentDataTag());
            // The image name comes from the data tag, with comma-spaces and spaces turned into
            // dashes.
            ligne.replace(QLatin1String(", "), QLatin1String("-")).replace(QLatin1Char(' '), QLatin1Char('-'));
            testsupport::saveOutputImage(testsupport::grabWidget(page.get()),
                                         QStringLiteral("options-font-list-%1-%2").arg(ligne, QLatin1String(nom)));
        };
        // Lib, then Pistes, then both again: each style's face stays as stored.
        const std::pair<int, const char *> etapes[] = {{0, "lib"}, {3, "pistes"}, {0, "lib-again"}, {3, "pistes-again"}};
        for (const auto &[style, nom] : etapes) {
            montre(style, style == 0 ? faceLib : facePistes, nom);
            // A failure inside the lambda returns only from it, so the loop stops here at the
            // first failing step.
            if (QTest::currentTestFailed())
                return;
        }
        QCOMPARE(optionSetting("Color", "FontLib"), faceLib);
        QCOMPARE(optionSetting("Color", "FontPistes"), pistes.isEmpty() ? kAbsentOptions : facePistes);
    }

    void languageLoaderAppliesThePageTexts()
    {
        dossierTexturesVide();
        platform::ProgramFolder::makeFolder(QStringLiteral("Langues"));
        QFile f(platform::ProgramFolder::filePath(QStringLiteral("Langues/en.lng")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A language file with a single tab-separated entry for the page title, ending in CRLF.
        f.write("081:\tPreferences\r\n");
        f.close();
        platform::SaveSetting(QStringLiteral("Traduction"), QStringLiteral("Langue"), QStringLiteral("en.lng"));
        // The main window's own preferences page is the one the loader reaches.
        auto *page = qobject_cast<Uc_Options *>(FrmMain::instance().Uc_Options());
        QVERIFY(page);
        QVERIFY(page->Titre->Caption().startsWith(QStringLiteral("Préférences")));
        // Loading the language must reach the main window's page and replace its French title.
        ChargerFichierLangue();
        QVERIFY(page->Titre->Caption().startsWith(QStringLiteral("Preferences")));
    }

    // In the main window, whose text colour is light, the sizes a style may
    // not use stay readable on their frame when greyed, and clearly dimmer
    // than the sizes it may use.
    void greyedSizesReadableInTheMainWindow()
    {
        dossierTexturesVide();
        FrmMain &main = FrmMain::instance();
        // The page is shown inside the main window, whose light text colour is what this test
        // checks against.
        main.afficherPageNommee(QStringLiteral("Uc_Options"));
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        auto *page = qobject_cast<Uc_Options *>(main.Uc_Options());
        QVERIFY(page && page->isVisible());
        page->ChoixCouleur[3]->setValue(true);
        const auto contraste = [](SSOption *o) {
            const testsupport::CaptionColours c =
                testsupport::captionColours(o, o->rect().adjusted(o->height() + 5, 0, 0, 0));
            return widgets::contrastRatio(c.ink, c.background);
        };
        const double normal = contraste(page->ChoixTaille[0]);
        // Pistes disables sizes 4 to 8; each must keep a contrast of at least 3, and the usable
        // size 0 must be at least 1.5 times as contrasted.
        for (int i = 4; i < 9; ++i) {
            QVERIFY(!page->ChoixTaille[size_t(i)]->isEnabled());
            const double grise = contraste(page->ChoixTaille[size_t(i)]);
            QVERIFY2(grise >= 3.0, qPrintable(QStringLiteral("size %1: contrast %2").arg(i).arg(grise)));
            QVERIFY2(normal >= 1.5 * grise, qPrintable(QStringLiteral("usable %1, greyed %2").arg(normal).arg(grise)));
        }
        testsupport::saveOutputImage(testsupport::grabWidget(page), QStringLiteral("options-tailles-grisees.png"));
        FrmMain::destroyInstance();
    }

    void siteWebOpensTheTexturesPage()
    {
        dossierTexturesVide();
        platform::SaveSetting(QStringLiteral("Liens"), QStringLiteral("SiteAuteur"),
                              QStringLiteral("https://www.example.com/ambrelo/index.html"));
        // The textures address keeps the scheme and host of the stored site and replaces its path.
        QCOMPARE(Uc_Options::adresseTextures(), QStringLiteral("https://www.example.com/fr/textures.php"));
        auto page = newOptionsPage();
        for (int i = 0; i < 14; ++i)
            page->Timer1_Timer();
        // 12 pictures in turn, then again from 1.
        QCOMPARE(page->compteurAnimation(), 3);
    }

    void pictures()
    {
        ecrireTexture(QStringLiteral("lin.jpg"), QColor(222, 214, 196));
        ecrireTexture(QStringLiteral("papier.bmp"), QColor(236, 226, 204));
        ecrireTexture(QStringLiteral("nuit.jpg"), QColor(40, 60, 120));
        auto page = newOptionsPage(true);
        // Titre bold at size 6 in red, then texture row 2, which after sorting lin, nuit, papier
        // is papier.bmp.
        page->ChoixCouleur[1]->setValue(true);
        page->Gras->setValue(true);
        page->ChoixTaille[6]->setValue(true);
        int asked = 0;
        {
            platform::dialogs::ScopedHandler h(colourAnswer(QColor(200, 0, 0), &asked));
            QTest::mouseClick(page->Couleur, Qt::LeftButton);
        }
        testsupport::saveOutputImage(testsupport::grabWidget(page.get()), QStringLiteral("options-textes.png"));
        page->Fonctions_Click(1);
        page->LTextures->setCurrentRow(2);
        page->LTextures_Click();
        testsupport::saveOutputImage(testsupport::grabWidget(page.get()), QStringLiteral("options-fonds.png"));

        // The CD page takes the texture and the Titre style (spine title).
        FicheAlbum[0] = QStringLiteral("Kind of Blue");
        FicheAlbum[1] = QStringLiteral("1959");
        FicheAlbum[4] = QStringLiteral("So What@@Freddie Freeloader@@Blue in Green");
        Uc_JaqCD cd;
        cd.resize(877, 643);
        cd.show();
        cd.ChargerInfos();
        // The CD page draws the chosen texture.
        QVERIFY(!cd.DVD->Picture().isNull());
        testsupport::saveOutputImage(testsupport::grabWidget(&cd), QStringLiteral("options-cd-texture.png"));
        {
            platform::dialogs::ScopedHandler h(colourAnswer(QColor(250, 236, 200), &asked));
            // Choosing a background colour switches to colour mode; after showing again, the CD
            // page drops its picture and uses that colour.
            page->ChercherCouleur_Click();
        }
        cd.hide();
        cd.show();
        QVERIFY(cd.DVD->Picture().isNull());
        QCOMPARE(cd.DVD->BackColor(), QColor(250, 236, 200));
        // The Titre style chosen above reads back as 12 points and bold.
        QCOMPARE(LirePoliceStyle(StyleTexte::Titre).pointSize(), 12);
        QVERIFY(LirePoliceStyle(StyleTexte::Titre).gras);
        testsupport::saveOutputImage(testsupport::grabWidget(&cd), QStringLiteral("options-cd-couleur.png"));
    }

    // The textures' download button on a desktop without a browser: the
    // desktop's opener gives up after the click, and the user reads why,
    // once, in the program's message.
    void downloadWithoutBrowserIsTold()
    {
        testsupport::DesktopOpenerScript opener(m_env->tempFolder() + QStringLiteral("/bureau"), 3);
        // Clearing the test opener makes the click go through the desktop's opener.
        platform::setDocumentOpener({});
        testsupport::QuestionOnScreen personne(1, QStringLiteral("options-textures-sans-navigateur"));
        // Runs the program's start, then finds the page as a child of the main window.
        Main();
        FrmMain &w = FrmMain::instance();
        w.afficherPageNommee(QStringLiteral("Uc_Options"));
        auto *page = w.findChild<Uc_Options *>();
        QVERIFY(page && page->isVisible());
        QTest::mouseClick(page->Fonctions[1], Qt::LeftButton);
        QVERIFY(page->SiteWeb->isVisible());

        QTest::mouseClick(page->SiteWeb, Qt::LeftButton);
        // Waits for the message shown once the desktop's opener gives up.
        QTRY_COMPARE(personne.seen.size(), size_t(1));
        QCOMPARE(personne.seen[0].text, QStringLiteral("Impossible d'ouvrir « %1 » : aucun navigateur internet n'est "
                                                       "disponible.")
                                            .arg(Uc_Options::adresseTextures()));
        QCOMPARE(opener.argument(), Uc_Options::adresseTextures());
        QCOMPARE(personne.seen[0].okCaption, QStringLiteral("OK"));
        QVERIFY(!personne.seen[0].nonVisible);
        QVERIFY(opener.ended());
        // After pending events are handled, there is still a single message.
        QCoreApplication::processEvents();
        QCOMPARE(personne.seen.size(), size_t(1));
    }

private:
    std::unique_ptr<testsupport::TestEnvironment> m_env;
};

AMBRELO_TEST_CLASS(tst_Uc_Options)
#include "tst_Uc_Options.moc"
