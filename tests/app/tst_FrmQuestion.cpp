#include "MainWindowFixture.h"
#include "QuestionOnScreen.h"

#include "model/MainWindowLayout.h"
#include "core/TitleBand.h"
#include "platform/DialogSeam.h"
#include "platform/OuvrirDocument.h"
#include "platform/Settings.h"
#include "platform/Printer.h"
#include "platform/Twips.h"
#include "printing/CadreImpression.h"
#include "printing/NomFichierPdf.h"

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// The question dialog: its modes and buttons, the answer left in
// ModeQuestion, its remembered position, and the quit sequence.
class tst_FrmQuestion : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void modesArrangeTheButtons_data();
    void modesArrangeTheButtons();
    void longMessagesWrap_data();
    void longMessagesWrap();
    void linesCentred_data();
    void linesCentred();
    void endOfPrintMessage_data();
    void endOfPrintMessage();
    void addressNotOpenedMessage_data();
    void addressNotOpenedMessage();
    void frenchMarksKeepTheirWords_data();
    void frenchMarksKeepTheirWords();
    void answers_data();
    void answers();
    void sharedDialogSeamAnswers();
    void positionRemembered();
    void wideMessageMovesOnlyItself();
    void dialogKeptBetweenMessages();
    void messagesAskedTogetherShownInTurn_data();
    void messagesAskedTogetherShownInTurn();
    void quitWithAMessageWaiting_data();
    void quitWithAMessageWaiting();
    void seamRunningEventsAnswersEachMessage();
    void badStoredPosition_data();
    void badStoredPosition();
    void closeRequestAsksToQuit();
    void quitSequenceWritesAndDeletes();
    void quitWhenMaximised();
    void quitNeverLeavesTheProgramFolder();
};

void tst_FrmQuestion::modesArrangeTheButtons_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("okCaption");
    QTest::addColumn<int>("okLeft");
    QTest::addColumn<bool>("nonShown");
    QTest::addColumn<QString>("png");
    QTest::newRow("information") << "I" << "OK" << 2400 << false << "question-information";
    QTest::newRow("yes/no") << "R" << "Oui" << 1200 << true << "question-yesno";
    QTest::newRow("quit") << "Q" << "Oui" << 1200 << true << "question-quit";
}

void tst_FrmQuestion::modesArrangeTheButtons()
{
    QFETCH(QString, mode);
    QFETCH(QString, okCaption);
    QFETCH(int, okLeft);
    QFETCH(bool, nonShown);
    QFETCH(QString, png);
    MainWindowFixture f;
    f.window();
    FrmQuestion &q = FrmQuestion::instance();
    q.setMessage(mode == QLatin1String("Q") ? TexteAvecDonnee(67, QStringLiteral("Ambrelo"))
                 : mode == QLatin1String("R") ? QStringLiteral("Le fichier existe déjà. Voulez-vous le remplacer ?")
                                              : QStringLiteral("L 'impression de : Album est terminée !"));
    ModeQuestion = mode;
    q.PreparerQuestion();
    using platform::twips::toPixels;
    QCOMPARE(q.OK->Caption(), okCaption);
    QCOMPARE(q.OK->x(), toPixels(okLeft));
    QVERIFY(q.OK->isVisibleTo(&q));
    QCOMPARE(q.Non->isVisibleTo(&q), nonShown);
    if (nonShown) {
        QCOMPARE(q.Non->x(), toPixels(3840));
        QCOMPARE(q.Non->Caption(), QStringLiteral("Non"));
    }
    QCOMPARE(q.iconeQuestion(), nonShown);
    QCOMPARE(q.size(), QSize(toPixels(6500), toPixels(3450)));
    QVERIFY(q.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(q.Titre->objectName(), QStringLiteral("Titre"));
    q.show();
    QVERIFY(QTest::qWaitForWindowExposed(&q));
    testsupport::saveOutputImage(testsupport::grabWidget(&q), png);
    f.answers.push_back(ReponseQuestion::Fermer);
    q.AfficherModal();
    QVERIFY(!FrmQuestion::estCharge());
}

// A message too long for the design's box wraps (a word longer than a line is
// broken), the dialog grows to show every line with the buttons under it, and
// a closing " !" never stands alone on a line.
void tst_FrmQuestion::longMessagesWrap_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<bool>("grandit");
    QTest::addColumn<QString>("png");
    // The rows are made of the program's texts, as a start loads them.
    ChargerTextesFrancais();
    QString titre;
    while (titre.size() < 300)
        titre += QStringLiteral("Les quatre saisons de l'orchestre ");
    titre = titre.left(300).trimmed();
    QTest::newRow("300-character title") << TexteAvecDonnee(138, titre) << true << "question-long-title";
    QTest::newRow("one long word") << TexteAvecDonnee(138, QString(300, QLatin1Char('W'))) << true
                                   << "question-long-word";
    QTest::newRow("short") << TexteAvecDonnee(138, QStringLiteral("Album")) << false << QString();
}

