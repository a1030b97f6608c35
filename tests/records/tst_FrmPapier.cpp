/*
 * Qt Test cases for the paper-model editor window FrmPapier, run across the box kinds 1 to 5.
 * Before each case, init builds a fresh environment, loads the French texts and installs a
 * QuestionRecorder. The recorder logs every question the window asks and replays queued answers,
 * so no dialog blocks. Each case sets the current kind and opens the window through load, often
 * after writing user rows straight into the model store with addRow. It then checks lists,
 * previews, settings and the store, and some cases save grabbed pictures. Cleanup deletes a window
 * still alive, drops the recorder, flushes deferred deletes and only then tears the environment
 * down.
 */
#include "QuestionRecorder.h"
#include "TestSupport.h"

#include "model/Declarations.h"
#include "core/TitleBand.h"
#include "core/Traduction.h"
#include "core/modLayeredWindows.h"
#include "widgets/TwipsShapes.h"
#include "platform/Database.h"
#include "platform/DialogSeam.h"
#include "platform/Settings.h"
#include "model/ModelesUsine.h"
#include "model/AccesBase.h"
#include "model/ApercuPapier.h"
#include "records/FrmPapier.h"
#include "records/ListeDeroulante.h"
#include "widgets/vaVavode.h"

#include <QFile>
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QWindow>

#include <cmath>
#include <deque>

namespace {

// Collects the text of every item, in list order, so a whole list can be checked in one QCOMPARE;
// an empty combo gives an empty list.
QStringList entries(const QComboBox *l)
{
    QStringList out;
    for (int i = 0; i < l->count(); ++i)
        out << l->itemText(i);
    return out;
}

// Reads one key from the settings section of the given kind's models, the same section the window
// writes its choice and its built-in values to.
QString setting(int kind, const QString &key)
{
    return platform::GetSetting(SectionModeles(NomBoite(kind)), key);
}

// A user model row written straight into the store (as another run of the
// program would have left it).
void addRow(int num, int kind, const ModelePapier &m)
{
    // The store must exist before a row can be written; a failing QVERIFY here returns only from
    // this helper, so the calling test goes on and fails later.
    QVERIFY(AccesBase::PreparerModeles().fait());
    // The call is given a modifiable copy and a named type string rather than the const model and
    // a temporary.
    ModelePapier copy = m;
    QString type = QString::number(kind);
    // Action "A" adds the row under key number num for the kind given as text; the tests rely on
    // key num meaning list position num - 1.
    QVERIFY(GererModele(copy, num, AccesBase::CheminModeles(), QStringLiteral("A"), type, nullptr).fait());
}

// A CD user model whose four positions differ from the built-in ones, so choosing it visibly
// changes every position list; the spine is left to the caller, even empty.
ModelePapier cdModel(const QString &nom, const QString &tranche)
{
    ModelePapier m;
    m.Nom = nom;
    m.x1 = QStringLiteral("07,00");
    m.y1 = QStringLiteral("03,00");
    m.X2 = QStringLiteral("01,00");
    m.Y2 = QStringLiteral("14,00");
    m.Tranche = tranche;
    return m;
}

// Preview geometry is computed in floating point, so values within 0.05 count as equal; for
// example 251.13 passes for 251.1.
bool nearPaper(double a, double b) { return std::abs(a - b) < 0.05; }

} // namespace

// The paper-model editor: loading per kind, the model choice, the values and
// the previews, the actions on the user's models and the edit state.
class tst_FrmPapier : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void loadPerKind_data();
    void loadPerKind();
    void builtInNamesEndAtFirstEmpty();
    void fadeAndPositionRoundTrip();
    void unreadableStoreSaidOnce();
    void badSavedSelection_data();
    void badSavedSelection();

    void choosingFirstEntryTwice();
    void userModelByKeyNumber();
    void crossedLettersOfCd();
    void cdUserModelWithEmptySpine();
    void dvdRowWithBlankPositions();
    void labelConnectorAndNoWrite();
    void newHeightNotStored();
    void emptyValueChangesNothing();
    void previewPictures_data();
    void previewPictures();

    void editStates_data();
    void editStates();
    void nameCheck();
    void focusStartsWhereOneTypes_data();
    void focusStartsWhereOneTypes();
    void nameRedOnceItCanBeAdded();
    void typingNeverCloses_data();
    void typingNeverCloses();
    void addModifyDelete();
    void addedModelChosenAfterReopen();
    void deleteRefusedChangesNothing();
    void rowGoneBehindTheEditor();
    void mixedRunKeepsLoadInStep();

private:
    FrmPapier *load(int kind);
    // Built fresh in init and reset last in cleanup, after every widget of the test is gone.
    std::unique_ptr<testsupport::TestEnvironment> m_env;
    // Records each question asked (text and mode) and hands out queued answers in order.
    std::unique_ptr<testsupport::QuestionRecorder> m_questions;
    // A QPointer, so it turns null once the window deletes itself after OK or close and cleanup
    // never deletes it twice.
    QPointer<FrmPapier> m_window;
};

// Each test gets its own environment, the French texts the expected strings are written in, and a
// new recorder.
void tst_FrmPapier::init()
{
    m_env = std::make_unique<testsupport::TestEnvironment>();
    ChargerTextesFrancais();
    m_questions = std::make_unique<testsupport::QuestionRecorder>();
}

void tst_FrmPapier::cleanup()
{
    // Only a window still alive is deleted; one closed by the test has already cleared the
    // pointer.
    if (m_window)
        delete m_window.data();
    m_questions.reset();
    // Deferred deletes posted during the test run here, while the environment still exists, so no
    // widget outlives it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_env.reset();
}

// The kind is set before Charger, which the tests rely on to choose the kind the window opens for;
// the pointer is kept for cleanup.
FrmPapier *tst_FrmPapier::load(int kind)
{
    DefinirJaquetteCourante(kind);
    m_window = FrmPapier::Charger();
    return m_window;
}

// ---- The window ---------------------------------------------------------------------

