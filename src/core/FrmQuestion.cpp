#include "FrmQuestion.h"

#include <cmath>

#include "Pictures.h"
#include "Shell.h"
#include "model/MainWindowLayout.h"
#include "ScratchFiles.h"
#include "StylerBouton.h"
#include "TitleBand.h"
#include "Traduction.h"
#include "model/WindowPlacement.h"
#include "widgets/ElideText.h"

#include "platform/DialogSeam.h"
#include "platform/Settings.h"
#include "platform/Twips.h"
#include "widgets/TwipsControls.h"
#include "widgets/vaVavode.h"
#include "widgets/Polices.h"
#include "platform/ProcessState.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QTimer>

#include <algorithm>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

QString ModeQuestion;

// One message asked of the dialog: its text, its kind, and the answer its
// caller reads back in ModeQuestion ("O", or the kind as the caller set it).
// It lives in its caller's frame for as long as the caller waits.
struct DemandeQuestion {
    QString texte;
    QString mode;
    QString reponse;
    // Nothing more to wait for: answered, or asked of the seam.
    bool finie = false;
};

namespace {

FrmQuestion *g_question = nullptr;
QuestionAnswerer g_answerer;
ProgramEnder g_ender;
bool g_programmeTermine = false;

// Messages asked while another was on screen, in the order asked.
std::deque<DemandeQuestion *> g_enAttente;
// The event loops of the callers waiting for an answer, innermost last.
std::vector<QEventLoop *> g_attentes;

// Every waiting caller looks again at its message: one has been answered, or
// the program has ended. A loop that is not the innermost one returns once
// those above it have.
void reveillerAttentes()
{
    for (QEventLoop *boucle : g_attentes)
        boucle->quit();
}

// Runs the events until the message is answered or the program has ended.
void attendreReponse(const DemandeQuestion &demande)
{
    while (!demande.finie && !g_programmeTermine) {
        QEventLoop boucle;
        g_attentes.push_back(&boucle);
        const int code = boucle.exec();
        g_attentes.erase(std::find(g_attentes.begin(), g_attentes.end(), &boucle));
        // The application leaves its event loops: a new one would return at
        // once, and nobody is left to answer.
        if (code < 0)
            break;
    }
}

using platform::TwipsRect;
using platform::twips::edgesToPixels;

QString section() { return QStringLiteral("Question"); }

// Colours of the dialog's panels.
const char *const kCssFond = "background-color: #353535;";
const char *const kCssBande = "background-color: #2a2a2e;";
const char *const kCssMessage = "color: #e6e6e6; background: transparent;";

void styleBoutonDialogue(vaVavode *b)
{
    // Design look of the dialog's answer buttons: the program's dark colours.
    b->setBackColor(kStyleFond);
    b->setFontColor(kStyleTexte);
    b->setFontHighlightColor(kStyleTexteSurvol);
    b->setHighlightColor(kStyleFondSurvol);
    b->setNonThemeStyle(4);
    b->setStyle(5);
    b->setUseCustomColors(true);
}

// The font of Message.
QFont policeMessage() { return policeVerdanaPixels(13, true); }

// A line of the text that is a path: an absolute path given on a line of its
// own (the PDF a print wrote, a photo that could not be read).
bool estChemin(const QString &ligne) { return ligne.startsWith(QLatin1Char('/')); }

// The lines of the shown text, at its line separators.
QStringList lignesDuTexte(const QString &shown) { return shown.split(QChar(QChar::LineSeparator)); }

// A path cut into lines no wider than largeur: it breaks only after a "/",
// where the next folder or name would pass the line's end; a name longer
// than a line alone breaks where the line is full, between two letters.
QStringList couperChemin(const QString &chemin, const QFontMetricsF &fm, qreal largeur)
{
    QStringList morceaux; // each folder with its "/", then the name
    qsizetype debut = 0;
    for (qsizetype i = 0; i < chemin.size(); ++i) {
        if (chemin.at(i) == QLatin1Char('/')) {
            morceaux << chemin.mid(debut, i + 1 - debut);
            debut = i + 1;
        }
    }
    if (debut < chemin.size())
        morceaux << chemin.mid(debut);

    QStringList lignes;
    QString ligne;
    for (QString morceau : morceaux) {
        if (fm.horizontalAdvance(ligne + morceau) <= largeur) {
            ligne += morceau;
            continue;
        }
        if (!ligne.isEmpty())
            lignes << std::exchange(ligne, QString());
        while (fm.horizontalAdvance(morceau) > largeur) {
            // The most whole letters that fit, one at least.
            QTextBoundaryFinder lettres(QTextBoundaryFinder::Grapheme, morceau);
            qsizetype tient = lettres.toNextBoundary();
            for (qsizetype p = lettres.toNextBoundary(); p > 0 && fm.horizontalAdvance(morceau.left(p)) <= largeur;
                 p = lettres.toNextBoundary())
                tient = p;
            lignes << morceau.left(tient);
            morceau.remove(0, tient);
        }
        ligne = morceau;
    }
    if (!ligne.isEmpty() || lignes.isEmpty())
        lignes << ligne;
    return lignes;
}

// Marks that steer the layout inside an address and leave no trace on
// screen: a break is allowed at the one, never at the other.
constexpr QChar kCoupurePermise(0x200B); // zero width space
constexpr QChar kCoupureInterdite(0x2060); // word joiner

// A word of a sentence that is an address or a path ("« https://… »", "« /home/… »").
bool estAdresse(QStringView mot)
{
    return mot.startsWith(QLatin1Char('/')) || mot.contains(QLatin1String("://"));
}

// An address or path inside a sentence, marked so that the layout breaks it
// only after a "/" (after the last of "//"), where the next folder or name
// would pass the line's end, never at its hyphens, dots or question marks: a
// name longer than a line alone still breaks where the line is full.
QString adresseMarquee(QStringView mot)
{
    QString marque;
    marque.reserve(mot.size() * 2);
    for (qsizetype i = 0; i < mot.size(); ++i) {
        marque += mot.at(i);
        if (i + 1 == mot.size())
            break;
        // Never inside a pair of UTF-16 halves of one letter.
        if (mot.at(i).isHighSurrogate() && mot.at(i + 1).isLowSurrogate())
            continue;
        const bool apresBarre = mot.at(i) == QLatin1Char('/') && mot.at(i + 1) != QLatin1Char('/');
        marque += apresBarre ? kCoupurePermise : kCoupureInterdite;
    }
    return marque;
}

// A line of a sentence with each address or path in it marked (adresseMarquee).
QString avecAdressesMarquees(const QString &ligne)
{
    QString resultat;
    qsizetype debut = 0;
    while (debut < ligne.size()) {
        qsizetype fin = debut;
        while (fin < ligne.size() && !ligne.at(fin).isSpace())
            ++fin;
        const QStringView mot = QStringView(ligne).mid(debut, fin - debut);
        if (estAdresse(mot))
            resultat += adresseMarquee(mot);
        else
            resultat += mot;
        // The blanks after the word, as they stand.
        for (debut = fin; debut < ligne.size() && ligne.at(debut).isSpace(); ++debut)
            resultat += ligne.at(debut);
    }
    return resultat;
}

// The shown text with each path on a line of its own cut to the width by
// line separators of its own, so that the layout never breaks it elsewhere,
// each address or path inside a sentence marked to break as a path does, and
// each no-break space held to what precedes it.
QString avecCheminsCoupes(const QString &shown, const QFont &police, int largeur)
{
    QStringList lignes = lignesDuTexte(shown);
    const QFontMetricsF fm(police);
    for (QString &ligne : lignes) {
        if (estChemin(ligne)) {
            ligne = couperChemin(ligne, fm, largeur).join(QChar(QChar::LineSeparator));
        } else {
            ligne = avecAdressesMarquees(ligne);
            // A no-break space alone still lets the layout break before it
            // after a hyphen ("maison- »"): the joiner holds it to what
            // precedes.
            ligne.replace(QChar(QChar::Nbsp), QString(kCoupureInterdite) + QChar(QChar::Nbsp));
        }
    }
    return lignes.join(QChar(QChar::LineSeparator));
}

// Lays the text out at the given width: a path breaks as couperChemin says;
// any other line breaks at word boundaries, and inside a word only when the
// word alone is longer than a line. The layout's text is the text as laid
// out (a path's line separators added).
template <typename F>
qreal poserLignes(const QString &texte, const QFont &police, int largeur, F &&parLigne)
{
    QTextLayout layout(avecCheminsCoupes(texte, police, largeur), police);
    QTextOption option(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    qreal y = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(largeur);
        line.setPosition(QPointF(0, y));
        y += line.height();
        parLigne(layout, line);
    }
    layout.endLayout();
    return y;
}

// Message: its text, wrapped by poserLignes and centred in its box.
class TexteMessage : public QLabel {
public:
    explicit TexteMessage(QWidget *parent) : QLabel(parent) {}