void tst_FrmQuestion::longMessagesWrap()
{
    QFETCH(QString, texte);
    QFETCH(bool, grandit);
    QFETCH(QString, png);
    MainWindowFixture f;
    f.window();
    FrmQuestion &q = FrmQuestion::instance();
    q.setMessage(texte);
    ModeQuestion = QStringLiteral("I");
    q.PreparerQuestion();
    QCOMPARE(q.texteMessage(), texte); // the text itself keeps its plain space

    const QStringList lignes = q.lignesAffichees();
    // Nothing lost: the lines hold the whole text.
    QCOMPARE(lignes.join(QString()).replace(QChar(QChar::Nbsp), QLatin1Char(' ')).remove(QLatin1Char(' ')),
             QString(texte).remove(QLatin1Char(' ')));
    // Every line fits the box, and all of them fit its height.
    const QFontMetrics fm(q.Message->font());
    for (const QString &l : lignes)
        QVERIFY2(fm.horizontalAdvance(l.trimmed()) <= q.Message->width(), qPrintable(l));
    QVERIFY(lignes.size() * fm.height() <= q.Message->height());
    // Whatever the title's length, the closing "!" stays with its last word.
    for (int n = 1; n <= 120; ++n) {
        const QString t = TexteAvecDonnee(138, QString(texte).mid(12, n).trimmed());
        const QStringList l = couperMessage(t, q.Message->font(), q.Message->width());
        QVERIFY2(l.last().trimmed() != QLatin1String("!"), qPrintable(t));
    }
    // The buttons stand under the message, inside the window.
    const QRect message(q.Message->mapTo(&q, QPoint(0, 0)), q.Message->size());
    QVERIFY(q.OK->geometry().top() >= message.bottom());
    QVERIFY(q.OK->geometry().bottom() <= q.height());
    QCOMPARE(q.height() > platform::twips::toPixels(3450), grandit);
    if (!png.isEmpty()) {
        q.show();
        QVERIFY(QTest::qWaitForWindowExposed(&q));
        testsupport::saveOutputImage(testsupport::grabWidget(&q), png);
    }
    f.answers.push_back(ReponseQuestion::Positive);
    q.AfficherModal();
    QVERIFY(!FrmQuestion::estCharge());
}

namespace {
// The rows of light text in a picture of the message box, top to bottom:
// for each, the blank columns left and right of its text.
struct MargesLigne {
    int gauche;
    int droite;
};
QVector<MargesLigne> margesDesLignes(const QImage &message)
{
    QVector<MargesLigne> lignes;
    bool dansLigne = false;
    for (int y = 0; y < message.height(); ++y) {
        int premier = -1, dernier = -1;
        for (int x = 0; x < message.width(); ++x) {
            if (qGray(message.pixel(x, y)) > 128) {
                if (premier < 0)
                    premier = x;
                dernier = x;
            }
        }
        if (premier < 0) {
            dansLigne = false;
            continue;
        }
        const MargesLigne m{premier, message.width() - 1 - dernier};
        if (!dansLigne)
            lignes.append(m);
        else
            lignes.last() = {std::min(lignes.last().gauche, m.gauche), std::min(lignes.last().droite, m.droite)};
        dansLigne = true;
    }
    return lignes;
}
} // namespace

// Every line break of the text starts a new line, and every line, whether it
// comes from a line break or from wrapping, stands centred in the message box.
void tst_FrmQuestion::linesCentred_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QStringList>("lignes");
    QTest::addColumn<QString>("png");
    ChargerTextesFrancais();
    QTest::newRow("line breaks") << QStringLiteral("Première ligne\nUne deuxième ligne un peu plus longue\n\nFin")
                                 << QStringList{"Première ligne", "Une deuxième ligne un peu plus longue", "", "Fin"}
                                 << "question-lines-centred";
    QTest::newRow("CR LF") << QStringLiteral("Le ficher Abbey Road exist déjà\r\n\r\nVoulez vous le remplacer ?")
                           << QStringList{"Le ficher Abbey Road exist déjà", "",
                                          QStringLiteral("Voulez vous le remplacer\u00a0?")}
                           << QString();
    QTest::newRow("one wrapped text")
        << TexteAvecDonnee(138, QStringLiteral("Les quatre saisons de l'orchestre de chambre de Lausanne, volume deux"))
        << QStringList() << "question-wrapped-centred";
}

void tst_FrmQuestion::linesCentred()
{
    QFETCH(QString, texte);
    QFETCH(QStringList, lignes);
    QFETCH(QString, png);
    MainWindowFixture f;
    f.window();
    FrmQuestion &q = FrmQuestion::instance();
    q.setMessage(texte);
    ModeQuestion = QStringLiteral("I");
    q.PreparerQuestion();
    const QStringList affichees = q.lignesAffichees();
    if (!lignes.isEmpty())
        QCOMPARE(affichees, lignes);
    QVERIFY(affichees.size() > 1);

    q.show();
    QVERIFY(QTest::qWaitForWindowExposed(&q));
    const QImage dialogue = testsupport::grabWidget(&q);
    if (!png.isEmpty())
        testsupport::saveOutputImage(dialogue, png);
    const qreal ratio = dialogue.devicePixelRatio();
    const QRect message(q.Message->mapTo(&q, QPoint(0, 0)) * ratio, q.Message->size() * ratio);
    const QVector<MargesLigne> marges = margesDesLignes(dialogue.copy(message));
    int nonVides = 0;
    for (const QString &l : affichees)
        nonVides += l.trimmed().isEmpty() ? 0 : 1;
    QCOMPARE(marges.size(), nonVides);
    for (const MargesLigne &m : marges)
        QVERIFY2(std::abs(m.gauche - m.droite) <= 2,
                 qPrintable(QStringLiteral("left %1, right %2").arg(m.gauche).arg(m.droite)));
    f.answers.push_back(ReponseQuestion::Positive);
    q.AfficherModal();
}

// The message that ends a print to a PDF: its path stands on lines of its
// own, whole on one line where the screen leaves room for it (the dialog
// widens), else broken only after a "/" (a name longer than a line alone
// where the line is full); a long album title is cut, so that the sentence
// keeps to a few lines; the dialog stays on the screen and shows every line.
void tst_FrmQuestion::endOfPrintMessage_data()
{
    QTest::addColumn<QString>("titre");
    QTest::addColumn<QString>("dossier"); // the PDF's folder
    QTest::addColumn<bool>("surUneLigne"); // the path on one line
    QTest::addColumn<QString>("png");
    const QString documents = QStringLiteral("/home/utilisateur/Documents/Ambrelo");
    QString longTitre;
    while (longTitre.size() < 300)
        longTitre += QStringLiteral("Les quatre saisons de l'orchestre de chambre ");
    longTitre = longTitre.left(300).trimmed();
    QTest::newRow("short title") << QStringLiteral("Nuits blanches") << documents << true
                                 << "question-print-pdf";
    QTest::newRow("folders wider than the screen")
        << QStringLiteral("Nuits blanches")
        << QStringLiteral("/home/utilisateur/Documents/Archives de la maison familiale/Pochettes et jaquettes "
                          "imprimées pour la discothèque/Année deux mille vingt-quatre/Musique de chambre/Ambrelo")
        << false << "question-print-pdf-deep-folders";
    QTest::newRow("300-character title") << longTitre << documents << false << "question-print-pdf-long-title";
}