void tst_FrmPapier::loadPerKind_data()
{
    // Columns are the kind, the end of the title, the expected built-in names (empty means not
    // checked), the name of a value list with its first and last entries, the indices of the shown
    // frames, and a picture name (empty means no picture).
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("models");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QList<int>>("frames");
    QTest::addColumn<QString>("picture");
    // Kinds as the rows show: 1 DVD, 2 CD, 3 Slim, 4 label; a second row for kinds 1 and 2 checks
    // another value list of the same window.
    QTest::newRow("dvd") << 1 << "Boitier DVD"
                         << QStringList({"Dvd standard", "Dvd Slim 7mm", "Dvd Slim 9mm", "Dvd Slim 14mm", "DVD Mini",
                                         "DVD 24mm", "DVD 26mm"})
                         << "LstH" << "14,00" << "21,95" << QList<int>({1, 0}) << "paper-editor-dvd";
    QTest::newRow("dvd width") << 1 << "Boitier DVD" << QStringList() << "LstL" << "05,00" << "29,95"
                               << QList<int>({1, 0}) << "";
    QTest::newRow("slim") << 3 << "Boîtier Slim" << QStringList({"DVD-Box"}) << "LstL" << "04,00" << "29,95"
                          << QList<int>({1, 0}) << "paper-editor-slim";
    QTest::newRow("cd") << 2 << "Boîtier CD" << QStringList({"CD Classique"}) << "ListeY1" << "00,00" << "17,95"
                        << QList<int>({1, 2, 3}) << "paper-editor-cd";
    QTest::newRow("cd spine") << 2 << "Boîtier CD" << QStringList() << "LstTrancheCD" << "00,00" << "01,95"
                              << QList<int>({1, 2, 3}) << "";
    QTest::newRow("label") << 4 << "Etiquette CD" << QStringList({"Etiquette Standard", "Etiquette 2 CD"})
                           << "ListeX1" << "00,00" << "10,95" << QList<int>({1, 2}) << "paper-editor-label";
}