    QString affiche() const { return texteMessageAffiche(text()); }
    int hauteurTexte(int largeur) const
    {
        return int(std::ceil(poserLignes(affiche(), font(), largeur, [](QTextLayout &, QTextLine &) {})));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setPen(palette().color(QPalette::WindowText));
        p.setFont(font());
        const QString texte = affiche();
        const int w = width();
        const qreal h = hauteurTexte(w);
        const qreal haut = std::max<qreal>(0, (height() - h) / 2);
        // Each line is centred on its own by the layout's alignment.
        poserLignes(texte, font(), w, [&](QTextLayout &, QTextLine &line) { line.draw(&p, QPointF(0, haut)); });
    }
};

} // namespace

QString texteMessageAffiche(const QString &texte)
{
    // A text layout does not break at a line feed, only at a line separator.
    QString shown = texte;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    shown.replace(QLatin1Char('\n'), QChar(QChar::LineSeparator));
    // French typography puts a blank inside « » and before the high marks:
    // the layout breaks at a plain blank, so each of those is a no-break
    // space, and a mark never starts or ends a line away from its word.
    constexpr QChar kGuillemetOuvrant(0x00AB); // «
    constexpr QChar kGuillemetFermant(0x00BB); // »
    for (qsizetype i = 1; i < shown.size(); ++i) {
        const QChar c = shown.at(i);
        const QChar avant = shown.at(i - 1);
        if ((c == QLatin1Char('!') || c == QLatin1Char('?') || c == QLatin1Char(':') || c == QLatin1Char(';')
             || c == kGuillemetFermant)
            && avant == QLatin1Char(' '))
            shown[i - 1] = QChar(QChar::Nbsp);
        else if (avant == kGuillemetOuvrant && c == QLatin1Char(' '))
            shown[i] = QChar(QChar::Nbsp);
    }
    return shown;
}

