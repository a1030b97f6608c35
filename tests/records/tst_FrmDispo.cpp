// The layout dialog: the keys its load writes, the preview its handlers lay
// out, hand-edited values, the close, and its effect on the real CD page.
#include "RecordingShell.h"
#include "TestSupport.h"

#include "core/TitleBand.h"
#include "core/Traduction.h"
#include "core/modLayeredWindows.h"
#include "editors/JacketPage.h"
#include "widgets/SSFrame.h"
#include "widgets/CaptionContrast.h"
#include "widgets/TwipsChoices.h"
#include "editors/Uc_JaqCD.h"
#include "model/Declarations.h"
#include "model/WindowPlacement.h"
#include "platform/Settings.h"
#include "platform/Twips.h"
#include "records/FrmDispo.h"
#include "widgets/vaVavode.h"

#include <QPointer>
#include <QStyle>
#include <QTest>

#include <memory>

namespace frmdispotest {
struct Dialog {
    explicit Dialog(int kind)
    {
        DefinirJaquetteCourante(kind);
        d = FrmDispo::Charger();
    }
    ~Dialog() { delete d.data(); }
    FrmDispo *operator->() const { return d; }
    QPointer<FrmDispo> d;
};
} // namespace frmdispotest
using frmdispotest::Dialog;

namespace {

const QString kAbsent = QStringLiteral("<absent>");

QString section(int kind) { return QStringLiteral("Dispo") + NomBoite(kind); }
QString stored(int kind, const QString &key) { return platform::GetSetting(section(kind), key, kAbsent); }
void store(int kind, const QString &key, const QString &value) { platform::SaveSetting(section(kind), key, value); }

// Own enabled flag, whatever the containers say.
bool ownEnabled(const QWidget *w) { return !w->testAttribute(Qt::WA_ForceDisabled); }

QString size(const TwipsControl *c) { return QStringLiteral("%1x%2").arg(c->Width()).arg(c->Height()); }

// The visible photo frames of the right part, "0:3750x2055,2:1815x2055".
QString rightFrames(const FrmDispo &d)
{
    QStringList out;
    for (int i = 0; i < 4; ++i)
        if (d.Img3[size_t(i)]->Visible())
            out << QStringLiteral("%1:%2").arg(i).arg(size(d.Img3[size_t(i)]));
    return out.join(QLatin1Char(','));
}

// The visible track columns, "0+1875,1875+1875" (left + width).
QString columns(const FrmDispo &d)
{
    QStringList out;
    for (SSPanel *c : d.InfosSynop2)
        if (c->Visible())
            out << QStringLiteral("%1+%2").arg(c->Left()).arg(c->Width());
    return out.join(QLatin1Char(','));
}

// The dialog, loaded for a kind and deleted with the test.

// A jacket page of a kind that records what the dialog asks of it.
class RecordingPage : public JacketPage {
public:
    RecordingPage(int kind, QStringList *log) : JacketPage(kind), m_log(log) {}
    void AfficherFormat() override { *m_log << QStringLiteral("AfficherFormat"); }
    void ReafficherPistes(int n) override { *m_log << QStringLiteral("ReafficherPistes:%1").arg(n); }

private:
    QStringList *m_log;
};

// The shell's requests, in the same log as the page's.
class LoggingShell : public testsupport::RecordingShell {
public:
    explicit LoggingShell(QStringList *log) : m_log(log) {}
    void showMain() override { *m_log << QStringLiteral("showMain"); }

private:
    QStringList *m_log;
};

// The ink of a choice's tick or dot, read from its window's pixels: the
// darkest pixel in the middle of its indicator, whose own ground is light.
QColor markInk(SSChoice *c)
{
    const bool radio = qobject_cast<SSOption *>(c) != nullptr;
    const int side = std::min(c->height(), c->style()->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth
                                                                         : QStyle::PM_IndicatorWidth,
                                                                   nullptr, c));
    const QRect middle = QRect(0, (c->height() - side) / 2, side, side).adjusted(side / 4, side / 4, -side / 4, -side / 4);
    QWidget *window = c->window();
    const QImage image = window->grab(QRect(c->mapTo(window, middle.topLeft()), middle.size())).toImage();
    QRgb darkest = qRgb(255, 255, 255);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < qGray(darkest))
                darkest = image.pixel(x, y);
    return QColor(darkest);
}