void tst_FrmPapier::loadPerKind()
{
    QFETCH(int, kind);
    QFETCH(QString, title);
    QFETCH(QStringList, models);
    QFETCH(QString, list);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(QList<int>, frames);
    QFETCH(QString, picture);
    FrmPapier *w = load(kind);
    // The title carries leading spaces before "Papier pour" and the kind's box name.
    QCOMPARE(w->titre(), QStringLiteral("         Papier pour ") + title);
    QCOMPARE(w->windowTitle(), QStringLiteral("Ambrelo"));
    // The window has a fixed size, stays on top and has no frame.
    QCOMPARE(w->size(), QSize(600, 606));
    QVERIFY(w->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(w->windowFlags() & Qt::FramelessWindowHint);
    if (!models.isEmpty())
        QCOMPARE(entries(w->ListeP), models);
    auto *values = w->findChild<ListeDeroulante *>(list);
    QVERIFY(values);
    QCOMPARE(values->itemText(0), first);
    QCOMPARE(values->itemText(values->count() - 1), last);
    // Value lists cannot be typed in, so only their listed entries can be chosen.
    QVERIFY(!values->isEditable());
    // Frames 0 to 3 are shown exactly when listed; for a CD, {1, 2, 3} means frame 0 is hidden.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(!w->SSFrame[size_t(i)]->isHidden(), frames.contains(i));
    // The first built-in model is chosen, and with it the panel disabled.
    QCOMPARE(w->ListeP->currentIndex(), 0);
    // A built-in model cannot be edited, so the panel starts disabled.
    QVERIFY(!w->PanModif->isEnabled());
    QCOMPARE(w->BtnAjout->ToolTip(), QStringLiteral("Ajouter un nouveau modèle de papier"));
    QCOMPARE(w->SSFrame[1]->title(), QStringLiteral("Description"));
    QVERIFY(!w->Pan_DVD->isHidden());
    // DVD and Slim show the centre piece and the L captions, CD shows the CD frames, the label
    // shows circles, and CD and label share the LCercle captions.
    QCOMPARE(!w->CentreDVD->isHidden(), kind == 1 || kind == 3);
    QCOMPARE(!w->Cercle[0]->isHidden(), kind == 4);
    QCOMPARE(!w->CadreCd[0]->isHidden(), kind == 2);
    QCOMPARE(!w->LCercle[0]->isHidden(), kind == 2 || kind == 4);
    QCOMPARE(!w->L[0]->isHidden(), kind == 1 || kind == 3);
    if (!picture.isEmpty())
        testsupport::saveOutputImage(testsupport::grabWidget(w), picture);
    // The empty model file now lies in Data.
    platform::Database db;
    // Opening the window creates the model file with its Modele table even when the user has no
    // models.
    QVERIFY(db.open(AccesBase::CheminModeles()));
    QVERIFY(db.hasTable(QStringLiteral("Modele")));
}

void tst_FrmPapier::builtInNamesEndAtFirstEmpty()
{
    // Seeds the DVD built-ins, then writes a name for model 09 and empties the name of model 04.
    InitModelesDvd(NomBoite(1));
    platform::SaveSetting(SectionModeles(NomBoite(1)), QStringLiteral("09-Modele"), QStringLiteral("lost"));
    platform::SaveSetting(SectionModeles(NomBoite(1)), QStringLiteral("04-Modele"), QString());
    // The list stops at the first empty name, so model 09 never shows and only three entries
    // remain.
    FrmPapier *w = load(1);
    // Model 04 was tested by its height, so its empty name stays and ends the list.
    QCOMPARE(entries(w->ListeP), QStringList({"Dvd standard", "Dvd Slim 7mm", "Dvd Slim 9mm"}));
}

void tst_FrmPapier::fadeAndPositionRoundTrip()
{
    // Alpha values are recorded only when translucency is switched on for the window named
    // FrmPapier, so other windows add nothing.
    std::vector<int> alphas;
    modLayeredWindows::setTranslucencyObserver([&alphas](QWidget *w, bool on, int alpha) {
        if (w && w->objectName() == QLatin1String("FrmPapier") && on)
            alphas.push_back(alpha);
    });
    FrmPapier *w = load(1);
    w->move(135, 90);
    w->OK_Click();
    // Closing with OK fades in ten steps of 25, from 225 down to 0.
    QCOMPARE(alphas, std::vector<int>({225, 200, 175, 150, 125, 100, 75, 50, 25, 0}));
    // Position is stored at 15 units per pixel: 135 gives 2025 and 90 gives 1350, in a section
    // named after the kind.
    QCOMPARE(platform::GetSetting(QStringLiteral("PapierBoitier Dvd"), QStringLiteral("Left")), QStringLiteral("2025"));
    QCOMPARE(platform::GetSetting(QStringLiteral("PapierBoitier Dvd"), QStringLiteral("Top")), QStringLiteral("1350"));
    // After OK, courant() no longer names a window, and the posted delete is flushed before the
    // next load.
    QVERIFY(!FrmPapier::courant());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    FrmPapier *again = load(1);
    QCOMPARE(again->pos(), QPoint(135, 90));
    // Closing by the close picture also needs the flush, or the next load would meet the old
    // window.
    again->picClose_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Another kind has its own place.
    FrmPapier *cd = load(2);
    // The CD window reads another section, so it does not reuse the DVD position.
    QVERIFY(cd->pos() != QPoint(135, 90));
}

void tst_FrmPapier::unreadableStoreSaidOnce()
{
    QVERIFY(AccesBase::PreparerModeles().fait());
    QFile f(AccesBase::CheminModeles());
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // 3000 copies of one byte, which the model store cannot read.
    f.write(QByteArray(3000, '\x5A'));
    f.close();
    FrmPapier *w = load(4);
    QCOMPARE(entries(w->ListeP), QStringList({"Etiquette Standard", "Etiquette 2 CD"}));
    // The built-in labels still load, and the failure is reported exactly once, as an information
    // question ("I").
    QCOMPARE(m_questions->seen.size(), size_t(1));
    QCOMPARE(m_questions->seen[0].mode, QStringLiteral("I"));
    QVERIFY(m_questions->seen[0].text.startsWith(QStringLiteral("Les modèles de papier personnels n'ont pas pu être lus")));
    // The size is unchanged, so opening neither rewrites nor repairs the unreadable file.
    QVERIFY(QFile(AccesBase::CheminModeles()).size() == 3000);
}

void tst_FrmPapier::badSavedSelection_data()
{
    QTest::addColumn<QString>("saved");
    // A saved position that is not a number, one past the CD kind's single built-in entry, and a
    // negative one.
    QTest::newRow("no number") << "abc";
    QTest::newRow("past the end") << "7";
    QTest::newRow("negative") << "-2";
}

void tst_FrmPapier::badSavedSelection()
{
    QFETCH(QString, saved);
    platform::SaveSetting(SectionModeles(NomBoite(2)), QStringLiteral("NModele"), saved);
    FrmPapier *w = load(2);
    // A bad saved position chooses nothing: the model list and the values stay at -1, nothing is
    // asked, and the setting keeps the bad text.
    QCOMPARE(w->ListeP->currentIndex(), -1);
    QCOMPARE(w->ListeX1->currentIndex(), -1);
    QVERIFY(m_questions->seen.empty());
    QCOMPARE(setting(2, QStringLiteral("NModele")), saved);
}

// ---- Choice and values ----------------------------------------------------------------

void tst_FrmPapier::choosingFirstEntryTwice()
{
    FrmPapier *w = load(1);
    // Choosing position 3 stores the key "04-Modele", that is position + 1 in two digits.
    w->ListeP->choisir(3);
    QCOMPARE(setting(1, QStringLiteral("Modele")), QStringLiteral("04-Modele"));
    // Choosing the entry already current must still reload its values, so the same choice is made
    // twice and checked each time.
    for (int round = 0; round < 2; ++round) {
        w->ListeP->choisir(0);
        QCOMPARE(setting(1, QStringLiteral("NModele")), QStringLiteral("0"));
        QCOMPARE(setting(1, QStringLiteral("Modele")), QStringLiteral("01-Modele"));
        QCOMPARE(w->LstH->currentText(), QStringLiteral("18,30"));
        QCOMPARE(w->LstL->currentText(), QStringLiteral("27,30"));
        QCOMPARE(w->LstLT->currentText(), QStringLiteral("01,00"));
        QCOMPARE(w->L[2]->Caption(), QStringLiteral("18,30"));
        QCOMPARE(w->Txt_Saisie->text(), QStringLiteral("Dvd standard"));
        // The box preview is drawn from the standard width 27,30 and the centre piece from the
        // same model.
        QCOMPARE(w->Shape->Width(), 6855.0);
        QVERIFY(nearPaper(w->CentreDVD->Width(), 251.1));
    }
}

void tst_FrmPapier::userModelByKeyNumber()
{
    ModelePapier m;
    m.Nom = QStringLiteral("Huit");
    m.Hauteur = QStringLiteral("15,00");
    m.Largeur = QStringLiteral("20,00");
    m.Tranche = QStringLiteral("02,00");
    // Two DVD rows with keys 8 and 9 follow the seven built-ins, at positions 7 and 8.
    addRow(8, 1, m);
    m.Nom = QStringLiteral("Neuf");
    m.Hauteur = QStringLiteral("16,50");
    addRow(9, 1, m);
    FrmPapier *w = load(1);
    // Seven built-ins and two user rows give nine entries.
    QCOMPARE(w->ListeP->count(), 9);
    w->ListeP->choisir(8);
    QCOMPARE(w->LstH->currentText(), QStringLiteral("16,50"));
    QCOMPARE(w->Txt_Saisie->text(), QStringLiteral("Neuf"));
    // The position is stored as NModele, and the key of the row at position 8 as "09-Modele".
    QCOMPARE(setting(1, QStringLiteral("NModele")), QStringLiteral("8"));
    QCOMPARE(setting(1, QStringLiteral("Modele")), QStringLiteral("09-Modele"));
    testsupport::saveOutputImage(testsupport::grabWidget(w), QStringLiteral("paper-editor-user-model"));
    // A user model opens the panel with modify and delete usable and its name shown red.
    QVERIFY(w->PanModif->isEnabled());
    QVERIFY(w->BtnModif->Enabled());
    QVERIFY(w->BtnSuppr->Enabled());
    QVERIFY(w->Txt_Saisie->property("nomRouge").toBool());
}

void tst_FrmPapier::crossedLettersOfCd()
{
    // The CD section's five keys hold distinct values (the seeding writes
    // them on every opening); each list shows the key of the other letter.
    FrmPapier *w = load(2);
    // Each position list shows the key of the other letter: X1 shows Y1, Y1 shows Y2, X2 shows X1,
    // and Y2 shows X2.
    const QString s = SectionModeles(NomBoite(2));
    QCOMPARE(w->ListeX1->currentText(), platform::GetSetting(s, QStringLiteral("01-Y1")));
    QCOMPARE(w->ListeY1->currentText(), platform::GetSetting(s, QStringLiteral("01-Y2")));
    QCOMPARE(w->ListeX2->currentText(), platform::GetSetting(s, QStringLiteral("01-X1")));
    QCOMPARE(w->ListeY2->currentText(), platform::GetSetting(s, QStringLiteral("01-X2")));
    QCOMPARE(QStringList({w->ListeX1->currentText(), w->ListeY1->currentText(), w->ListeX2->currentText(),
                          w->ListeY2->currentText(), w->LstTrancheCD->currentText()}),
             QStringList({"06,00", "02,45", "02,95", "15,50", "00,70"}));
    // LCC[1] shows the X1 list and LCC[0] the Y1 list.
    QCOMPARE(w->LCC[1]->Caption(), QStringLiteral("06,00"));
    QCOMPARE(w->LCC[0]->Caption(), QStringLiteral("02,45"));
}

void tst_FrmPapier::cdUserModelWithEmptySpine()
{
    addRow(2, 2, cdModel(QStringLiteral("Sans Tranche"), QString()));
    FrmPapier *w = load(2);
    // The built-in spine 00,70 is shown before any choice.
    QCOMPARE(w->LstTrancheCD->currentText(), QStringLiteral("00,70"));
    w->ListeP->choisir(1);
    QCOMPARE(w->ListeX1->currentText(), QStringLiteral("07,00"));
    QCOMPARE(w->ListeY1->currentText(), QStringLiteral("03,00"));
    QCOMPARE(w->ListeX2->currentText(), QStringLiteral("01,00"));
    QCOMPARE(w->ListeY2->currentText(), QStringLiteral("14,00"));
    // A user model with an empty spine leaves the spine list on its previous value instead of
    // clearing it.
    QCOMPARE(w->LstTrancheCD->currentText(), QStringLiteral("00,70"));
}

void tst_FrmPapier::dvdRowWithBlankPositions()
{
    ModelePapier m;
    m.Nom = QStringLiteral("Grand");
    m.Hauteur = QStringLiteral("20,00");
    m.Largeur = QStringLiteral("28,00");
    m.Tranche = QStringLiteral("03,00");
    addRow(8, 1, m);
    FrmPapier *w = load(1);
    w->ListeP->choisir(7);
    QCOMPARE(w->LstH->currentText(), QStringLiteral("20,00"));
    QCOMPARE(w->LstL->currentText(), QStringLiteral("28,00"));
    QCOMPARE(w->LstLT->currentText(), QStringLiteral("03,00"));
    // A DVD row has no positions: its blank x1 clears the X1 list to -1, while height, width and
    // spine apply.
    QCOMPARE(w->ListeX1->currentIndex(), -1);
    QCOMPARE(w->L[2]->Caption(), QStringLiteral("20,00"));
}

void tst_FrmPapier::labelConnectorAndNoWrite()
{
    FrmPapier *w = load(4);
    // The key names of the label section are taken before any change, to show later that choosing
    // a value writes no new key.
    const QStringList keys = platform::Settings::keys(platform::kAppName, SectionModeles(NomBoite(4)));
    QVERIFY(w->ListeY2->choisirTexte(QStringLiteral("02,50")));
    QCOMPARE(w->LCC[2]->Caption(), QStringLiteral("02,50"));
    // The expected label geometry is computed by the same preview routine, with Y2 set to 02,50 as
    // in the list choice.
    const auto expected = apercu::DessinerCercle(QStringLiteral("04,90"), QStringLiteral("02,10"),
                                                 QStringLiteral("04,90"), QStringLiteral("02,50"));
    QVERIFY(expected);
    QVERIFY(nearPaper(w->Cercle[1]->Left(), expected->disque[1].left()));
    QVERIFY(nearPaper(w->Cercle[1]->Top(), expected->disque[1].top()));
    // From the middle of piece 2's left edge to the top middle of box 2.
    const QRectF piece = expected->disque[1].translated(apercu::kPanDvd.topLeft());
    // The connector runs from the middle of piece 2's left edge, moved into window coordinates by
    // the panel's offset, to the top middle of caption box 2.
    const QLineF line = w->Line2[0]->line();
    QVERIFY(nearPaper(line.x1(), piece.left()));
    QVERIFY(nearPaper(line.y1(), piece.top() + piece.height() / 2));
    QCOMPARE(line.p2(), QPointF(w->LCercle[2]->Left() + w->LCercle[2]->Width() / 2, w->LCercle[2]->Top()));
    QVERIFY(!w->Line2[0]->isHidden());
    QCOMPARE(w->Line2[0]->BorderColor(), QColor(255, 0, 0));
    // The key set is unchanged and the built-in 01-X2 keeps 16,10, so choosing a value writes no
    // setting.
    QCOMPARE(platform::Settings::keys(platform::kAppName, SectionModeles(NomBoite(4))), keys);
    QCOMPARE(setting(4, QStringLiteral("01-X2")), QStringLiteral("16,10"));
    testsupport::saveOutputImage(testsupport::grabWidget(w), QStringLiteral("paper-preview-label-standard"));
}

void tst_FrmPapier::newHeightNotStored()
{
    FrmPapier *w = load(1);
    // A new height redraws the preview at once.
    QVERIFY(w->LstH->choisirTexte(QStringLiteral("20,00")));
    QCOMPARE(w->L[2]->Caption(), QStringLiteral("20,00"));
    // Height scales against the standard model: 18,30 draws 4335, so 20,00 draws 2000 * 4335 /
    // 1830, about 4737.7.
    QVERIFY(nearPaper(w->Shape->Height(), 2000 * 4335.0 / 1830));
    // The built-in height stays 18,30 in the settings, so choosing the model again brings it back.
    QCOMPARE(setting(1, QStringLiteral("01-Hauteur")), QStringLiteral("18,30"));
    w->ListeP->choisir(0);
    QCOMPARE(w->LstH->currentText(), QStringLiteral("18,30"));
}

void tst_FrmPapier::emptyValueChangesNothing()
{
    FrmPapier *w = load(1);
    // Shape geometry and the count of ModeSaisie calls are taken before the drawing calls with
    // empty values.
    const QRectF shape(w->Shape->Left(), w->Shape->Top(), w->Shape->Width(), w->Shape->Height());
    const int calls = w->modeSaisieAppels();
    // Each drawing routine is given one value that is blank or empty (spaces count as blank).
    w->DessinerBoitier(QStringLiteral("  "), QStringLiteral("27,30"), QStringLiteral("01,00"));
    w->DessinerCadreCd(QString(), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"));
    w->DessinerCercle(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), QString());
    // An empty value redraws nothing and does not refresh the edit state; the DVD panel stays
    // shown.
    QCOMPARE(QRectF(w->Shape->Left(), w->Shape->Top(), w->Shape->Width(), w->Shape->Height()), shape);
    QCOMPARE(w->modeSaisieAppels(), calls);
    QVERIFY(!w->Pan_DVD->isHidden());
}

void tst_FrmPapier::previewPictures_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("picture");
    // DVD is checked on model 6, the last built-in; Slim and CD on their first.
    QTest::newRow("dvd") << 1 << 6 << "paper-preview-dvd";
    QTest::newRow("slim") << 3 << 0 << "paper-preview-slim";
    QTest::newRow("cd") << 2 << 0 << "paper-preview-cd-classique";
}