QStringList couperMessage(const QString &texte, const QFont &police, int largeur)
{
    QStringList lignes;
    const QString shown = texteMessageAffiche(texte);
    poserLignes(shown, police, largeur, [&](QTextLayout &layout, QTextLine &line) {
        QString ligne = layout.text().mid(line.textStart(), line.textLength());
        if (ligne.endsWith(QChar(QChar::LineSeparator)))
            ligne.chop(1);
        ligne.remove(kCoupurePermise);
        ligne.remove(kCoupureInterdite);
        lignes << ligne;
    });
    return lignes;
}

QString titreDansMessage(const QString &titre)
{
    const int ligne = edgesToPixels(TwipsRect::fromQRect(disposition::dispositionQuestion().Message)).width();
    return elideText(titre, QFontMetricsF(policeMessage()), 2.0 * ligne);
}

FrmQuestion &FrmQuestion::instance()
{
    // One dialog serves the whole run: unloaded, it is hidden and kept; the
    // next load takes it up as a new one would start (every print job ends
    // with a message, which would otherwise build the dialog each time).
    if (!g_question)
        g_question = new FrmQuestion;
    if (g_question->m_decharge) {
        g_question->m_decharge = false;
        g_question->setEnabled(true);
        g_question->Form_Load();
    }
    return *g_question;
}

bool FrmQuestion::estCharge() { return g_question != nullptr && !g_question->m_decharge; }