void tst_FrmQuestion::endOfPrintMessage()
{
    QFETCH(QString, titre);
    QFETCH(QString, dossier);
    QFETCH(bool, surUneLigne);
    QFETCH(QString, png);
    MainWindowFixture f;
    f.window();
    platform::PrintOutcome fin;
    fin.status = platform::PrintOutcome::Status::Done;
    fin.toFile = true;
    fin.output = dossier + QLatin1Char('/') + NomFichierPdf(titre, QStringLiteral("Boitier CD")) + QStringLiteral(".pdf");
    const QString chemin = fin.output;
    FrmQuestion &q = FrmQuestion::instance();
    q.setMessage(MessageFinImpression(fin, titre));
    ModeQuestion = QStringLiteral("I");
    q.PreparerQuestion();
    const QStringList lignes = q.lignesAffichees();
    const QFontMetrics fm(q.Message->font());
    const QRect ecran = q.screen()->availableGeometry();
    QVERIFY2(surUneLigne || fm.horizontalAdvance(chemin) > ecran.width(), "the path must not fit the screen");

    // The sentence, then the path from the line that begins it.
    qsizetype debutChemin = 0;
    while (debutChemin < lignes.size() && !lignes.at(debutChemin).startsWith(QLatin1Char('/')))
        ++debutChemin;
    QVERIFY2(debutChemin > 0 && debutChemin < lignes.size(), qPrintable(lignes.join(QLatin1Char('|'))));
    QStringList phrase;
    for (const QString &l : lignes.mid(0, debutChemin))
        phrase << l.trimmed().replace(QChar(QChar::Nbsp), QLatin1Char(' '));
    const QStringList lignesChemin = lignes.mid(debutChemin);
    QCOMPARE(lignesChemin.join(QString()), chemin);

    // The title whole, or its first letters and "…"; a few lines at most.
    const QString montre = phrase.join(QLatin1Char(' '))
                               .remove(QStringLiteral("L 'impression de : "))
                               .remove(QStringLiteral(" est terminée !"));
    if (montre != titre) {
        QVERIFY2(montre.endsWith(QChar(0x2026)) && titre.startsWith(montre.chopped(1)), qPrintable(montre));
        QVERIFY(montre.size() < titre.size());
    }
    QVERIFY2(phrase.size() <= 3, qPrintable(phrase.join(QLatin1Char('|'))));

    // The path whole on one line, or broken after its folders' "/" only.
    if (surUneLigne) {
        QCOMPARE(lignesChemin, QStringList{chemin});
    } else {
        QVERIFY(lignesChemin.size() > 1);
        const qsizetype finDossier = dossier.size() + 1;
        qsizetype position = 0;
        for (const QString &l : lignesChemin.mid(0, lignesChemin.size() - 1)) {
            position += l.size();
            // Within the folders a line ends with a "/"; within a name longer
            // than a line, where the next letter would not fit.
            if (position <= finDossier)
                QVERIFY2(l.endsWith(QLatin1Char('/')), qPrintable(l));
            else
                QVERIFY2(fm.horizontalAdvance(l + chemin.at(position)) > q.Message->width(), qPrintable(l));
        }
    }

    // Every line fits the box and the box holds them all; the dialog stays on
    // the screen with its button under the message.
    for (const QString &l : lignes)
        QVERIFY2(fm.horizontalAdvance(l.trimmed()) <= q.Message->width(), qPrintable(l));
    QVERIFY(lignes.size() * fm.height() <= q.Message->height());
    q.show();
    QVERIFY(QTest::qWaitForWindowExposed(&q));
    QVERIFY2(ecran.contains(q.frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                               .arg(q.x()).arg(q.y()).arg(q.width()).arg(q.height())));
    const QRect message(q.Message->mapTo(&q, QPoint(0, 0)), q.Message->size());
    QVERIFY(q.OK->geometry().top() >= message.bottom());
    QVERIFY(q.OK->geometry().bottom() <= q.height());
    QVERIFY(q.picClose->geometry().right() < q.width() && q.picClose->geometry().right() > q.width() - 10);

    // What the screen shows: as many rows of letters as lines, none touching
    // the box's sides.
    const QImage dialogue = testsupport::grabWidget(&q);
    testsupport::saveOutputImage(dialogue, png);
    const qreal ratio = dialogue.devicePixelRatio();
    const QVector<MargesLigne> marges =
        margesDesLignes(dialogue.copy(QRect(message.topLeft() * ratio, message.size() * ratio)));
    QCOMPARE(marges.size(), lignes.size());
    for (const MargesLigne &m : marges)
        QVERIFY2(m.gauche > 0 && m.droite > 0, qPrintable(QStringLiteral("left %1, right %2").arg(m.gauche).arg(m.droite)));
    f.answers.push_back(ReponseQuestion::Positive);
    q.AfficherModal();
}

// The message of an address or a file that could not be opened: the address
// in its sentence breaks only after a "/", where the next folder or name
// would pass the line's end, never at its hyphens, dots or question mark; a
// name longer than a line alone breaks where the line is full. Every line
// shows, none touching the box's sides.
void tst_FrmQuestion::addressNotOpenedMessage_data()
{
    QTest::addColumn<QString>("cible");
    QTest::addColumn<QString>("png");
    QTest::newRow("address with hyphens and a query")
        << QStringLiteral("https://www.exemple-de-pochettes.org/recherche/albums/nuits-blanches-de-l-orchestre?page=2&tri=date")
        << "question-address-not-opened";
    QTest::newRow("a name longer than a line")
        << QStringLiteral("https://pochettes.exemple.org/images/") + QString(90, QLatin1Char('a')) + QStringLiteral(".jpg")
        << "question-address-long-name";
    QTest::newRow("short address") << QStringLiteral("https://exemple.org/pochettes") << QString();
    QTest::newRow("missing file")
        << QStringLiteral("/home/utilisateur/Documents/Pochettes-et-jaquettes/nuits-blanches-de-l-orchestre-de-chambre.jpg")
        << "question-file-not-opened";
}

