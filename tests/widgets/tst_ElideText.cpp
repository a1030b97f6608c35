// The one rule by which the pages and the print cut a text too long for its
// cell: its first letters that fit and "…" right after the last of them.
#include "TestSupport.h"

#include "widgets/ElideText.h"

#include <QtTest>

class tst_ElideText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { m_env = std::make_unique<testsupport::TestEnvironment>(); }
    void cleanup() { m_env.reset(); }

    // Each cell is as wide as `room` in the row's font (plus a fraction of a
    // pixel); Qt's own cut at that width is `qt`, so that each row shows
    // what the rule does to it.
    void cut_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("room");
        QTest::addColumn<QString>("qt");
        QTest::addColumn<QString>("cut");
        const QString t = QStringLiteral("Une chanson qui déborde largement la cellule");
        QTest::newRow("fits") << t << t << t << t;
        QTest::newRow("cut in a word") << t << "Une chanson qui débo…"
                                       << "Une chanson qui débo…" << "Une chanson qui débo…";
        QTest::newRow("cut after a word") << t << "Une chanson qui déborde largement …"
                                          << "Une chanson qui déborde largement …"
                                          << "Une chanson qui déborde largement…";
        QTest::newRow("cut after two blanks") << "Une chanson qui déborde largement  la cellule"
                                              << "Une chanson qui déborde largement  …"
                                              << "Une chanson qui déborde largement  …"
                                              << "Une chanson qui déborde largement…";
        QTest::newRow("cut after a non-breaking blank") << QStringLiteral("Une chanson qui déborde\u00A0largement")
                                                        << QStringLiteral("Une chanson qui déborde\u00A0…")
                                                        << QStringLiteral("Une chanson qui déborde\u00A0…")
                                                        << "Une chanson qui déborde…";
        QTest::newRow("cut right before a blank") << t << "Une chanson qui déborde…"
                                                  << "Une chanson qui déborde…" << "Une chanson qui déborde…";
        QTest::newRow("blanks kept where the text fits") << "Une chanson  " << "Une chanson  "
                                                         << "Une chanson  " << "Une chanson  ";
        QTest::newRow("only blanks fit") << "   Une chanson" << "   …" << "   …" << "…";
    }
    void cut()
    {
        QFETCH(QString, text);
        QFETCH(QString, room);
        QFETCH(QString, qt);
        QFETCH(QString, cut);
        // The page's font at screen size and the print's at twips size: the
        // same rule for both.
        QFont ecran(QStringLiteral("DejaVu Sans"));
        ecran.setPixelSize(12);
        QFont papier = ecran;
        papier.setPixelSize(180);
        papier.setHintingPreference(QFont::PreferNoHinting);
        for (const QFont &police : {ecran, papier}) {
            const QFontMetricsF fm(police);
            const double largeur = fm.horizontalAdvance(room) + 0.25;
            QCOMPARE(fm.elidedText(text, Qt::ElideRight, largeur), qt);
            const QString coupe = elideText(text, fm, largeur);
            QCOMPARE(coupe, cut);
            QVERIFY(fm.horizontalAdvance(coupe) <= largeur);
        }
    }

private:
    std::unique_ptr<testsupport::TestEnvironment> m_env;
};

AMBRELO_TEST_CLASS(tst_ElideText)
#include "tst_ElideText.moc"