FrmQuestion::FrmQuestion()
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FrmQuestion"));
    setModal(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(28, 28, 32));
    setPalette(pal);

    const auto d = disposition::dispositionQuestion();

    Titre = new TitleBand(this);
    Titre->setObjectName(QStringLiteral("Titre"));
    placer(Titre, TwipsRect::fromQRect(d.Titre));

    MonLogo = new QLabel(Titre);
    MonLogo->setObjectName(QStringLiteral("MonLogo"));
    placer(MonLogo, TwipsRect::fromQRect(d.MonLogo));
    MonLogo->setAlignment(Qt::AlignCenter);
    MonLogo->setAttribute(Qt::WA_TransparentForMouseEvents);

    picClose = new vaVavode(Titre, QStringLiteral("picClose"));
    picClose->setObjectName(QStringLiteral("picClose"));
    placer(picClose, TwipsRect::fromQRect(d.picClose));
    picClose->setCaption(QStringLiteral("X"));

    Fond = new QFrame(this);
    Fond->setObjectName(QStringLiteral("Fond"));
    placer(Fond, TwipsRect::fromQRect(d.Fond));
    Fond->setStyleSheet(QString::fromLatin1("QFrame#Fond { %1 }").arg(QLatin1String(kCssFond)));

    SSPanel1 = new QFrame(Fond);
    SSPanel1->setObjectName(QStringLiteral("SSPanel1"));
    placer(SSPanel1, TwipsRect::fromQRect(d.SSPanel1));
    SSPanel1->setStyleSheet(QString::fromLatin1("QFrame#SSPanel1 { %1 }").arg(QLatin1String(kCssBande)));

    Icone = new QLabel(SSPanel1);
    Icone->setObjectName(QStringLiteral("Icone"));
    placer(Icone, TwipsRect::fromQRect(d.Icone));
    Icone->setAlignment(Qt::AlignCenter);

    Message = new TexteMessage(Fond);
    Message->setObjectName(QStringLiteral("Message"));
    placer(Message, TwipsRect::fromQRect(d.Message));
    Message->setAlignment(Qt::AlignCenter);
    Message->setWordWrap(true);
    Message->setStyleSheet(QLatin1String(kCssMessage));
    Message->setFont(policeMessage());

    OK = new vaVavode(this, QStringLiteral("OK"));
    OK->setObjectName(QStringLiteral("OK"));
    placer(OK, TwipsRect::fromQRect(d.OK));
    Non = new vaVavode(this, QStringLiteral("Non"));
    Non->setObjectName(QStringLiteral("Non"));
    placer(Non, TwipsRect::fromQRect(d.Non));
    const QFont bf = policeVerdanaPixels(13, true);
    for (vaVavode *b : {OK, Non}) {
        b->setFont(bf);
        styleBoutonDialogue(b);
    }

    connect(OK, &vaVavode::Click, this, &FrmQuestion::OK_Click);
    connect(Non, &vaVavode::Click, this, &FrmQuestion::Non_Click);
    connect(picClose, &vaVavode::Click, this, &FrmQuestion::picClose_Click);
}

FrmQuestion::~FrmQuestion()
{
    if (g_question == this)
        g_question = nullptr;
}

void FrmQuestion::Form_Load()
{
    StylerBouton(picClose);
    setFixedSize(edgesToPixels(TwipsRect::fromQRect(disposition::dispositionQuestion().fenetre)).size());

    // Icon and title band picture of the main window.
    ReprendreBandeauPrincipal(this, Titre, MonLogo, edgesToPixels(TwipsRect::fromQRect(disposition::kMonLogo)).topLeft());

    setWindowTitle(kProduit);
    Titre->setCaption(QStringLiteral("         ") + kProduit);

    OK->setCaption(Texte(47));
    Non->setCaption(Texte(48));
    OK->Refresh();

    // Always on top of every window (set with the window's flags).
    move(placement::positionFenetre(section(),
                                    QSize(disposition::kLargeurQuestion, disposition::kHauteurQuestion),
                                    disposition::dispositionQuestion().Titre.height()));
    m_positionPropre = pos();
    m_positionAjustee = pos();

    // The fixed captions; PreparerQuestion then settles the first one.
    OK->setCaption(QStringLiteral("Oui"));
    Non->setCaption(QStringLiteral("Non"));
}

void FrmQuestion::setMessage(const QString &texte)
{
    Message->setText(texte);
    ajusterAuMessage();
}

QString FrmQuestion::texteMessage() const { return Message->text(); }

QStringList FrmQuestion::lignesAffichees() const
{
    return couperMessage(Message->text(), Message->font(), Message->width());
}