void tst_FrmQuestion::addressNotOpenedMessage()
{
    QFETCH(QString, cible);
    QFETCH(QString, png);
    MainWindowFixture f;
    f.window();
    // A desktop without a program for the address.
    platform::setDocumentOpener([](const QUrl &) { return false; });
    QString message;
    platform::setDocumentFailureReporter([&message](const QString &m) { message = m; });
    platform::OuvrirDocument(cible);
    QTRY_VERIFY(!message.isEmpty());
    QVERIFY2(message.startsWith(QStringLiteral("Impossible d'ouvrir « %1 »").arg(cible)), qPrintable(message));

    FrmQuestion &q = FrmQuestion::instance();
    q.setMessage(message);
    ModeQuestion = QStringLiteral("I");
    q.PreparerQuestion();
    const QStringList lignes = q.lignesAffichees();
    const QFontMetricsF fm(q.Message->font());
    const qreal largeur = q.Message->width();
    // Nothing lost, nothing added.
    const QString affiche = texteMessageAffiche(message);
    QCOMPARE(lignes.join(QString()), affiche);

    // Each line break inside the address follows a "/" (not one of "//"), or
    // falls inside a name wider than a line alone, where the line is full.
    const qsizetype debut = affiche.indexOf(cible);
    const qsizetype fin = debut + cible.size();
    qsizetype position = 0;
    for (const QString &l : lignes.mid(0, lignes.size() - 1)) {
        position += l.size();
        QVERIFY2(fm.horizontalAdvance(l.trimmed()) <= largeur, qPrintable(l));
        if (position <= debut || position >= fin)
            continue;
        if (affiche.at(position - 1) == QLatin1Char('/') && affiche.at(position) != QLatin1Char('/'))
            continue;
        const qsizetype avant = affiche.lastIndexOf(QLatin1Char('/'), position - 1);
        qsizetype apres = affiche.indexOf(QLatin1Char('/'), position);
        apres = apres < 0 || apres >= fin ? fin : apres + 1;
        const QString nom = affiche.mid(avant + 1, apres - avant - 1);
        QVERIFY2(fm.horizontalAdvance(nom) > largeur, qPrintable(lignes.join(QLatin1Char('|'))));
        QVERIFY2(fm.horizontalAdvance(l + affiche.at(position)) > largeur, qPrintable(l));
    }

    // What the screen shows: as many rows of letters as lines, none touching
    // the box's sides.
    q.show();
    QVERIFY(QTest::qWaitForWindowExposed(&q));
    const QImage dialogue = testsupport::grabWidget(&q);
    if (!png.isEmpty())
        testsupport::saveOutputImage(dialogue, png);
    const qreal ratio = dialogue.devicePixelRatio();
    const QRect boite(q.Message->mapTo(&q, QPoint(0, 0)) * ratio, q.Message->size() * ratio);
    const QVector<MargesLigne> marges = margesDesLignes(dialogue.copy(boite));
    QCOMPARE(marges.size(), lignes.size());
    for (const MargesLigne &m : marges)
        QVERIFY2(m.gauche > 0 && m.droite > 0, qPrintable(QStringLiteral("left %1, right %2").arg(m.gauche).arg(m.droite)));
    f.answers.push_back(ReponseQuestion::Positive);
    q.AfficherModal();
}

// French typography's blanks inside « » and before ":", "!", "?" and ";"
// never break a line: at every width of the box from the design's to more
// than twice it, no line starts with a closing mark or ends with "«", and
// the lines hold the whole text.
void tst_FrmQuestion::frenchMarksKeepTheirWords_data()
{
    QTest::addColumn<QString>("texte");
    QTest::newRow("address not opened")
        << QStringLiteral("Impossible d'ouvrir « https://www.exemple-de-pochettes.org/recherche/albums/nuits-blanches » : "
                          "aucun programme du bureau ne sait ouvrir cette adresse.");
    QTest::newRow("file not opened")
        << QStringLiteral("Impossible d'ouvrir « /home/utilisateur/Documents/Pochettes/nuits-blanches.jpg » : "
                          "ce fichier n'existe pas.");
    QTest::newRow("two quoted names")
        << QStringLiteral("Le modèle de papier « Boîtier CD de la maison » n'a pas de valeur valable pour "
                          "« Largeur Tranche » : rien n'a été imprimé.");
    QTest::newRow("a quoted name ending with a hyphen")
        << QStringLiteral("Le modèle de papier « Livret douze par douze recto-verso- » est introuvable : rien n'a "
                          "été imprimé.");
    QTest::newRow("a quoted question mark")
        << QStringLiteral("La fiche ne peut pas contenir ces lettres : Ω ж\n\n"
                          "Voulez-vous l'enregistrer en les remplaçant par « ? » ?");
    QTest::newRow("a quoted path, then a question")
        << QStringLiteral("Le fichier « /home/utilisateur/Images/Pochettes scannées/pochette du disque.bmp » existe "
                          "déjà. Voulez-vous le remplacer ?");
    QTest::newRow("photos left out of a print")
        << QStringLiteral("Cette photo n'a pas pu être lue pour l'impression ; la jaquette a été imprimée sans elle :\n"
                          "/home/utilisateur/Photos/pochette.jpg");
    ChargerTextesFrancais();
    QTest::newRow("end of a print")
        << TexteAvecDonnee(52, QStringLiteral("Les quatre saisons de l'orchestre de chambre de Lausanne"));
}