void tst_FrmPapier::previewPictures()
{
    QFETCH(int, kind);
    QFETCH(int, model);
    QFETCH(QString, picture);
    FrmPapier *w = load(kind);
    w->ListeP->choisir(model);
    if (kind == 2) {
        // The CD front and the back card with a spine strip at each end.
        QVERIFY(nearPaper(w->CadreCd[0]->Width(), 2737.4));
        // The CD back card gets a spine strip at each end: the first starts at the card's top, the
        // second ends 10 below its bottom.
        QVERIFY(nearPaper(w->CadreCD_Bis[0]->Top(), w->CadreCd[1]->Top()));
        QVERIFY(nearPaper(w->CadreCD_Bis[1]->Top() + w->CadreCD_Bis[1]->Height(),
                     w->CadreCd[1]->Top() + w->CadreCd[1]->Height() + 10));
        // Spine strip height scales the spine value 00,70 (read as 70) against 1510 from the back
        // card height.
        QVERIFY(nearPaper(w->CadreCD_Bis[0]->Height(), 70 * apercu::hauteurDos() / 1510));
        // A new X1 position is chosen so the picture shows a moved CD front.
        QVERIFY(w->ListeX1->choisirTexte(QStringLiteral("08,00")));
    }
    testsupport::saveOutputImage(testsupport::grabWidget(w), picture);
}