void FrmQuestion::ajusterAuMessage()
{
    using platform::twips::fromPixels;
    const QScreen *ecran = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect zone = ecran ? ecran->availableGeometry() : QRect(0, 0, 1024, 768);
    // A path shows whole on one line where the screen leaves room for it: the
    // box widens to the widest one (a pixel spare on each side).
    qreal chemin = 0;
    const QFontMetricsF fm(Message->font());
    for (const QString &ligne : lignesDuTexte(texteMessageAffiche(Message->text())))
        if (estChemin(ligne))
            chemin = std::max(chemin, fm.horizontalAdvance(ligne));
    m_largeurMessage = disposition::largeurMessageQuestion(int(fromPixels(int(std::ceil(chemin)) + 2)),
                                                           int(fromPixels(zone.width())));
    const int largeur =
        edgesToPixels(TwipsRect::fromQRect(disposition::dispositionQuestion(disposition::kGaucheOKInformation,
                                                                            disposition::kHauteurMessageQuestion,
                                                                            m_largeurMessage).Message)).width();
    const int texte = static_cast<TexteMessage *>(Message)->hauteurTexte(largeur);
    // A little room under the text so its last line never touches the box's edge.
    m_hauteurMessage = disposition::hauteurMessageQuestion(int(fromPixels(texte + 4)), int(fromPixels(zone.height())));
    // The buttons keep their place for the kind of message PreparerQuestion
    // arranged, under the message.
    const auto d = disposition::dispositionQuestion(
        m_iconeQuestion ? disposition::kGaucheOKQuestion : disposition::kGaucheOKInformation, m_hauteurMessage,
        m_largeurMessage);
    placer(Titre, TwipsRect::fromQRect(d.Titre));
    placer(picClose, TwipsRect::fromQRect(d.picClose));
    placer(Fond, TwipsRect::fromQRect(d.Fond));
    placer(SSPanel1, TwipsRect::fromQRect(d.SSPanel1));
    placer(Message, TwipsRect::fromQRect(d.Message));
    placer(OK, TwipsRect::fromQRect(d.OK));
    placer(Non, TwipsRect::fromQRect(d.Non));
    setFixedSize(edgesToPixels(TwipsRect::fromQRect(d.fenetre)).size());
    // A grown dialog is moved up and left as far as needed to stay on the
    // screen, for its own message only: it starts from the dialog's own
    // place, where it was loaded or where the user has moved it since, and
    // that place is what the next message and the stored position keep.
    if (pos() != m_positionAjustee)
        m_positionPropre = pos();
    QPoint place = m_positionPropre;
    if (place.y() + height() - 1 > zone.bottom())
        place.setY(std::max(zone.top(), zone.bottom() + 1 - height()));
    if (place.x() + width() - 1 > zone.right())
        place.setX(std::max(zone.left(), zone.right() + 1 - width()));
    move(place);
    m_positionAjustee = place;
}

void FrmQuestion::PreparerQuestion()
{
    if (ModeQuestion != QLatin1String("Q") && ModeQuestion != QLatin1String("R")) {
        m_iconeQuestion = false;
        Icone->setPixmap(PixmapRessource(QStringLiteral("information")));
        Non->setVisible(false);
        placer(OK, TwipsRect::fromQRect(disposition::dispositionQuestion(disposition::kGaucheOKInformation,
                                                                         m_hauteurMessage, m_largeurMessage).OK));
        OK->setCaption(QStringLiteral("OK"));
    } else {
        m_iconeQuestion = true;
        Icone->setPixmap(PixmapRessource(QStringLiteral("question")));
        Non->setVisible(true);
        const auto d = disposition::dispositionQuestion(disposition::kGaucheOKQuestion, m_hauteurMessage, m_largeurMessage);
        placer(Non, TwipsRect::fromQRect(d.Non));
        OK->setCaption(QStringLiteral("Oui"));
        placer(OK, TwipsRect::fromQRect(d.OK));
    }
    OK->setVisible(true);
    Icone->repaint();
}