// The enabled look: the ink of a chosen choice of the same kind and size on a
// plain window, in the program's standard colours.
template <class Choice>
QColor enabledInk(SSChoice *like)
{
    QWidget plain;
    plain.resize(like->size());
    auto *c = new Choice(&plain);
    c->resize(like->size());
    c->setFont(like->font());
    c->setValue(true);
    return markInk(c);
}

} // namespace

class tst_FrmDispo : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<testsupport::TestEnvironment>();
        m_shell = std::make_unique<testsupport::RecordingShell>();
        ChargerTextesFrancais();
    }
    void cleanup()
    {
        m_shell.reset();
        m_env.reset();
    }

    void firstOpening_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("caption");
        QTest::newRow("DVD box") << 1 << "Boitier DVD";
        QTest::newRow("CD jewel box") << 2 << "Boîtier CD";
        QTest::newRow("slim box") << 3 << "Boîtier Slim";
    }
    void firstOpening()
    {
        QFETCH(int, kind);
        QFETCH(QString, caption);
        const QPoint centre = placement::positionFenetre(section(kind), QSize(9000, 9090), 405);
        Dialog d(kind);
        QVERIFY(d.d);
        QCOMPARE(d->Titre->Caption(), QString(9, QLatin1Char(' ')) + QStringLiteral("Options Boîtier - ") + caption);
        QCOMPARE(d->windowTitle(), QStringLiteral("Ambrelo"));
        QVERIFY(d->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(d->pos(), centre);

        // The load's handlers wrote every key with its default, and only those.
        const QStringList keys = {"Infos 0", "Infos 1", "Infos 2", "Options1", "Options2", "Options3", "Options4"};
        const QStringList values = {"-1", "-1", "0", "0", "0", "0", "0"};
        for (int i = 0; i < keys.size(); ++i)
            QCOMPARE(stored(kind, keys[i]), values[i]);
        QCOMPARE(stored(kind, "Options3_Haut"), kAbsent);
        QCOMPARE(stored(kind, "1PhotoG"), kAbsent);
        QCOMPARE(stored(kind, "Left"), kAbsent);

        // Album block above, track list below, one photo on the right.
        QVERIFY(d->Infos[0]->Value() && d->Infos[1]->Value() && !d->Infos[2]->Value());
        QVERIFY(!d->Opt->Value());
        QVERIFY(d->Options1[0]->Value() && d->Options2[0]->Value());
        QVERIFY(d->Options3[0]->Value() && d->Options4[0]->Value());
        for (SSOption *o : d->Options1)
            QVERIFY(!ownEnabled(o));
        for (SSOption *o : d->Options2)
            QVERIFY(!ownEnabled(o));
        for (SSOption *o : d->Options4)
            QVERIFY(!ownEnabled(o));
        QVERIFY(ownEnabled(d->Frame1) && ownEnabled(d->Frame2) && ownEnabled(d->Opt));
        QCOMPARE(ownEnabled(d->Infos[2]), kind != JaquetteCD);
        QVERIFY(d->InfoAct->Visible() && d->InfosSynop->Visible() && d->Centre->Visible());
        QVERIFY(!d->ImgCompet->Visible());
        QVERIFY(!d->Frame3->Visible());
        QCOMPARE(size(d->Img3[0]), QStringLiteral("3750x4455"));
        QCOMPARE(columns(*d.d), QString());
        // The left part's photo frames lie under the two blocks.
        QVERIFY(d->DVD->children().indexOf(d->InfoAct) > d->DVD->children().indexOf(d->Img1[0]));
        QVERIFY(d->DVD->children().indexOf(d->InfosSynop) > d->DVD->children().indexOf(d->Img2[0]));
        // The sample photo is fitted into the frame on the right.
        QVERIFY(d->ImgT3[0]->Visible());
        QVERIFY(!d->ImgT3[0]->Picture().isNull());
        QCOMPARE(d->ImgT3[0]->Width(), 3750.0 - 100);

        if (kind == JaquetteCD)
            testsupport::saveOutputImage(testsupport::grabWidget(d.d), QStringLiteral("layout-dialog-default.png"));
    }

    // The order in which the preview's frames stack, top first, and the photo
    // over the whole jacket under every frame.
    void stacking()
    {
        Dialog d(JaquetteDvd);
        QList<QObject *> order;
        for (QObject *o : d->DVD->children())
            if (qobject_cast<QWidget *>(o))
                order.prepend(o);
        const QList<QObject *> expected = {d->InfosSynop, d->InfoAct, d->Centre, d->Img1[0], d->Img1[1],
                                           d->Img2[0],    d->Img2[1], d->Img3[0], d->Img3[1], d->Img3[2],
                                           d->Img3[3],    d->ImgCompet};
        QCOMPARE(order, expected);
        d->Infos[2]->setValue(true);
        QCOMPARE(d->DVD->children().indexOf(d->ImgCompet), 0);
    }

    void rightPart_data()
    {
        QTest::addColumn<int>("photos");
        QTest::addColumn<QString>("haut"); // stored "Options3_Haut" before the choice
        QTest::addColumn<QString>("frames");
        QTest::addColumn<bool>("frame3");
        QTest::newRow("1 photo") << 0 << "" << "0:3750x4455" << false;
        QTest::newRow("2 photos") << 1 << "" << "0:3750x2055,2:3750x2055" << false;
        QTest::newRow("3 photos, wide on top") << 2 << "0" << "0:3750x2055,2:1815x2055,3:1815x2055" << true;
        QTest::newRow("3 photos, wide at the bottom") << 2 << "1" << "0:1815x2055,1:1815x2055,2:3750x2055" << true;
        QTest::newRow("3 photos, nothing stored (on top)") << 2 << "" << "0:3750x2055,2:1815x2055,3:1815x2055" << true;
        QTest::newRow("4 photos") << 3 << "1" << "0:1815x2055,1:1815x2055,2:1815x2055,3:1815x2055" << false;
    }
    void rightPart()
    {
        QFETCH(int, photos);
        QFETCH(QString, haut);
        QFETCH(QString, frames);
        QFETCH(bool, frame3);
        Dialog d(JaquetteDvd);
        if (!haut.isEmpty())
            store(JaquetteDvd, "Options3_Haut", haut);
        // A choice made from code runs its handler, as a click would (from
        // another count, so that the value changes).
        d->Options3[size_t((photos + 1) % 4)]->setValue(true);
        d->Options3[size_t(photos)]->setValue(true);
        QCOMPARE(rightFrames(*d.d), frames);
        QCOMPARE(d->Frame3->Visible(), frame3);
        QCOMPARE(stored(JaquetteDvd, "Options3"), QString::number(photos));
        QCOMPARE(stored(JaquetteDvd, "Options3_Haut"), haut.isEmpty() ? kAbsent : haut);
        for (int i = 0; i < 4; ++i)
            if (d->Img3[size_t(i)]->Visible())
                QVERIFY(d->ImgT3[size_t(i)]->Visible());
    }

    // "en Haut" / "en Bas": writes the choice and lays the right part out
    // again, "Options3" written again as 2; another count keeps it.
    void wideRightPhoto()
    {
        Dialog d(JaquetteSlim);
        d->Options3[2]->setValue(true);
        store(JaquetteSlim, "Options3", "x");
        d->Options[1]->setValue(true);
        QCOMPARE(stored(JaquetteSlim, "Options3_Haut"), QStringLiteral("1"));
        QCOMPARE(stored(JaquetteSlim, "Options3"), QStringLiteral("2"));
        QCOMPARE(rightFrames(*d.d), QStringLiteral("0:1815x2055,1:1815x2055,2:3750x2055"));
        testsupport::saveOutputImage(testsupport::grabWidget(d.d), QStringLiteral("layout-dialog-3photos-bas.png"));
        d->Options[0]->setValue(true);
        QCOMPARE(rightFrames(*d.d), QStringLiteral("0:3750x2055,2:1815x2055,3:1815x2055"));
        d->Options3[3]->setValue(true);
        QVERIFY(!d->Frame3->Visible());
        QCOMPARE(stored(JaquetteSlim, "Options3_Haut"), QStringLiteral("0"));
    }

    // The blocks of the left part and their photo counts.
    void leftPart()
    {
        Dialog d(JaquetteDvd);
        d->Infos[0]->setValue(false);
        QCOMPARE(stored(JaquetteDvd, "Infos 0"), QStringLiteral("0"));
        QVERIFY(!d->InfoAct->Visible());
        for (int i = 0; i < 2; ++i)
            QVERIFY(ownEnabled(d->Options1[size_t(i)]));
        QVERIFY(d->Img1[0]->Visible());
        d->Options1[1]->setValue(true);
        QCOMPARE(stored(JaquetteDvd, "Options1"), QStringLiteral("1"));
        QVERIFY(d->Img1[1]->Visible());
        QCOMPARE(size(d->Img1[0]), QStringLiteral("1815x1200"));
        d->Options1[0]->setValue(true);
        QVERIFY(!d->Img1[1]->Visible());
        QCOMPARE(size(d->Img1[0]), QStringLiteral("3750x1200"));

        d->Infos[1]->setValue(false);
        QCOMPARE(stored(JaquetteDvd, "Infos 1"), QStringLiteral("0"));
        QVERIFY(!d->InfosSynop->Visible());
        d->Options2[1]->setValue(true);
        QCOMPARE(size(d->Img2[0]), QStringLiteral("3750x1550"));
        QVERIFY(d->Img2[1]->Visible());
        // One photo below takes the track list's place.
        d->Options2[0]->setValue(true);
        QCOMPARE(d->Img2[0]->Top(), d->InfosSynop->Top());
        QCOMPARE(d->Img2[0]->Height(), d->InfosSynop->Height());
        QVERIFY(!d->Img2[1]->Visible());

        d->Infos[0]->setValue(true);
        QVERIFY(d->InfoAct->Visible());
        QVERIFY(!d->Img1[0]->Visible());
        for (int i = 0; i < 2; ++i)
            QVERIFY(!ownEnabled(d->Options1[size_t(i)]));
    }

    // The track list alone, in columns.
    void trackListAlone()
    {
        Dialog d(JaquetteDvd);
        d->Opt->setValue(true);
        QCOMPARE(stored(JaquetteDvd, "1PhotoG"), QStringLiteral("-1"));
        QCOMPARE(size(d->InfosSynop), QStringLiteral("3750x4335"));
        QCOMPARE(d->InfosSynop->Top(), 200.0);
        QVERIFY(d->InfosSynop->Visible());
        QVERIFY(!d->InfoAct->Visible() && !d->Img1[0]->Visible() && !d->Img2[0]->Visible());
        QVERIFY(!ownEnabled(d->FR1) && !ownEnabled(d->Fr2));
        for (SSOption *o : d->Options4)
            QVERIFY(ownEnabled(o));

        d->Options4[1]->setValue(true);
        QCOMPARE(columns(*d.d), QStringLiteral("0+1875,1875+1875"));
        d->Options4[2]->setValue(true);
        QCOMPARE(columns(*d.d), QStringLiteral("0+1250,1250+1250,2500+1250"));
        for (SSPanel *c : d->InfosSynop2)
            if (c->Visible())
                QCOMPARE(c->Height(), 4335.0);
        QCOMPARE(stored(JaquetteDvd, "Options4"), QStringLiteral("2"));
        testsupport::saveOutputImage(testsupport::grabWidget(d.d), QStringLiteral("layout-dialog-tracks-3-columns.png"));
        d->Options4[0]->setValue(true);
        QCOMPARE(columns(*d.d), QString());

        // Unchecked: the blocks come back as stored, "Options1" read afresh.
        d->Options4[2]->setValue(true);
        store(JaquetteDvd, "Infos 0", "0");
        d->Infos[0]->setValue(false);
        store(JaquetteDvd, "Options1", "1");
        d->Opt->setValue(false);
        QCOMPARE(stored(JaquetteDvd, "1PhotoG"), QStringLiteral("0"));
        QCOMPARE(d->InfosSynop->Top(), 1395.0);
        QCOMPARE(d->InfosSynop->Height(), 3300.0);
        QVERIFY(ownEnabled(d->FR1) && ownEnabled(d->Fr2));
        for (SSOption *o : d->Options4)
            QVERIFY(!ownEnabled(o));
        QCOMPARE(stored(JaquetteDvd, "Options4"), QStringLiteral("2"));
        QVERIFY(!d->InfoAct->Visible());
        QVERIFY(d->Img1[1]->Visible());
        QCOMPARE(size(d->Img1[0]), QStringLiteral("1815x1200"));
        QVERIFY(d->InfosSynop->Visible());
    }

    // A choice that cannot be made is written greyed, readable on the
    // dialog's dark ground yet clearly dimmer than the choices that can.
    void disabledChoicesLookDisabled()
    {
        Dialog d(JaquetteDvd);
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.d));
        const auto contrast = [](SSChoice *c) {
            // Past the round button or check box.
            const testsupport::CaptionColours colours = testsupport::captionColours(c, c->rect().adjusted(c->height() + 5, 0, 0, 0));
            return widgets::contrastRatio(colours.ink, colours.background);
        };
        const auto looksDisabled = [&](SSChoice *off, SSChoice *on) {
            QVERIFY(!off->isEnabled());
            QVERIFY(on->isEnabled());
            const double greyed = contrast(off), normal = contrast(on);
            QVERIFY2(greyed >= 3.0, qPrintable(QStringLiteral("greyed caption contrast %1").arg(greyed)));
            QVERIFY2(normal >= 1.5 * greyed,
                     qPrintable(QStringLiteral("enabled %1, greyed %2").arg(normal).arg(greyed)));
        };
        // The columns wait for "Une seule photo".
        looksDisabled(d->Options4[1], d->Options3[1]);
        looksDisabled(d->Options4[2], d->Options3[2]);
        testsupport::saveOutputImage(testsupport::grabWidget(d.d), QStringLiteral("layout-dialog-disabled-columns.png"));

        // With it, the blocks of the left part are out of use.
        d->Opt->setValue(true);
        looksDisabled(d->Infos[0], d->Opt);
        looksDisabled(d->Options1[0], d->Options4[1]);
        looksDisabled(d->Options1[1], d->Options4[2]);
        testsupport::saveOutputImage(testsupport::grabWidget(d.d), QStringLiteral("layout-dialog-disabled-blocks.png"));
    }

    // A choice that can be made looks usable, ticked or chosen as well: its
    // tick or dot has the enabled look, clearly darker than the grey mark of
    // a chosen choice that cannot be made.
    void enabledChoicesLookEnabled()
    {
        store(JaquetteCD, QStringLiteral("Options3"), QStringLiteral("1"));
        Dialog d(JaquetteCD);
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.d));
        const QColor optionInk = enabledInk<SSOption>(d->Options3[1]);
        const QColor checkInk = enabledInk<SSCheck>(d->Infos[0]);
        QVERIFY2(qGray(optionInk.rgb()) < 128 && qGray(checkInk.rgb()) < 128,
                 qPrintable(QStringLiteral("enabled look %1, %2").arg(optionInk.name(), checkInk.name())));
        const auto looksEnabled = [&](SSChoice *c) {
            QVERIFY(c->isEnabled() && c->Value());
            const QColor want = qobject_cast<SSOption *>(c) ? optionInk : checkInk;
            const QColor ink = markInk(c);
            QVERIFY2(std::abs(qGray(ink.rgb()) - qGray(want.rgb())) <= 8,
                     qPrintable(QStringLiteral("%1 \"%2\": mark %3, enabled look %4")
                                    .arg(QLatin1String(c->metaObject()->className()), c->Caption(), ink.name(), want.name())));
        };
        const auto looksDisabled = [&](SSChoice *c) {
            QVERIFY(!c->isEnabled() && c->Value());
            const QColor want = qobject_cast<SSOption *>(c) ? optionInk : checkInk;
            const QColor ink = markInk(c);
            QVERIFY2(qGray(ink.rgb()) - qGray(want.rgb()) >= 60,
                     qPrintable(QStringLiteral("%1 \"%2\": mark %3, enabled look %4")
                                    .arg(QLatin1String(c->metaObject()->className()), c->Caption(), ink.name(), want.name())));
        };
        // "2 photos" chosen on the right, both blocks ticked on the left; the
        // left part's photo counts and the columns are out of use.
        looksEnabled(d->Options3[1]);
        looksEnabled(d->Infos[0]);
        looksEnabled(d->Infos[1]);
        looksDisabled(d->Options1[0]);
        looksDisabled(d->Options2[0]);
        looksDisabled(d->Options4[0]);
        testsupport::saveOutputImage(testsupport::grabWidget(d.d), QStringLiteral("layout-dialog-enabled-marks.png"));

        // The track list alone: the blocks' boxes stay ticked but cannot be
        // used, the columns can.
        d->Opt->setValue(true);
        looksEnabled(d->Opt);
        looksEnabled(d->Options4[0]);
        looksDisabled(d->Infos[0]);
        looksDisabled(d->Infos[1]);
        looksDisabled(d->Options1[0]);
        testsupport::saveOutputImage(testsupport::grabWidget(d.d), QStringLiteral("layout-dialog-enabled-marks-tracks.png"));
    }

    // One photo over the whole jacket.
    void singlePhoto()
    {
        Dialog d(JaquetteDvd);
        d->Infos[2]->setValue(true);
        QCOMPARE(stored(JaquetteDvd, "Infos 2"), QStringLiteral("-1"));
        QVERIFY(!ownEnabled(d->Frame1) && !ownEnabled(d->Frame2));
        QVERIFY(d->ImgCompet->Visible());
        QVERIFY(!d->ImgCompet->Picture().isNull());
        // Fitted into the whole preview: a square photo takes its height.
        QCOMPARE(d->ImgCompet->Height(), d->DVD->Height() - 100);
        for (TwipsControl *c : std::initializer_list<TwipsControl *>{d->Centre, d->InfoAct, d->InfosSynop, d->Img1[0],
                                                                     d->Img2[0], d->Img3[0]})
            QVERIFY(!c->Visible());
        testsupport::saveOutputImage(testsupport::grabWidget(d.d), QStringLiteral("layout-dialog-single-photo.png"));

        d->Infos[2]->setValue(false);
        QCOMPARE(stored(JaquetteDvd, "Infos 2"), QStringLiteral("0"));
        QVERIFY(ownEnabled(d->Frame1) && ownEnabled(d->Frame2));
        QVERIFY(!d->ImgCompet->Visible());
        QVERIFY(d->Centre->Visible() && d->InfoAct->Visible() && d->InfosSynop->Visible() && d->Img3[0]->Visible());
    }

    // Stored values the dialog does not offer read as the key's default,
    // which the handler then writes; offered values come back as stored.
    void storedValues_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("before"); // key=value
        QTest::addColumn<QStringList>("after");  // key=value, <absent> for none
        QTest::newRow("Options3 = 7") << 1 << QStringList{"Options3=7"} << QStringList{"Options3=0"};
        QTest::newRow("Options4 = x") << 1 << QStringList{"Options4=x"} << QStringList{"Options4=0"};
        QTest::newRow("Options1 = 2, Options2 = -1")
            << 3 << QStringList{"Options1=2", "Options2=-1"} << QStringList{"Options1=0", "Options2=0"};
        QTest::newRow("Infos 0 = 1") << 1 << QStringList{"Infos 0=1"} << QStringList{"Infos 0=-1"};
        QTest::newRow("Infos 1 = oui") << 1 << QStringList{"Infos 1=oui"} << QStringList{"Infos 1=-1"};
        QTest::newRow("Infos 2 = 3") << 1 << QStringList{"Infos 2=3"} << QStringList{"Infos 2=0"};
        QTest::newRow("1PhotoG = 5: not checked, not written")
            << 1 << QStringList{"1PhotoG=5"} << QStringList{"1PhotoG=5"};
        QTest::newRow("Options3_Haut = 9 with three photos")
            << 1 << QStringList{"Options3=2", "Options3_Haut=9"} << QStringList{"Options3=2", "Options3_Haut=0"};
        QTest::newRow("offered values kept")
            << 3 << QStringList{"Options1=1", "Options2=1", "Options3=3", "Options4=2", "Infos 0=0", "Infos 1=0", "Infos 2=-1", "1PhotoG=-1"}
            << QStringList{"Options1=1", "Options2=1", "Options3=3", "Options4=2", "Infos 0=0", "Infos 1=0", "Infos 2=-1", "1PhotoG=-1"};
        QTest::newRow("CD box keeps its single-photo value")
            << 2 << QStringList{"Infos 2=-1"} << QStringList{"Infos 2=-1"};
        QTest::newRow("blanks around a number") << 1 << QStringList{"Options3= 3 "} << QStringList{"Options3=3"};
    }
    void storedValues()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        for (const QString &kv : before)
            store(kind, kv.section('=', 0, 0), kv.section('=', 1));
        Dialog d(kind);
        QVERIFY(d.d);
        for (const QString &kv : after)
            QCOMPARE(stored(kind, kv.section('=', 0, 0)), kv.section('=', 1));
        // The controls show what is stored now.
        QCOMPARE(d->Opt->Value(), stored(kind, "1PhotoG") == QLatin1String("-1"));
        QCOMPARE(d->Infos[0]->Value(), stored(kind, "Infos 0") == QLatin1String("-1"));
        QVERIFY(d->Options3[size_t(stored(kind, "Options3").toInt())]->Value());
        QVERIFY(d->Options4[size_t(stored(kind, "Options4").toInt())]->Value());
    }

    // Only the box kinds have a layout.
    void otherKinds_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("disc label") << 4;
        QTest::newRow("booklet") << 5;
    }
    void otherKinds()
    {
        QFETCH(int, kind);
        DefinirJaquetteCourante(kind);
        QVERIFY(!FrmDispo::Charger());
        FrmDispo::AfficherModal(); // returns at once
        QVERIFY(m_shell->calls.isEmpty());
    }

    void close_data()
    {
        QTest::addColumn<bool>("viaOK");
        QTest::newRow("OK") << true;
        QTest::newRow("close button") << false;
    }
    void close()
    {
        QFETCH(bool, viaOK);
        QStringList log;
        LoggingShell shell(&log);
        RecordingPage page(JaquetteSlim, &log);
        RecordingPage autre(JaquetteDvd, &log);
        NbPistes = 7;
        std::vector<int> alphas;
        Dialog d(JaquetteSlim);
        modLayeredWindows::setTranslucencyObserver([&](QWidget *w, bool on, int alpha) {
            if (w == d.d && on)
                alphas.push_back(alpha);
        });
        d->move(321, 123);
        if (viaOK)
            d->OK->Click();
        else
            d->picClose->Click();
        QCOMPARE(alphas, std::vector<int>({225, 200, 175, 150, 125, 100, 75, 50, 25, 0}));
        QCOMPARE(log, (QStringList{"AfficherFormat", "ReafficherPistes:7", "showMain"}));
        QCOMPARE(stored(JaquetteSlim, "Left"), QString::number(platform::twips::fromPixels(321)));
        QCOMPARE(stored(JaquetteSlim, "Top"), QString::number(platform::twips::fromPixels(123)));
        QVERIFY(d->enFermeture());
        QVERIFY(!d->isVisible());
        // A second click after the close does nothing more.
        d->OK->Click();
        QCOMPARE(alphas.size(), size_t(10));
        QCOMPARE(log.size(), 3);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!d.d);
    }

    // No page of the kind yet: nothing is refreshed, the rest happens.
    void closeWithoutPage()
    {
        QStringList log;
        LoggingShell shell(&log);
        Dialog d(JaquetteDvd);
        d->OK_Click();
        QCOMPARE(log, QStringList{"showMain"});
        QVERIFY(stored(JaquetteDvd, "Left") != kAbsent);
    }

    // A close by the window system writes only the position; Escape is no close.
    void systemCloseAndEscape()
    {
        QStringList log;
        LoggingShell shell(&log);
        RecordingPage page(JaquetteCD, &log);
        std::vector<int> alphas;
        Dialog d(JaquetteCD);
        modLayeredWindows::setTranslucencyObserver([&](QWidget *, bool, int alpha) { alphas.push_back(alpha); });
        d->show();
        QTest::keyClick(d.d, Qt::Key_Escape);
        QVERIFY(d->isVisible());
        QVERIFY(!d->enFermeture());
        QCOMPARE(stored(JaquetteCD, "Left"), kAbsent);

        d->move(40, 50);
        QVERIFY(d->close());
        QVERIFY(alphas.empty());
        QVERIFY(log.isEmpty());
        QCOMPARE(stored(JaquetteCD, "Left"), QString::number(platform::twips::fromPixels(40)));
        QCOMPARE(stored(JaquetteCD, "Top"), QString::number(platform::twips::fromPixels(50)));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!d.d);
    }

    // The choices of the user's first session, on the real CD page.
    void cdPageFollows()
    {
        FicheAlbum[0] = QStringLiteral("Les Nuits Bleues");
        FicheAlbum[4] = QStringLiteral("Ouverture@@La rue@@Sous la pluie@@Final");
        FicheAlbum[5] = QStringLiteral("3:10@@4:02@@2:58@@5:40");
        NbPistes = 3;
        auto cd = std::make_unique<Uc_JaqCD>();
        cd->resize(877, 643);
        cd->show();
        cd->ChargerInfos();

        {
            Dialog d(JaquetteCD);
            d->show();
            QTest::mouseClick(d->Infos[0], Qt::LeftButton);
            QTest::mouseClick(d->Options1[1], Qt::LeftButton);
            QTest::mouseClick(d->Options3[2], Qt::LeftButton);
            QTest::mouseClick(d->Options[1], Qt::LeftButton);
            QCOMPARE(stored(JaquetteCD, "Infos 0"), QStringLiteral("0"));
            QCOMPARE(stored(JaquetteCD, "Options1"), QStringLiteral("1"));
            QCOMPARE(stored(JaquetteCD, "Options3"), QStringLiteral("2"));
            QCOMPARE(stored(JaquetteCD, "Options3_Haut"), QStringLiteral("1"));
            QTest::mouseClick(d->OK, Qt::LeftButton);
            QVERIFY(d->enFermeture());
        }
        testsupport::saveOutputImage(testsupport::grabWidget(cd.get()), QStringLiteral("page-cd-after-layout.png"));

        // What the page's own layout gives for these keys.
        cd->hide();
        auto fresh = std::make_unique<Uc_JaqCD>();
        fresh->resize(877, 643);
        fresh->show();
        fresh->ChargerInfos();
        fresh->AfficherFormat();
        fresh->ReafficherPistes(NbPistes);
        // A hidden frame keeps whatever place it had: only shown ones are compared.
        const auto same = [](const TwipsControl *a, const TwipsControl *b) {
            const auto texte = [](const TwipsControl *c) {
                if (!c->Visible())
                    return QStringLiteral("hidden");
                return QStringLiteral("%1 %2,%3 %4x%5")
                    .arg(c->Visible())
                    .arg(c->Left())
                    .arg(c->Top())
                    .arg(c->Width())
                    .arg(c->Height());
            };
            if (texte(a) != texte(b))
                qWarning("%s != %s", qPrintable(texte(a)), qPrintable(texte(b)));
            return texte(a) == texte(b);
        };
        for (int i = 0; i < 2; ++i) {
            QVERIFY(same(cd->Img1[size_t(i)], fresh->Img1[size_t(i)]));
            QVERIFY(same(cd->Img2[size_t(i)], fresh->Img2[size_t(i)]));
        }
        for (int i = 0; i < 4; ++i)
            QVERIFY(same(cd->CadrePhoto1D[size_t(i)], fresh->CadrePhoto1D[size_t(i)]));
        QVERIFY(same(cd->Info1, fresh->Info1));
        QVERIFY(same(cd->Info2, fresh->Info2));
        // Two photos above the track list, three on the right.
        QVERIFY(cd->Img1[0]->Visible() && cd->Img1[1]->Visible());
        int right = 0;
        for (SSRibbon *f : cd->CadrePhoto1D)
            right += f->Visible() ? 1 : 0;
        QCOMPARE(right, 3);

        // Reopened: the same choices.
        Dialog again(JaquetteCD);
        QVERIFY(!again->Infos[0]->Value());
        QVERIFY(again->Options1[1]->Value());
        QVERIFY(again->Options3[2]->Value());
        QVERIFY(again->Options[1]->Value());
        QVERIFY(again->Frame3->Visible());
    }

private:
    std::unique_ptr<testsupport::TestEnvironment> m_env;
    std::unique_ptr<testsupport::RecordingShell> m_shell;
};

AMBRELO_TEST_CLASS(tst_FrmDispo)
#include "tst_FrmDispo.moc"
