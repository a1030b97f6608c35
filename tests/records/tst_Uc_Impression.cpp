// The print-margin page: the layout applied at the page's size, the stored
// offsets marked and rewritten, the clicks, and the reader printing uses.
#include "TestSupport.h"

#include "../app/MainWindowFixture.h"

#include "app/FrmMain.h"
#include "core/Traduction.h"
#include "widgets/TwipsShapes.h"
#include "platform/Settings.h"
#include "model/MargesImpression.h"
#include "records/Uc_Impression.h"

#include <QTest>

#include <memory>

namespace {

const QString kAbsentMarges = QStringLiteral("<absent>");

QString stored(const QString &key) { return platform::GetSetting(QStringLiteral("PrintMarge"), key, kAbsentMarges); }
void store(const QString &key, const QString &value)
{
    platform::SaveSetting(QStringLiteral("PrintMarge"), key, value);
}

bool proche(double a, double b) { return std::abs(a - b) < 0.01; }

// The captions of the marked labels, "MHorP 3" style, in array order.
QStringList marked(const Uc_Impression &page)
{
    QStringList out;
    const auto add = [&out](const std::array<EtiquetteMarge *, 8> &labels, const char *name) {
        for (EtiquetteMarge *e : labels)
            if (e->Marque())
                out << QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(e->Index());
    };
    add(page.MHorN, "MHorN");
    add(page.MHorP, "MHorP");
    add(page.MVertN, "MVertN");
    add(page.MVertP, "MVertP");
    return out;
}

// A page placed at the size the main window gives its tool pages; it lays
// out at once, shown or not.
std::unique_ptr<Uc_Impression> newMarginsPage(int width = 801)
{
    auto page = std::make_unique<Uc_Impression>();
    placerEtDisposer(page.get(), QRect(0, 0, width, 680));
    return page;
}

} // namespace