void tst_FrmQuestion::frenchMarksKeepTheirWords()
{
    QFETCH(QString, texte);
    MainWindowFixture f;
    f.window();
    FrmQuestion &q = FrmQuestion::instance();
    const QFont police = q.Message->font();
    const int design = q.Message->width();
    const QString affiche = texteMessageAffiche(texte);
    const QString fermants = QStringLiteral("»:!?;");
    for (int largeur = design; largeur <= 2 * design + 50; ++largeur) {
        const QStringList lignes = couperMessage(texte, police, largeur);
        const QString vues = lignes.join(QLatin1Char('|'));
        QVERIFY2(lignes.join(QString()) == QString(affiche).remove(QChar(QChar::LineSeparator)), qPrintable(vues));
        for (const QString &l : lignes) {
            const QString t = l.trimmed();
            if (t.isEmpty())
                continue;
            QVERIFY2(!fermants.contains(t.front()), qPrintable(QStringLiteral("%1 px: %2").arg(largeur).arg(vues)));
            QVERIFY2(t.back() != QChar(0x00AB), qPrintable(QStringLiteral("%1 px: %2").arg(largeur).arg(vues)));
        }
    }
    q.picClose_Click();
}

void tst_FrmQuestion::answers_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("ended");
    const int pos = int(ReponseQuestion::Positive), non = int(ReponseQuestion::Non),
              close = int(ReponseQuestion::Fermer), sys = int(ReponseQuestion::FermetureSysteme);
    QTest::newRow("I OK") << "I" << pos << "O" << false;
    QTest::newRow("I close button") << "I" << close << "I" << false;
    QTest::newRow("I closed by the system") << "I" << sys << "I" << false;
    QTest::newRow("R Oui") << "R" << pos << "O" << false;
    QTest::newRow("R Non") << "R" << non << "R" << false;
    QTest::newRow("R close button") << "R" << close << "R" << false;
    QTest::newRow("R closed by the system") << "R" << sys << "R" << false;
    QTest::newRow("Q Oui") << "Q" << pos << "Q" << true;
    QTest::newRow("Q Non") << "Q" << non << "Q" << false;
    QTest::newRow("Q close button") << "Q" << close << "Q" << false;
    QTest::newRow("Q closed by the system") << "Q" << sys << "Q" << false;
    QTest::newRow("unknown kind, OK does nothing") << "X" << pos << "X" << false;
}

void tst_FrmQuestion::answers()
{
    QFETCH(QString, mode);
    QFETCH(int, answer);
    QFETCH(QString, after);
    QFETCH(bool, ended);
    MainWindowFixture f;
    f.window();
    f.answers.push_back(ReponseQuestion(answer));
    FrmQuestion &q = FrmQuestion::instance();
    q.setMessage(QStringLiteral("?"));
    ModeQuestion = mode;
    q.PreparerQuestion();
    q.AfficherModal();
    QCOMPARE(ModeQuestion, after);
    QCOMPARE(f.ends, ended ? 1 : 0);
    QCOMPARE(programmeTermine(), ended);
    // Every answer but "Oui" to the quit question unloads the dialog and
    // stores its position.
    QCOMPARE(FrmQuestion::estCharge(), ended);
    QCOMPARE(platform::GetSetting(QStringLiteral("Question"), QStringLiteral("Left")).isEmpty(), ended);
}

void tst_FrmQuestion::sharedDialogSeamAnswers()
{
    MainWindowFixture f;
    f.window();
    setQuestionAnswerer({});
    QVariantMap request;
    platform::dialogs::ScopedHandler handler([&](const QString &kind, const QVariantMap &r) -> std::optional<QVariant> {
        if (kind != QLatin1String("question"))
            return std::nullopt;
        request = r;
        return QVariant(QStringLiteral("Oui"));
    });
    QVERIFY(PoserQuestion(QStringLiteral("Remplacer ?")));
    QCOMPARE(request.value(QStringLiteral("text")).toString(), QStringLiteral("Remplacer ?"));
    QCOMPARE(request.value(QStringLiteral("mode")).toString(), QStringLiteral("R"));
    platform::dialogs::ScopedHandler no([](const QString &, const QVariantMap &) -> std::optional<QVariant> {
        return QVariant(QStringLiteral("Non"));
    });
    QVERIFY(!PoserQuestion(QStringLiteral("Remplacer ?")));
    QCOMPARE(ModeQuestion, QStringLiteral("R"));
}

void tst_FrmQuestion::positionRemembered()
{
    MainWindowFixture f;
    f.window();
    FrmQuestion &q = FrmQuestion::instance();
    q.move(75, 90);
    f.answers.push_back(ReponseQuestion::Positive);
    Informer(QStringLiteral("Un"));
    QCOMPARE(platform::GetSetting(QStringLiteral("Question"), QStringLiteral("Left")), QStringLiteral("1125"));
    QCOMPARE(platform::GetSetting(QStringLiteral("Question"), QStringLiteral("Top")), QStringLiteral("1350"));
    // The next message opens where the last one was left.
    QCOMPARE(FrmQuestion::instance().pos(), QPoint(75, 90));
    f.answers.push_back(ReponseQuestion::Non);
    QVERIFY(!PoserQuestion(QStringLiteral("Deux")));
}

namespace {
// How often the person of the on-screen tests looks at the screen.
constexpr int kRegardMs = 1;
} // namespace