// ---- Actions and edit state ---------------------------------------------------------------

void tst_FrmPapier::editStates_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("position");
    // "-" skips typing; any other text, even empty, is typed and then ModeSaisie is called.
    QTest::addColumn<QString>("typed");  // typed after the choice, then ModeSaisie ("-": no ModeSaisie)
    QTest::addColumn<bool>("panel");
    QTest::addColumn<bool>("add");
    QTest::addColumn<bool>("modify");
    QTest::addColumn<bool>("remove");
    QTest::addColumn<bool>("red");
    QTest::addColumn<QList<int>>("frames");
    QTest::newRow("built-in chosen") << 2 << 0 << "-" << false << false << false << false << false << QList<int>({1, 2, 3});
    QTest::newRow("user chosen") << 2 << 1 << "-" << true << false << true << true << true << QList<int>({1, 2, 3});
    // Typing the built-in name in other case and with a trailing space counts as the same name, so
    // add stays off and the name stays white.
    QTest::newRow("built-in, same name") << 1 << 0 << "dvd STANDARD " << true << false << false << false << false
                                         << QList<int>({1, 0});
    QTest::newRow("built-in, other name") << 1 << 0 << "Autre" << true << true << false << false << true
                                          << QList<int>({1, 0});
    QTest::newRow("user, same name") << 2 << 1 << "Perso" << true << false << true << true << true
                                     << QList<int>({1, 2, 3});
    // Kind 5 is opened without a choice: the panel is enabled, no button is usable and only frame
    // 1 is shown.
    QTest::newRow("booklet") << 5 << -1 << "" << true << false << false << false << false << QList<int>({1});
}

void tst_FrmPapier::editStates()
{
    QFETCH(int, kind);
    QFETCH(int, position);
    QFETCH(QString, typed);
    QFETCH(bool, panel);
    QFETCH(bool, add);
    QFETCH(bool, modify);
    QFETCH(bool, remove);
    QFETCH(bool, red);
    QFETCH(QList<int>, frames);
    // Every row gets the CD user model "Perso" under key 2, so CD position 1 is that model.
    addRow(2, 2, cdModel(QStringLiteral("Perso"), QStringLiteral("00,70")));
    FrmPapier *w = load(kind);
    if (position >= 0)
        w->ListeP->choisir(position);
    // ModeSaisie is called after typing so the state reflects the typed name.
    if (typed != QLatin1String("-")) {
        w->Txt_Saisie->setText(typed);
        w->ModeSaisie();
    }
    QCOMPARE(w->PanModif->isEnabled(), panel);
    // A button that cannot be used does nothing.
    if (!remove) {
        // Clicking the disabled delete button must ask nothing.
        QTest::mouseClick(w->BtnSuppr, Qt::LeftButton);
        QVERIFY(m_questions->seen.empty());
    }
    QCOMPARE(w->BtnAjout->Enabled(), add);
    QCOMPARE(w->BtnModif->Enabled(), modify);
    QCOMPARE(w->BtnSuppr->Enabled(), remove);
    QCOMPARE(w->Txt_Saisie->property("nomRouge").toBool(), red);
    // Each of frames 0 to 3 is shown exactly when it appears in the expected list.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(!w->SSFrame[size_t(i)]->isHidden(), frames.contains(i));
}

void tst_FrmPapier::nameCheck()
{
    FrmPapier *w = load(2);
    // A new name makes add usable as soon as it is typed.
    w->Txt_Saisie->setText(QStringLiteral("CD Classique 2"));
    QVERIFY(w->BtnAjout->Enabled());
    // Leaving the name box refreshes the edit state while add can be used.
    const int calls = w->modeSaisieAppels();
    // A focus-out sent to the name box calls ModeSaisie once while add is usable, enabling the
    // panel and turning the name red.
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(w->Txt_Saisie, &out);
    QCOMPARE(w->modeSaisieAppels(), calls + 1);
    QVERIFY(w->PanModif->isEnabled());
    QVERIFY(w->Txt_Saisie->property("nomRouge").toBool());
    // A built-in name in other case disables add, and a later focus-out no longer calls
    // ModeSaisie.
    w->Txt_Saisie->setText(QStringLiteral("CD CLASSIQUE"));
    QVERIFY(!w->BtnAjout->Enabled());
    QCoreApplication::sendEvent(w->Txt_Saisie, &out);
    QCOMPARE(w->modeSaisieAppels(), calls + 1);
    // An empty list keeps the state.
    w->ListeP->clear();
    // With the model list emptied, no name can be added.
    w->Txt_Saisie->setText(QStringLiteral("Tout autre"));
    QVERIFY(!w->BtnAjout->Enabled());
}