namespace {
// An answer of the shared dialog seam: true, "Oui", "OK" or "O" is the
// positive button, false or "Non" the negative one, "Fermer" the close
// button; anything else closes the dialog as the window system would.
ReponseQuestion reponseDuSeam(const QVariant &answer)
{
    if (answer.typeId() == QMetaType::Bool)
        return answer.toBool() ? ReponseQuestion::Positive : ReponseQuestion::Non;
    const QString text = answer.toString().trimmed();
    if (text.compare(QLatin1String("Oui"), Qt::CaseInsensitive) == 0
        || text.compare(QLatin1String("OK"), Qt::CaseInsensitive) == 0
        || text.compare(QLatin1String("O"), Qt::CaseInsensitive) == 0)
        return ReponseQuestion::Positive;
    if (text.compare(QLatin1String("Non"), Qt::CaseInsensitive) == 0)
        return ReponseQuestion::Non;
    if (text.compare(QLatin1String("Fermer"), Qt::CaseInsensitive) == 0)
        return ReponseQuestion::Fermer;
    return ReponseQuestion::FermetureSysteme;
}
} // namespace

void FrmQuestion::AfficherModal()
{
    DemandeQuestion demande{texteMessage(), ModeQuestion, ModeQuestion};
    if (!messageEnCours()) {
        presenter(demande);
        attendre(demande);
        return;
    }
    // The caller has put its message over the one on screen: that one is
    // put back, and this one waits for its turn.
    if (m_surEcran && m_demande)
        preparer(*m_demande);
    attendreSonTour(demande);
}

bool FrmQuestion::messageEnCours() { return (g_question && g_question->m_surEcran) || !g_enAttente.empty(); }

void FrmQuestion::attendreSonTour(DemandeQuestion &demande)
{
    g_enAttente.push_back(&demande);
    // Shown at once when the dialog is free already.
    QTimer::singleShot(0, QCoreApplication::instance(), &FrmQuestion::afficherSuivante);
    attendre(demande);
}

void FrmQuestion::attendre(DemandeQuestion &demande)
{
    attendreReponse(demande);
    // The message leaves the queue and the dialog (which may be gone by now:
    // only g_question is trusted), and the caller finds its own answer.
    const auto enAttente = std::find(g_enAttente.begin(), g_enAttente.end(), &demande);
    if (enAttente != g_enAttente.end())
        g_enAttente.erase(enAttente);
    if (g_question && g_question->m_demande == &demande) {
        g_question->m_demande = nullptr;
        g_question->m_surEcran = false;
    }
    ModeQuestion = demande.reponse;
}

void FrmQuestion::preparer(const DemandeQuestion &demande)
{
    setMessage(demande.texte);
    ModeQuestion = demande.mode;
    PreparerQuestion();
}

void FrmQuestion::presenter(DemandeQuestion &demande)
{
    m_demande = &demande;
    QPointer<FrmQuestion> self(this);
    std::optional<ReponseQuestion> seam;
    if (g_answerer) {
        seam = g_answerer(*this);
    } else {
        const auto answer = platform::dialogs::answer(
            QStringLiteral("question"),
            {{QStringLiteral("text"), demande.texte}, {QStringLiteral("mode"), demande.mode}});
        if (answer)
            seam = reponseDuSeam(*answer);
    }
    if (!seam) {
        // Modal (set at construction): the caller's wait runs the events.
        m_surEcran = true;
        show();
        return;
    }
    demande.finie = true;
    const ReponseQuestion reponse = *seam;
    if (!self)
        return;
    // A seam that ran the events may have had another message asked and
    // answered meanwhile, in this same dialog: it holds this one again
    // before the answer is given.
    if (m_demande != &demande) {
        if (m_decharge)
            instance();
        preparer(demande);
        m_demande = &demande;
    }
    switch (reponse) {
    case ReponseQuestion::Positive: OK_Click(); break;
    case ReponseQuestion::Non: Non_Click(); break;
    case ReponseQuestion::Fermer: picClose_Click(); break;
    case ReponseQuestion::FermetureSysteme: close(); break;
    }
    // An answer that did nothing (OK with an unknown kind) would leave a
    // person facing the dialog; the seam closes it as the system would.
    if (self && !m_decharge && !g_programmeTermine)
        close();
}

void FrmQuestion::afficherSuivante()
{
    if (g_programmeTermine || g_enAttente.empty() || (g_question && g_question->m_surEcran))
        return;
    DemandeQuestion *demande = g_enAttente.front();
    g_enAttente.pop_front();
    FrmQuestion &q = instance();
    q.preparer(*demande);
    q.presenter(*demande);
}