class tst_Uc_Impression : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<testsupport::TestEnvironment>();
        ChargerTextesFrancais();
    }
    void cleanup() { m_env.reset(); }

    // No stored offsets: "+0" on both axes, both written, the sheet at the
    // inner edges of the left and top bars, the bars as the layout gives them.
    void firstLayout()
    {
        auto page = newMarginsPage();
        const double w = page->FondCentre->Width(), h = page->FondCentre->Height();
        QCOMPARE(w, 12015.0);
        marges::DispositionMarges d;
        QVERIFY(marges::CalculerDispositionMarges(w, h, 600, d));
        QCOMPARE(page->P[2]->Top(), 850.0);
        QCOMPARE(page->P[2]->Width(), 11515.0);
        QCOMPARE(page->P[2]->Height(), h - 1100);
        QVERIFY(proche(page->ST[2]->Width(), 6100));
        QVERIFY(proche(page->ST[3]->Height(), d.barreHaut.height()));
        QVERIFY(proche(page->SG[2]->Left(), d.barreDroite.x()));
        QVERIFY(proche(page->ST[2]->Top(), d.barreBas.y()));
        QVERIFY(proche(page->SG[3]->Height(), d.barreGauche.height()));
        QVERIFY(proche(page->Feuille2->Width(), d.largeurFeuille));
        QVERIFY(proche(page->Feuille2->Height(), d.hauteurFeuille));
        QVERIFY(proche(page->Feuille2->Left(), page->SG[3]->Left() + page->SG[3]->Width()));
        QVERIFY(proche(page->Feuille2->Top(), page->ST[3]->Top() + page->ST[3]->Height()));
        QCOMPARE(marked(*page), (QStringList{"MHorP 0", "MVertP 0"}));
        // Laying the page out writes nothing.
        QCOMPARE(stored("MargeLeft"), QStringLiteral("<absent>"));
        QCOMPARE(stored("MargeTop"), QStringLiteral("<absent>"));
        QCOMPARE(page->L[0], QStringLiteral("+0"));
        QCOMPARE(page->L[1], QStringLiteral("+0"));

        page->show();
        QCOMPARE(page->Titre->Caption(), QStringLiteral("Marges D 'impression") + QString(10, QLatin1Char(' ')));
        QVERIFY(!page->Titre->font().bold());
        QCOMPARE(page->TitreMarges1->Caption(), QStringLiteral("Marges Horizontales"));
        QCOMPARE(page->TitreMarges2->Caption(), QStringLiteral("Marges Verticales"));
        QVERIFY(page->Label13->Caption().contains(QStringLiteral("décale  l'impression")));
        QCOMPARE(page->Image1[0]->Left(), 12100 - page->Image1[0]->Width() - 400);
        testsupport::saveOutputImage(testsupport::grabWidget(page.get()), QStringLiteral("margins-page.png"));
    }

    // Labels: 255 twips square, white on dark blue, in rows from "0" on the
    // right to "7" on the left, the negative row above the positive one.
    void labelRows()
    {
        auto page = newMarginsPage();
        struct Row {
            const std::array<EtiquetteMarge *, 8> &labels;
            QChar sign;
            double top, left0;
        };
        const Row rows[] = {{page->MHorN, '-', 7560, 2040},
                            {page->MHorP, '+', 7800, 2040},
                            {page->MVertN, '-', 840, 4800},
                            {page->MVertP, '+', 1080, 4800}};
        for (const Row &r : rows)
            for (int k = 0; k < 8; ++k) {
                const EtiquetteMarge *e = r.labels[size_t(k)];
                QCOMPARE(e->Caption(), r.sign + QString::number(k));
                QCOMPARE(e->Top(), r.top);
                QCOMPARE(e->Left(), r.left0 - 240 * k);
                QCOMPARE(e->Width(), 255.0);
                QCOMPARE(e->Height(), 255.0);
                QCOMPARE(e->BackColor(), QColor(0, 0, 192));
                QCOMPARE(e->ForeColor(), QColor(Qt::white));
            }
    }

    // Narrower than 1000 twips: nothing moves, nothing is marked or written.
    void narrowPage()
    {
        auto page = newMarginsPage(66);
        QCOMPARE(page->Feuille2->Left(), 5520.0);
        QCOMPARE(page->Feuille2->Width(), 4425.0);
        QCOMPARE(page->ST[2]->Top(), 6240.0);
        QCOMPARE(page->P[2]->Top(), 850.0);
        QVERIFY(marked(*page).isEmpty());
        QCOMPARE(stored("MargeLeft"), kAbsentMarges);
        QCOMPARE(stored("MargeTop"), kAbsentMarges);
    }

    // Stored values through the layout, and through the reader printing uses.
    void storedValues_data()
    {
        QTest::addColumn<QString>("value"); // null: missing
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("millimetres");
        QTest::addColumn<QString>("canonical"); // the label chosen again
        QTest::newRow("missing") << QString() << "P 0" << 0 << "+0";
        QTest::newRow("5") << "5" << "P 5" << 5 << "+5";
        QTest::newRow("-3") << "-3" << "N 3" << -3 << "-3";
        QTest::newRow("-0") << "-0" << "P 0" << 0 << "+0";
        QTest::newRow("+7") << "+7" << "P 7" << 7 << "+7";
        QTest::newRow("12 (beyond the range)") << "12" << "P 7" << 7 << "+7";
        QTest::newRow("-9 (beyond the range)") << "-9" << "N 7" << -7 << "-7";
        QTest::newRow("abc (no number)") << "abc" << "P 0" << 0 << "+0";
        QTest::newRow("blanks around") << " 2 " << "P 2" << 2 << "+2";
        QTest::newRow("2.6 (nearest)") << "2.6" << "P 3" << 3 << "+3";
    }
    void storedValues()
    {
        QFETCH(QString, value);
        QFETCH(QString, label);
        QFETCH(int, millimetres);
        QFETCH(QString, canonical);
        if (!value.isNull()) {
            store(QStringLiteral("MargeLeft"), value);
            store(QStringLiteral("MargeTop"), value);
        }
        // Printing reads the same offsets before the page was ever laid out.
        const MargesImpression avant = LireMargesImpression();
        QCOMPARE(avant.gauche, millimetres);
        QCOMPARE(avant.haut, millimetres);

        auto page = newMarginsPage();
        const marges::DispositionMarges &d = page->disposition();
        QCOMPARE(marked(*page), (QStringList{"MHor" + label, "MVert" + label}));
        QVERIFY(proche(page->Feuille2->Left(), marges::GaucheFeuille(d, millimetres)));
        QVERIFY(proche(page->Feuille2->Top(), marges::HautFeuille(d, millimetres)));
        QCOMPARE(page->L[0], canonical);
        QCOMPARE(page->L[1], canonical);
        // The page shows the stored offsets and leaves them as they are.
        const QString kept = value.isNull() ? QStringLiteral("<absent>") : value;
        QCOMPARE(stored("MargeLeft"), kept);
        QCOMPARE(stored("MargeTop"), kept);

        const MargesImpression apres = LireMargesImpression();
        QCOMPARE(apres.gauche, millimetres);
        QCOMPARE(apres.haut, millimetres);
    }

    void clicks()
    {
        auto page = newMarginsPage();
        const double bord = page->SG[3]->Left() + page->SG[3]->Width();
        const double pas = page->disposition().pasHorizontal;
        QCOMPARE(pas, 39.0);

        QTest::mouseClick(page->MHorP[7], Qt::LeftButton);
        QCOMPARE(stored("MargeLeft"), QStringLiteral("+7"));
        QCOMPARE(marked(*page), (QStringList{"MHorP 7", "MVertP 0"}));
        QVERIFY(proche(page->Feuille2->Left(), bord + 7 * pas));

        page->MHorN_Click(2);
        QCOMPARE(stored("MargeLeft"), QStringLiteral("-2"));
        QCOMPARE(page->L[0], QStringLiteral("-2"));
        QCOMPARE(marked(*page), (QStringList{"MHorN 2", "MVertP 0"}));
        QVERIFY(proche(page->Feuille2->Left(), bord - 2 * pas));

        // "-0" is kept as written; the sheet stands where "+0" puts it.
        page->MHorN_Click(0);
        QCOMPARE(stored("MargeLeft"), QStringLiteral("-0"));
        QCOMPARE(marked(*page), (QStringList{"MHorN 0", "MVertP 0"}));
        QVERIFY(proche(page->Feuille2->Left(), bord));

        // The vertical axis moves the top edge only.
        const double haut = page->ST[3]->Top() + page->ST[3]->Height();
        page->MVertP_Click(4);
        QCOMPARE(stored("MargeTop"), QStringLiteral("+4"));
        QVERIFY(proche(page->Feuille2->Top(), haut + 4 * page->disposition().pasVertical));
        QVERIFY(proche(page->Feuille2->Left(), bord));
        QCOMPARE(stored("MargeLeft"), QStringLiteral("-0"));
    }

    // A setting changed behind the page's back: the next layout leaves only
    // the stored label of each axis marked.
    void relayoutAfterOutsideChange()
    {
        auto page = newMarginsPage();
        page->MHorP_Click(3);
        store(QStringLiteral("MargeLeft"), QStringLiteral("-5"));
        placerEtDisposer(page.get(), QRect(0, 0, 802, 680));
        QCOMPARE(marked(*page), (QStringList{"MHorN 5", "MVertP 0"}));
    }

    // The main window's page: "+3" and "-2" chosen, then kept across a restart.
    void mainWindowRoundTrip()
    {
        MainWindowFixture fixture;
        FrmMain &w = fixture.window();
        w.show();
        w.PanelGauche_SubItemClick(3, 2);
        auto *page = qobject_cast<Uc_Impression *>(w.Uc_Impression());
        QVERIFY(page);
        QVERIFY(page->isVisible());
        QCOMPARE(marked(*page), (QStringList{"MHorP 0", "MVertP 0"}));
        page->MHorP_Click(3);
        page->MVertN_Click(2);
        QCOMPARE(marked(*page), (QStringList{"MHorP 3", "MVertN 2"}));
        testsupport::saveOutputImage(testsupport::grabWidget(page), QStringLiteral("margins-page-plus3-minus2.png"));

        fixture.restart();
        FrmMain &w2 = fixture.window();
        w2.show();
        w2.PanelGauche_SubItemClick(3, 2);
        page = qobject_cast<Uc_Impression *>(w2.Uc_Impression());
        QVERIFY(page);
        QCOMPARE(marked(*page), (QStringList{"MHorP 3", "MVertN 2"}));
        QCOMPARE(stored("MargeLeft"), QStringLiteral("+3"));
        QCOMPARE(stored("MargeTop"), QStringLiteral("-2"));
    }

private:
    std::unique_ptr<testsupport::TestEnvironment> m_env;
};

AMBRELO_TEST_CLASS(tst_Uc_Impression)
#include "tst_Uc_Impression.moc"