// The keyboard starts in the name box when it can be used, else in the model
// list; a space typed at once never presses OK.
void tst_FrmPapier::focusStartsWhereOneTypes_data()
{
    // Columns are the kind, the saved model position and the name of the control that must hold
    // the keyboard.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("saved");
    QTest::addColumn<QString>("focused");
    QTest::newRow("a built-in model") << 1 << 0 << "ListeP";
    QTest::newRow("a built-in CD model") << 2 << 0 << "ListeP";
    QTest::newRow("a user model") << 2 << 1 << "Txt_Saisie";
}

void tst_FrmPapier::focusStartsWhereOneTypes()
{
    QFETCH(int, kind);
    QFETCH(int, saved);
    QFETCH(QString, focused);
    addRow(2, 2, cdModel(QStringLiteral("Perso"), QStringLiteral("00,70")));
    // The saved position is read on opening, so position 1 opens on the CD user model "Perso".
    platform::SaveSetting(SectionModeles(NomBoite(kind)), QStringLiteral("NModele"), QString::number(saved));
    FrmPapier *w = load(kind);
    // The window must be shown and active for focus to land anywhere.
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus);
    QCOMPARE(focus->objectName(), focused);
    QVERIFY(focus != w->OK);
    // Space in the model list opens its popup, which is closed again before the window is checked.
    QTest::keyClick(focus, Qt::Key_Space);
    w->ListeP->hidePopup();
    QVERIFY(!w->enFermeture());
    QVERIFY(w->isVisible());
}

// The keyboard stays with the control the user chose in: choosing a model or
// a value redraws the preview and refreshes the edit state, and the next
// space typed never reaches OK; nor does it after an add or a delete that
// disables the button clicked. Each row is what the user does, through the
// window as the window system delivers it ("click" a control, "key" a key,
// "type" letters, "select all" in the name box, "close list" for a list's
// open popup, "answer" the next question asked, "chosen" the model the list
// must show); then the name typed in the name box must be there, with the
// window still open.
void tst_FrmPapier::typingNeverCloses_data()
{
    // Each step is a verb and an argument split at the first space; the rows list the steps and
    // the name that must end in the name box.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("name");
    // Space after add and in the open model list must not close the window; the panel opens only
    // once a position is changed.
    QTest::newRow("CD: add, space, model list, Mon, space")
        << 2
        << QStringList({"click BtnAjout", "key Space", "click ListeP", "type Mon", "key Space", "close list",
                        // A position changed enables the panel, where the name is typed.
                        "click ListeX1", "key Down", "key Return", "type Mon", "key Space", "close list", "click Txt_Saisie",
                        "select all", "type Mon", "key Space", "type papier"})
        << "Mon papier";
    QTest::newRow("DVD: a height by keys, Mon, space")
        << 1
        << QStringList({"click LstH", "key Down", "key Return", "type Mon", "key Space", "close list",
                        "click Txt_Saisie", "select all", "type Mon", "key Space", "type papier"})
        << "Mon papier";
    QTest::newRow("CD: a model added, space, modified, space")
        << 2
        << QStringList({"click ListeX1", "key Down", "key Return", "click Txt_Saisie", "select all",
                        "type Mon", "key Space", "type papier", "click BtnAjout", "chosen Mon Papier",
                        "key Space", "close list",
                        // Modified under another name, which keeps the modify button usable.
                        "click Txt_Saisie", "select all", "type Mon", "key Space", "type carton",
                        "click BtnModif", "chosen Mon Carton", "key Space",
                        "click Txt_Saisie", "select all", "type Mon", "key Space", "type papier"})
        << "Mon papier";
    QTest::newRow("CD: a model added, then deleted, space")
        << 2
        << QStringList({"click ListeX1", "key Down", "key Return", "click Txt_Saisie", "select all",
                        "type Mon", "key Space", "type papier", "click BtnAjout", "chosen Mon Papier",
                        "answer Oui", "click BtnSuppr", "chosen CD Classique", "key Space", "close list",
                        "click ListeX1", "key Down", "key Return", "click Txt_Saisie", "select all",
                        "type Mon", "key Space", "type papier"})
        << "Mon papier";
    QTest::newRow("DVD: a model added, then deleted, space")
        << 1
        << QStringList({"click LstH", "key Down", "key Return", "click Txt_Saisie", "select all",
                        "type Mon", "key Space", "type papier", "click BtnAjout", "chosen Mon Papier",
                        "answer Oui", "click BtnSuppr", "chosen DVD 26mm", "key Space", "close list",
                        "click LstH", "key Down", "key Return", "click Txt_Saisie", "select all",
                        "type Mon", "key Space", "type papier"})
        << "Mon papier";
}

void tst_FrmPapier::typingNeverCloses()
{
    QFETCH(int, kind);
    QFETCH(QStringList, steps);
    QFETCH(QString, name);
    FrmPapier *w = load(kind);
    w->show();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QWindow *window = w->windowHandle();
    // Steps go through the QWindow so the events take the same path as real input.
    for (const QString &step : steps) {
        const QString what = step.section(QLatin1Char(' '), 0, 0);
        const QString arg = step.section(QLatin1Char(' '), 1);
        if (what == QLatin1String("click")) {
            auto *target = w->findChild<QWidget *>(arg);
            QVERIFY2(target, qPrintable(arg));
            // Clicks land at the centre of the named control, mapped into window coordinates.
            QTest::mouseClick(window, Qt::LeftButton, {}, target->mapTo(w, target->rect().center()));
        } else if (what == QLatin1String("key")) {
            const QMap<QString, Qt::Key> keys = {
                {"Space", Qt::Key_Space}, {"Down", Qt::Key_Down}, {"Return", Qt::Key_Return}};
            // Only Space, Down and Return are mapped; a step naming another key sends no useful
            // key.
            QTest::keyClick(window, keys.value(arg));
        } else if (what == QLatin1String("type")) {
            // Letters are sent one by one as Latin-1 keys to whatever holds the focus.
            for (const QChar c : arg)
                QTest::keyClick(window, c.toLatin1());
        } else if (step == QLatin1String("select all")) {
            // Ctrl+A selects the whole name so the next letters replace it.
            QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
        } else if (what == QLatin1String("answer")) {
            // Answers are queued before the action that asks, such as the delete confirmation.
            m_questions->answers.push_back(QVariant(arg));
        } else if (what == QLatin1String("chosen")) {
            // The model list must show the expected entry, for example "Mon Papier" after an add.
            QCOMPARE(w->ListeP->currentText(), arg);
        } else if (step == QLatin1String("close list")) {
            // Open popups of every value list are closed, since a popup would catch the next keys.
            for (ListeDeroulante *liste : w->findChildren<ListeDeroulante *>())
                liste->hidePopup();
        } else {
            // An unknown step fails the test at once, naming the step.
            QFAIL(qPrintable(step));
        }
        // After every step the window is neither closing nor hidden.
        QVERIFY2(!w->enFermeture() && w->isVisible(), qPrintable(QStringLiteral("closed after \"%1\"").arg(step)));
        // OK must never hold the keyboard after a step, or the next space would press it.
        QVERIFY2(QApplication::focusWidget() != w->OK, qPrintable(QStringLiteral("OK has the keyboard after \"%1\"").arg(step)));
    }
    // The name typed last is in the box and differs from the current model, so add is usable.
    QCOMPARE(w->Txt_Saisie->text(), name);
    QVERIFY(w->BtnAjout->Enabled());
    testsupport::saveOutputImage(testsupport::grabWidget(w),
                                 QStringLiteral("paper-editor-name-typed-kind%1").arg(kind));
}