void FrmQuestion::poser(const QString &texte, const QString &mode)
{
    if (messageEnCours()) {
        // The dialog keeps showing the message on screen meanwhile.
        DemandeQuestion demande{texte, mode, mode};
        attendreSonTour(demande);
        return;
    }
    FrmQuestion &q = instance();
    q.setMessage(texte);
    ModeQuestion = mode;
    q.PreparerQuestion();
    q.AfficherModal();
}

void FrmQuestion::OK_Click()
{
    // The kind of the message the dialog holds: a caller that got its answer
    // meanwhile has left its own in ModeQuestion.
    const QString mode = m_demande ? m_demande->mode : ModeQuestion;
    if (mode == QLatin1String("R") || mode == QLatin1String("I")) {
        ModeQuestion = QStringLiteral("O");
        if (m_demande)
            m_demande->reponse = ModeQuestion;
        decharger();
    } else if (mode == QLatin1String("Q")) {
        SequenceQuitter();
    }
}

void FrmQuestion::Non_Click()
{
    setEnabled(false);
    decharger();
}

void FrmQuestion::picClose_Click() { decharger(); }

void FrmQuestion::closeEvent(QCloseEvent *event)
{
    // Closed by the window system: the answer stays as the caller set it.
    if (!m_decharge && !g_programmeTermine)
        decharger();
    event->accept();
}

void FrmQuestion::reject()
{
    if (!m_decharge && !g_programmeTermine)
        decharger();
}

void FrmQuestion::Form_Unload()
{
    // Where the dialog stands unless a message that needed more room moved
    // it (ajusterAuMessage): a move of that kind is never kept.
    const QPoint position = pos() == m_positionAjustee ? m_positionPropre : pos();
    platform::SaveSetting(section(), QStringLiteral("Left"),
                          placement::texteNombre(double(platform::twips::fromPixels(position.x()))));
    platform::SaveSetting(section(), QStringLiteral("Top"),
                          placement::texteNombre(double(platform::twips::fromPixels(position.y()))));
}

void FrmQuestion::decharger()
{
    if (m_decharge)
        return;
    m_decharge = true;
    Form_Unload();
    done(QDialog::Rejected);
    hide();
    // The message is answered: its caller may go on, and the next one
    // waiting takes the dialog once the events run again (never from inside
    // the close that unloads it, which would hide it again).
    if (DemandeQuestion *demande = std::exchange(m_demande, nullptr))
        demande->finie = true;
    m_surEcran = false;
    reveillerAttentes();
    if (!g_enAttente.empty())
        QTimer::singleShot(0, QCoreApplication::instance(), &FrmQuestion::afficherSuivante);
}

bool PoserQuestion(const QString &texte)
{
    FrmQuestion::poser(texte, QStringLiteral("R"));
    return ModeQuestion == QLatin1String("O");
}

void Informer(const QString &texte)
{
    FrmQuestion::poser(texte, QStringLiteral("I"));
}

void InformerEchecEcriture(const platform::WriteResult &echec)
{
    platform::tellOncePerFile(echec, [](const QString &texte) { Informer(texte); });
}

void SequenceQuitter()
{
    if (g_programmeTermine)
        return;
    auto *main = qobject_cast<QWidget *>(shell().window());
    if (main) {
        main->setEnabled(false);
        main->repaint();
    }
    if (FrmQuestion::estCharge())
        g_question->setEnabled(false);
    shell().savePlacement();

    // From here on nothing stops the end.
    SupprimerFichiersTemporaires();
    g_programmeTermine = true;
    // A message still waiting is not shown; its caller goes on unanswered.
    reveillerAttentes();
    if (g_ender)
        g_ender();
    else
        QCoreApplication::exit(0);
}

void setQuestionAnswerer(QuestionAnswerer answerer) { g_answerer = std::move(answerer); }
void setProgramEnder(ProgramEnder ender) { g_ender = std::move(ender); }
bool programmeTermine() { return g_programmeTermine; }

void oublierFinProgramme()
{
    g_programmeTermine = false;
    if (g_question) {
        FrmQuestion *d = g_question;
        g_question = nullptr;
        d->hide();
        d->deleteLater();
    }
}

// A fresh start has asked nothing, has no dialog loaded, answers through the
// dialog, ends by leaving the event loops and has not ended.
AMBRELO_STATE_RESET([] {
    ModeQuestion.clear();
    g_enAttente.clear();
    g_answerer = {};
    g_ender = {};
    oublierFinProgramme();
});