// A message that needs more room than the screen leaves at the dialog's place
// (the end of a print to a PDF whose file name holds a 120-letter title)
// moves onto the screen for itself only: the next message and the quit
// question open where messages opened before it, the position stored on
// closing is that one, and so it stays after a new start.
void tst_FrmQuestion::wideMessageMovesOnlyItself()
{
    MainWindowFixture f;
    FrmMain &w = f.window();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    testsupport::QuestionOnScreen personne(kRegardMs, QStringLiteral("question-wide-message"));
    const auto rangee = [] {
        return QStringList{platform::GetSetting(QStringLiteral("Question"), QStringLiteral("Left")),
                           platform::GetSetting(QStringLiteral("Question"), QStringLiteral("Top"))};
    };
    const QString normal = QStringLiteral("L 'impression de : Nuits blanches est terminée !");

    Informer(normal);
    QCOMPARE(personne.seen.size(), size_t(1));
    const QRect habituelle = personne.seen[0].geometry;
    const QStringList rangeeHabituelle = rangee();
    QVERIFY(!rangeeHabituelle.first().isEmpty());

    QString titre;
    while (titre.size() < 120)
        titre += QStringLiteral("Les quatre saisons de l'orchestre de chambre ");
    titre = titre.left(120).trimmed();
    platform::PrintOutcome fin;
    fin.status = platform::PrintOutcome::Status::Done;
    fin.toFile = true;
    fin.output = QStringLiteral("/home/utilisateur/Documents/Ambrelo/") + NomFichierPdf(titre, QStringLiteral("Boitier CD"))
                 + QStringLiteral(".pdf");
    Informer(MessageFinImpression(fin, titre));
    QCOMPARE(personne.seen.size(), size_t(2));
    // The wide message itself moved left to show whole on the screen.
    const QRect large = personne.seen[1].geometry;
    const QRect ecran = w.screen()->availableGeometry();
    QVERIFY2(large.right() > habituelle.right() && large.left() < habituelle.left(),
             qPrintable(QStringLiteral("%1,%2 %3x%4").arg(large.x()).arg(large.y()).arg(large.width()).arg(large.height())));
    QVERIFY(ecran.contains(large));
    QCOMPARE(rangee(), rangeeHabituelle);

    // The next message and the quit question open at the usual place.
    Informer(normal);
    personne.answers.push_back(QStringLiteral("Non"));
    QVERIFY(!w.close());
    QCOMPARE(personne.texts().mid(2), (QStringList{normal, QStringLiteral("Voulez-vous quitter Ambrelo ?")}));
    QCOMPARE(personne.seen[2].geometry, habituelle);
    QCOMPARE(personne.seen[3].geometry, habituelle);
    QCOMPARE(rangee(), rangeeHabituelle);

    // What the screen shows: the quit question over the main window, where
    // it stood before the wide message.
    QImage vue(ecran.size(), QImage::Format_RGB32);
    vue.fill(Qt::black);
    {
        QPainter p(&vue);
        p.drawImage(w.frameGeometry().topLeft() - ecran.topLeft(), testsupport::grabWidget(&w));
        p.drawImage(personne.seen[3].geometry.topLeft() - ecran.topLeft(), personne.seen[3].picture);
    }
    testsupport::saveOutputImage(vue, QStringLiteral("question-quit-after-wide-message"));

    // A new start opens the dialog there too.
    f.restart();
    FrmMain &w2 = f.window();
    w2.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w2));
    Informer(normal);
    QCOMPARE(personne.seen.size(), size_t(5));
    QCOMPARE(personne.seen[4].geometry, habituelle);
    QCOMPARE(rangee(), rangeeHabituelle);
}

// One dialog serves every message: unloaded, it is kept hidden, and the next
// message finds it as a new one would be (enabled again after a "Non", sized
// for its own text, its own buttons).
void tst_FrmQuestion::dialogKeptBetweenMessages()
{
    MainWindowFixture f;
    f.window();
    QString longue;
    while (longue.size() < 300)
        longue += QStringLiteral("Les quatre saisons de l'orchestre ");
    struct Vu {
        FrmQuestion *dialogue = nullptr;
        bool actif = false;
        QString texte;
        QSize taille;
        QString ok;
        bool nonVisible = false;
    };
    Vu vu;
    setQuestionAnswerer([&vu](FrmQuestion &q) {
        vu = Vu {&q, q.isEnabled(), q.texteMessage(), q.size(), q.OK->Caption(), q.Non->isVisibleTo(&q)};
        return ModeQuestion == QLatin1String("R") ? ReponseQuestion::Non : ReponseQuestion::Positive;
    });
    QVERIFY(!PoserQuestion(longue));
    FrmQuestion *premiere = vu.dialogue;
    QVERIFY(premiere && !premiere->isVisible());
    QVERIFY(vu.taille.height() > platform::twips::toPixels(3450));
    QVERIFY(!FrmQuestion::estCharge());

    const QString fin = QStringLiteral("L 'impression de : Album est terminée !");
    Informer(fin);
    QCOMPARE(vu.dialogue, premiere);
    QVERIFY(vu.actif);
    QCOMPARE(vu.texte, fin);
    QCOMPARE(vu.taille, QSize(platform::twips::toPixels(6500), platform::twips::toPixels(3450)));
    QCOMPARE(vu.ok, QStringLiteral("OK"));
    QVERIFY(!vu.nonVisible);
    QVERIFY(!FrmQuestion::estCharge());
}

namespace {
// Asks a message of the kind ("I" or "R") and gives what its caller reads
// back in ModeQuestion.
QString demander(const QString &mode, const QString &texte)
{
    if (mode == QLatin1String("R"))
        PoserQuestion(texte);
    else
        Informer(texte);
    return ModeQuestion;
}
} // namespace

// Two messages asked at once, the second one from the event loop of the
// first one shown (as a timer or the writer's failure reporter asks it), are
// both shown, one after the other in the order asked, each with its own
// buttons; each caller reads its own answer, whatever the other was answered.
void tst_FrmQuestion::messagesAskedTogetherShownInTurn_data()
{
    QTest::addColumn<QString>("premier");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QStringList>("clics"); // in the order shown
    QTest::addColumn<QStringList>("lus");   // by the first caller, by the second
    QTest::addColumn<QString>("image");
    QTest::newRow("two informations") << "I" << "I" << QStringList{"OK", "OK"} << QStringList{"O", "O"}
                                      << "question-in-turn";
    QTest::newRow("question answered no, then an information")
        << "R" << "I" << QStringList{"Non", "OK"} << QStringList{"R", "O"} << QString();
    QTest::newRow("information, then a question answered no")
        << "I" << "R" << QStringList{"OK", "Non"} << QStringList{"O", "R"} << QString();
    QTest::newRow("two questions, yes then closed")
        << "R" << "R" << QStringList{"Oui", "Fermer"} << QStringList{"O", "R"} << QString();
}