// Once the add button can be used, the name turns red as the user types, not
// only when the name box is left.
void tst_FrmPapier::nameRedOnceItCanBeAdded()
{
    FrmPapier *w = load(1);
    // A new height opens the panel, but the unchanged name leaves add off and the name white.
    QVERIFY(w->LstH->choisirTexte(QStringLiteral("20,00")));
    QVERIFY(w->PanModif->isEnabled());
    QVERIFY(!w->BtnAjout->Enabled());
    QVERIFY(!w->Txt_Saisie->property("nomRouge").toBool());
    const int calls = w->modeSaisieAppels();
    // Typing " 2" makes add usable and turns the name red without calling ModeSaisie.
    QTest::keyClicks(w->Txt_Saisie, QStringLiteral(" 2"));
    QCOMPARE(w->modeSaisieAppels(), calls);
    QVERIFY(w->BtnAjout->Enabled());
    QVERIFY(w->Txt_Saisie->property("nomRouge").toBool());
    testsupport::saveOutputImage(testsupport::grabWidget(w), QStringLiteral("paper-editor-name-red"));
    // Back to the name of the model chosen: nothing to add, white again.
    QTest::keyClick(w->Txt_Saisie, Qt::Key_Backspace);
    // Two backspaces restore the chosen model's name, so add goes off and the name turns white.
    QTest::keyClick(w->Txt_Saisie, Qt::Key_Backspace);
    QVERIFY(!w->BtnAjout->Enabled());
    QVERIFY(!w->Txt_Saisie->property("nomRouge").toBool());
}

void tst_FrmPapier::addModifyDelete()
{
    FrmPapier *w = load(2);
    QVERIFY(w->ListeX1->choisirTexte(QStringLiteral("07,00")));
    // The name is typed with surrounding spaces and in lower case to show how it is stored.
    w->Txt_Saisie->setText(QStringLiteral(" mon papier "));
    w->ModeSaisie();
    QVERIFY(w->BtnAjout->Enabled());
    // Action "A" adds a model from the current values and reports it in one information question
    // quoting the name trimmed but as typed.
    w->ActionModele(QStringLiteral("A"));
    QCOMPARE(m_questions->seen.size(), size_t(1));
    QCOMPARE(m_questions->seen[0].text, QStringLiteral("Le modèle mon papier a été ajouté !"));
    QCOMPARE(m_questions->seen[0].mode, QStringLiteral("I"));
    // The list shows the name with each word capitalised, placed after the built-in, and chooses
    // it at position 1, key "02-Modele".
    QCOMPARE(entries(w->ListeP), QStringList({"CD Classique", "Mon Papier"}));
    QCOMPARE(w->ListeP->currentIndex(), 1);
    QCOMPARE(setting(2, QStringLiteral("NModele")), QStringLiteral("1"));
    QCOMPARE(setting(2, QStringLiteral("Modele")), QStringLiteral("02-Modele"));
    QVERIFY(w->BtnModif->Enabled() && w->BtnSuppr->Enabled());
    QVERIFY(w->Txt_Saisie->property("nomRouge").toBool());
    ModelePapier row;
    QString type = QStringLiteral("2");
    // Action "L" reads back the row with key 2.
    QVERIFY(GererModele(row, 2, AccesBase::CheminModeles(), QStringLiteral("L"), type, nullptr).fait());
    QCOMPARE(row.Nom, QStringLiteral("Mon Papier"));
    // The row keeps the chosen X1 07,00 and the other built-in CD values; height and width stay
    // empty for a CD.
    QCOMPARE(QStringList({row.x1, row.y1, row.X2, row.Y2, row.Tranche, row.Hauteur, row.Largeur}),
             QStringList({"07,00", "02,45", "02,95", "15,50", "00,70", "", ""}));

    // Modify: selection kept, entry renamed to the stored name.
    w->Txt_Saisie->setText(QStringLiteral("papier FIN"));
    // Modify keeps the selection and renames the entry; the message quotes the name as typed, the
    // list the stored form "Papier Fin".
    w->ActionModele(QStringLiteral("M"));
    QCOMPARE(m_questions->seen.back().text, QStringLiteral("Le modèle papier FIN a été modifié !"));
    QCOMPARE(entries(w->ListeP), QStringList({"CD Classique", "Papier Fin"}));
    QCOMPARE(w->ListeP->currentIndex(), 1);

    // Delete the last entry: the one before it is chosen.
    m_questions->answers = {QVariant(QStringLiteral("Oui")), QVariant(QStringLiteral("OK"))};
    // Deleting asks a confirmation in mode "R", answered "Oui", then reports success, answered
    // "OK".
    w->Txt_Saisie->setText(QStringLiteral("Papier Fin"));
    w->ActionModele(QStringLiteral("D"));
    QCOMPARE(m_questions->seen[m_questions->seen.size() - 2].text, QStringLiteral("Voulez vous réellement supprimer le modèle Papier Fin ?"));
    QCOMPARE(m_questions->seen[m_questions->seen.size() - 2].mode, QStringLiteral("R"));
    QCOMPARE(m_questions->seen.back().text, QStringLiteral("Le modèle Papier Fin a été supprimé !"));
    // Deleting the last entry chooses the one before it and reloads its values, here X1 06,00.
    QCOMPARE(entries(w->ListeP), QStringList({"CD Classique"}));
    QCOMPARE(w->ListeP->currentIndex(), 0);
    QCOMPARE(w->ListeX1->currentText(), QStringLiteral("06,00"));
    platform::Database db;
    QVERIFY(db.open(AccesBase::CheminModeles()));
    // No row remains in the store after the delete.
    platform::Statement count = db.prepare(QStringLiteral("SELECT count(*) FROM Modele"));
    QVERIFY(count.step());
    QCOMPARE(count.integer(0), qint64(0));
}