void tst_FrmQuestion::messagesAskedTogetherShownInTurn()
{
    QFETCH(QString, premier);
    QFETCH(QString, second);
    QFETCH(QStringList, clics);
    QFETCH(QStringList, lus);
    QFETCH(QString, image);
    MainWindowFixture f;
    f.window();
    testsupport::QuestionOnScreen personne(kRegardMs, image);
    personne.answers.assign(clics.begin(), clics.end());
    const QString texte1 = QStringLiteral("Le premier message");
    const QString texte2 = QStringLiteral("Le second message, demandé pendant que le premier est affiché");
    QStringList lu(2);
    int finis = 0;
    QTimer::singleShot(0, [&] {
        lu[0] = demander(premier, texte1);
        ++finis;
    });
    QTimer::singleShot(0, [&] {
        lu[1] = demander(second, texte2);
        ++finis;
    });
    QTRY_COMPARE(finis, 2);
    QCOMPARE(personne.texts(), (QStringList{texte1, texte2}));
    QCOMPARE(personne.seen[0].nonVisible, premier == QLatin1String("R"));
    QCOMPARE(personne.seen[1].nonVisible, second == QLatin1String("R"));
    QCOMPARE(personne.seen[1].okCaption, second == QLatin1String("R") ? QStringLiteral("Oui") : QStringLiteral("OK"));
    QVERIFY(personne.seen[0].modal && personne.seen[1].modal);
    QCOMPARE(lu, lus);
    QVERIFY(!FrmQuestion::estCharge());
    // The next message is shown as usual.
    personne.answers.push_back(QStringLiteral("Oui"));
    QVERIFY(PoserQuestion(QStringLiteral("Encore ?")));
    QCOMPARE(personne.seen.size(), size_t(3));
}

// A message asked while the quit question is on screen waits behind it:
// after "Non" it is shown and answered; after "Oui" the program ends and it
// is never shown, its caller going on without a positive answer.
void tst_FrmQuestion::quitWithAMessageWaiting_data()
{
    QTest::addColumn<QString>("quitter");
    QTest::addColumn<QStringList>("vus");
    QTest::addColumn<QString>("lu");
    QTest::addColumn<int>("fins");
    QTest::newRow("Non: the message follows")
        << "Non" << QStringList{"Voulez-vous quitter Ambrelo ?", "Remplacer le fichier ?"} << "O" << 0;
    QTest::newRow("Oui: the program ends first") << "Oui" << QStringList{"Voulez-vous quitter Ambrelo ?"} << "R" << 1;
}

void tst_FrmQuestion::quitWithAMessageWaiting()
{
    QFETCH(QString, quitter);
    QFETCH(QStringList, vus);
    QFETCH(QString, lu);
    QFETCH(int, fins);
    MainWindowFixture f;
    FrmMain &w = f.window();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    testsupport::QuestionOnScreen personne(kRegardMs);
    personne.answers = {quitter, QStringLiteral("Oui")};
    QString luParLAutre;
    bool fini = false;
    QTimer::singleShot(0, [&] {
        luParLAutre = demander(QStringLiteral("R"), QStringLiteral("Remplacer le fichier ?"));
        fini = true;
    });
    QVERIFY(!w.close());
    QTRY_VERIFY(fini);
    QCOMPARE(personne.texts(), vus);
    QCOMPARE(luParLAutre, lu);
    QCOMPARE(f.ends, fins);
    QCOMPARE(programmeTermine(), fins == 1);
}

// A test's answerer that runs the events (to show the dialog, as some do)
// meets a message asked meanwhile: it is asked that one too, and each caller
// still reads the answer given to its own message.
void tst_FrmQuestion::seamRunningEventsAnswersEachMessage()
{
    MainWindowFixture f;
    f.window();
    const QString question = QStringLiteral("Remplacer le fichier ?");
    const QString information = QStringLiteral("Le fichier n'a pas pu être enregistré.");
    QStringList vus;
    setQuestionAnswerer([&](FrmQuestion &q) {
        vus << q.texteMessage();
        if (q.texteMessage() != question)
            return ReponseQuestion::Positive;
        QCoreApplication::processEvents();
        return ReponseQuestion::Non;
    });
    QString luInformation;
    QTimer::singleShot(0, [&] { luInformation = demander(QStringLiteral("I"), information); });
    QCOMPARE(demander(QStringLiteral("R"), question), QStringLiteral("R"));
    QCOMPARE(luInformation, QStringLiteral("O"));
    QCOMPARE(vus, (QStringList{question, information}));
    QVERIFY(!FrmQuestion::estCharge());
}

void tst_FrmQuestion::badStoredPosition_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("top");
    QTest::addColumn<bool>("kept");
    QTest::newRow("numbers") << "1500" << "3000" << true;
    QTest::newRow("decimal") << "1500.5" << "3000" << true;
    QTest::newRow("not a number") << "abc" << "3000" << false;
    QTest::newRow("empty top") << "1500" << "" << false;
    QTest::newRow("far off to the right") << "900000" << "3000" << false;
    QTest::newRow("above the screen") << "1500" << "-9000" << false;
    QTest::newRow("infinite") << "inf" << "3000" << false;
}

void tst_FrmQuestion::badStoredPosition()
{
    QFETCH(QString, left);
    QFETCH(QString, top);
    QFETCH(bool, kept);
    MainWindowFixture f;
    f.window();
    platform::SaveSetting(QStringLiteral("Question"), QStringLiteral("Left"), left);
    platform::SaveSetting(QStringLiteral("Question"), QStringLiteral("Top"), top);
    FrmQuestion &q = FrmQuestion::instance();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QPoint centre(screen.left() + platform::twips::toPixels((platform::twips::fromPixels(screen.width()) - 6500) / 2),
                        screen.top() + platform::twips::toPixels((platform::twips::fromPixels(screen.height()) - 3450) / 2));
    QCOMPARE(q.pos(), kept ? QPoint(100, 200) : centre);
    f.answers.push_back(ReponseQuestion::Fermer);
    q.AfficherModal();
}

void tst_FrmQuestion::closeRequestAsksToQuit()
{
    MainWindowFixture f;
    FrmMain &w = f.window();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));

    f.answers.push_back(ReponseQuestion::Non);
    QVERIFY(!w.close());
    QCOMPARE(f.seen.size(), size_t(1));
    QCOMPARE(f.seen[0].message, QStringLiteral("Voulez-vous quitter Ambrelo ?"));
    QCOMPARE(f.seen[0].mode, QStringLiteral("Q"));
    QCOMPARE(f.seen[0].okCaption, QStringLiteral("Oui"));
    QVERIFY(f.seen[0].nonVisible);
    QVERIFY(w.isVisible());
    QCOMPARE(f.ends, 0);

    // The close button of the title band asks the same.
    f.answers.push_back(ReponseQuestion::Fermer);
    w.picClose_Click();
    QCOMPARE(f.seen.size(), size_t(2));
    QVERIFY(w.isVisible());

    f.answers.push_back(ReponseQuestion::Positive);
    QVERIFY(!w.close());
    QCOMPARE(f.ends, 1);
    QVERIFY(!w.isEnabled());
    QVERIFY(!platform::GetSetting(QStringLiteral("Windows"), QStringLiteral("Left")).isEmpty());
    // Once ended, a close goes through.
    QVERIFY(w.close());
}

void tst_FrmQuestion::quitSequenceWritesAndDeletes()
{
    MainWindowFixture f;
    FrmMain &w = f.window();
    w.move(40, 30);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QString home = f.env.programFolder();
    QDir(home).mkpath(QStringLiteral("Temp/sub"));
    const QStringList scratch = {QStringLiteral("temp.txt"), QStringLiteral("temp.bmp"), QStringLiteral("test.txt"),
                                 QStringLiteral("fond.bmp"), QStringLiteral("movies.zip"),
                                 QStringLiteral("Temp/photo1.jpg"), QStringLiteral("Temp/.hidden")};
    const QStringList kept = {QStringLiteral("keep.txt"), QStringLiteral("Temp/sub/inner.jpg"),
                              QStringLiteral("movies/Album.audio"), QStringLiteral("Langues/french.lng")};
    for (const QString &name : scratch + kept) {
        QFile file(home + QLatin1Char('/') + name);
        QDir().mkpath(QFileInfo(file).absolutePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("x");
    }

    f.answers.push_back(ReponseQuestion::Positive);
    w.close();
    QCOMPARE(f.ends, 1);
    for (const QString &name : scratch)
        QVERIFY2(!QFile::exists(home + QLatin1Char('/') + name), qPrintable(name));
    for (const QString &name : kept)
        QVERIFY2(QFile::exists(home + QLatin1Char('/') + name), qPrintable(name));
    QVERIFY(QDir(home + QStringLiteral("/Temp")).exists());

    const auto get = [](const char *section, const char *key) {
        return platform::GetSetting(QLatin1String(section), QLatin1String(key));
    };
    QCOMPARE(get("Screen", "WindowState"), QStringLiteral("0"));
    QCOMPARE(get("Screen", "Left"), QString::number(w.x() * 15));
    QCOMPARE(get("Screen", "Top"), QString::number(w.y() * 15));
    QCOMPARE(get("Screen", "Width"), QStringLiteral("15300"));
    QCOMPARE(get("Screen", "Height"), QStringLiteral("10995"));
    QCOMPARE(get("Windows", "Left"), QString::number(w.x() * 15));
    QCOMPARE(get("Windows", "Top"), QString::number(w.y() * 15));
    // "Oui" to the quit question does not store the dialog's own position.
    QCOMPARE(get("Question", "Left"), QString());

    // The next start opens where the window was left.
    const QPoint before = w.pos();
    f.restart();
    QCOMPARE(f.window().pos(), before);
}

void tst_FrmQuestion::quitWhenMaximised()
{
    MainWindowFixture f;
    FrmMain &w = f.window();
    w.showMaximized();
    QTRY_VERIFY(w.windowState().testFlag(Qt::WindowMaximized));
    f.answers.push_back(ReponseQuestion::Positive);
    w.close();
    QCOMPARE(f.ends, 1);
    QCOMPARE(platform::GetSetting(QStringLiteral("Screen"), QStringLiteral("WindowState")), QStringLiteral("2"));
    QVERIFY(platform::GetSetting(QStringLiteral("Screen"), QStringLiteral("Left")).isEmpty());
    QVERIFY(platform::GetSetting(QStringLiteral("Screen"), QStringLiteral("Width")).isEmpty());
    QVERIFY(!platform::GetSetting(QStringLiteral("Windows"), QStringLiteral("Left")).isEmpty());
    QVERIFY(!platform::GetSetting(QStringLiteral("Windows"), QStringLiteral("Top")).isEmpty());
}

// Links in place of the scratch files, or of the folder Temp, never take the
// deletion outside the program folder.
void tst_FrmQuestion::quitNeverLeavesTheProgramFolder()
{
    MainWindowFixture f;
    f.window();
    QTemporaryDir outside;
    const QString home = f.env.programFolder();
    const QString precious = outside.filePath(QStringLiteral("precious.txt"));
    QFile file(precious);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("keep me");
    file.close();
    QVERIFY(QFile::link(outside.path(), home + QStringLiteral("/Temp")));
    QVERIFY(QFile::link(precious, home + QStringLiteral("/temp.txt")));

    SequenceQuitter();
    QCOMPARE(f.ends, 1);
    QVERIFY(QFile::exists(precious));
    QVERIFY(QFileInfo(home + QStringLiteral("/temp.txt")).isSymLink());
}

AMBRELO_TEST_CLASS(tst_FrmQuestion)
#include "tst_FrmQuestion.moc"