void tst_FrmPapier::addedModelChosenAfterReopen()
{
    FrmPapier *w = load(2);
    QVERIFY(w->ListeX1->choisirTexte(QStringLiteral("07,00")));
    w->Txt_Saisie->setText(QStringLiteral("mon papier"));
    w->ActionModele(QStringLiteral("A"));
    // OK saves the choice made by the add, so the next opening starts on it.
    w->OK_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    FrmPapier *again = load(2);
    // Reopening chooses the added model with its own values.
    QCOMPARE(again->ListeP->currentIndex(), 1);
    QCOMPARE(again->ListeP->currentText(), QStringLiteral("Mon Papier"));
    QCOMPARE(again->ListeX1->currentText(), QStringLiteral("07,00"));
    // Its modify and delete buttons can be used at once.
    QVERIFY(again->PanModif->isEnabled());
    // The loaded user model is editable at once, and a real mouse click on delete goes through the
    // queued answers.
    QVERIFY(again->BtnSuppr->isEnabled());
    QVERIFY(again->Txt_Saisie->property("nomRouge").toBool());
    m_questions->answers = {QVariant(QStringLiteral("Oui")), QVariant(QStringLiteral("OK"))};
    QTest::mouseClick(again->BtnSuppr, Qt::LeftButton);
    QCOMPARE(m_questions->seen.back().text, QStringLiteral("Le modèle Mon Papier a été supprimé !"));
    QCOMPARE(again->ListeP->currentText(), QStringLiteral("CD Classique"));
}

void tst_FrmPapier::deleteRefusedChangesNothing()
{
    // Two CD user rows with keys 2 and 3 sit at positions 1 and 2.
    addRow(2, 2, cdModel(QStringLiteral("Un"), QStringLiteral("00,70")));
    addRow(3, 2, cdModel(QStringLiteral("Deux"), QStringLiteral("00,70")));
    FrmPapier *w = load(2);
    w->ListeP->choisir(1);
    // Answering "Non" to the confirmation leaves list, store and choice as they were, with one
    // question asked.
    m_questions->answers = {QVariant(QStringLiteral("Non"))};
    w->ActionModele(QStringLiteral("D"));
    QCOMPARE(m_questions->seen.size(), size_t(1));
    QCOMPARE(entries(w->ListeP), QStringList({"CD Classique", "Un", "Deux"}));
    QCOMPARE(w->ListeP->currentIndex(), 1);

    // Deleting an entry in the middle chooses the one that took its place.
    m_questions->answers = {QVariant(QStringLiteral("Oui")), QVariant(QStringLiteral("OK"))};
    // After the middle entry is deleted, "Deux" moves to position 1 and is chosen with its name.
    w->ActionModele(QStringLiteral("D"));
    QCOMPARE(entries(w->ListeP), QStringList({"CD Classique", "Deux"}));
    QCOMPARE(w->ListeP->currentIndex(), 1);
    QCOMPARE(w->Txt_Saisie->text(), QStringLiteral("Deux"));
}

void tst_FrmPapier::rowGoneBehindTheEditor()
{
    // A CD user row is chosen, then all rows are deleted from the store behind the open window.
    addRow(2, 2, cdModel(QStringLiteral("Fantome"), QStringLiteral("00,70")));
    FrmPapier *w = load(2);
    w->ListeP->choisir(1);
    {
        platform::Database db;
        QVERIFY(db.open(AccesBase::CheminModeles()));
        // The block closes this database handle before the window uses the file again.
        QVERIFY(db.execScript(QStringLiteral("DELETE FROM Modele")));
    }
    // Modify finds no row for the chosen key and says the model no longer exists.
    w->ActionModele(QStringLiteral("M"));
    QCOMPARE(m_questions->seen.size(), size_t(1));
    QCOMPARE(m_questions->seen[0].text, QStringLiteral("Le modèle Fantome n'existe plus dans le fichier des modèles."));
    m_questions->answers = {QVariant(QStringLiteral("Oui")), QVariant(QStringLiteral("OK"))};
    // Delete, even after "Oui", gives the same message instead of a success.
    w->ActionModele(QStringLiteral("D"));
    QCOMPARE(m_questions->seen.back().text, QStringLiteral("Le modèle Fantome n'existe plus dans le fichier des modèles."));
    // No message reports a done action ("a été").
    for (const auto &s : m_questions->seen)
        QVERIFY(!s.text.contains(QStringLiteral("a été")));
    // The list still shows the vanished model, since nothing was removed.
    QCOMPARE(entries(w->ListeP), QStringList({"CD Classique", "Fantome"}));
}

void tst_FrmPapier::mixedRunKeepsLoadInStep()
{
    // Seven DVD built-ins come first, so user models start at position 7.
    FrmPapier *w = load(1);
    // Each add copies the current values under the typed name.
    auto add = [&](const QString &name) {
        w->Txt_Saisie->setText(name);
        w->ActionModele(QStringLiteral("A"));
    };
    // Each delete chooses a position, then answers the confirmation and the report.
    auto remove = [&](int position) {
        w->ListeP->choisir(position);
        m_questions->answers = {QVariant(QStringLiteral("Oui")), QVariant(QStringLiteral("OK"))};
        w->ActionModele(QStringLiteral("D"));
    };
    // A, B, C at 7 to 9; delete 8 leaves A, C; add D; delete 7 leaves C, D; add E; delete 9 leaves
    // C, D; add F gives C, D, F.
    add(QStringLiteral("a"));
    add(QStringLiteral("b"));
    add(QStringLiteral("c"));
    remove(8);
    add(QStringLiteral("d"));
    remove(7);
    add(QStringLiteral("e"));
    remove(9);
    add(QStringLiteral("f"));
    QCOMPARE(entries(w->ListeP).mid(7), QStringList({"C", "D", "F"}));
    // Each user position p must load from key p + 1 with the name the list shows, so store keys
    // stay in step with positions after every delete.
    for (int p = 7; p < w->ListeP->count(); ++p) {
        ModelePapier m;
        QCOMPARE(ChargerModeleUtilisateur(p + 1, 1, m).issue, ResultatModele::Fait);
        QCOMPARE(m.Nom, w->ListeP->itemText(p));
    }
}

AMBRELO_TEST_CLASS(tst_FrmPapier)
#include "tst_FrmPapier.moc"
