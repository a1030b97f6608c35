/*
 * Builds the print-margin page: a panel with two headings, two pictures, a wrapped explanation,
 * four rows of eight number labels and a sheet preview inside four bars. Each label click goes
 * through choisir, which moves the sheet along its axis, stores the caption unless a restore is
 * running, and marks only that label of the axis. UserControl_Resize computes the layout from the
 * page size, then places the panel and bars and sizes the sheet. It then replays the stored
 * offsets as clicks under m_restauration, so their labels are marked and the sheet placed without
 * writing. The last caption of each axis is kept in L.
 */
#include "Uc_Impression.h"

#include "model/MargesImpression.h"

#include "core/Traduction.h"
#include "widgets/Polices.h"
#include "core/Pictures.h"
#include "widgets/TwipsShapes.h"
#include "platform/Settings.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>

namespace {

// Settings section and keys; the value stored is the label's caption, such as "-3" or "+5", not a
// bare number.
const QString kSection = QStringLiteral("PrintMarge");
const QString kCleGauche = QStringLiteral("MargeLeft");
const QString kCleHaut = QStringLiteral("MargeTop");

// Plain and marked label backgrounds; the marked colour replaces BackColor while m_marque is set.
const QColor kFondEtiquette(0, 0, 192);
const QColor kFondEtiquetteMarquee(72, 112, 255);
const QColor kTexteTitres(40, 48, 72);

// Makes a section heading at a fixed left, width and height; only its top differs between the two
// headings.
LabelControl *titreMarges(QWidget *parent, double top)
{
    auto *l = new LabelControl(parent);
    l->setBounds(1080, top, 3975, 300);
    l->setFont(policeVerdana(9, true));
    l->setForeColor(kTexteTitres);
    return l;
}

} // namespace

// ---- Number label -------------------------------------------------------------

EtiquetteMarge::EtiquetteMarge(QWidget *parent) : TwipsControl(parent)
{
    setForeColor(Qt::white);
    setBackColor(kFondEtiquette);
    setAlignment(Qt::AlignCenter);
    setFont(policeVerdana(7, true));
    setCursor(Qt::PointingHandCursor);
}

void EtiquetteMarge::setMarque(bool marque)
{
    // Returns without a repaint when the mark is unchanged, as choisir sets every label of the
    // axis on each click.
    if (m_marque == marque)
        return;
    m_marque = marque;
    update();
}

void EtiquetteMarge::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), m_marque ? kFondEtiquetteMarquee : BackColor());
    if (m_marque) {
        p.setPen(QPen(Qt::white, 1));
        // The half-pixel inset puts the one-pixel frame on pixel centres, so it is drawn fully
        // inside the label.
        p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
    drawCaption(p, rect());
}

void EtiquetteMarge::mouseReleaseEvent(QMouseEvent *event)
{
    TwipsControl::mouseReleaseEvent(event);
    // Only a left-button release still inside the label counts, so pressing and dragging off
    // cancels the click; the signal carries the label's index.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Click(Index());
}

// ---- Wrapped text ---------------------------------------------------------------

TexteMultiligne::TexteMultiligne(QWidget *parent) : TwipsControl(parent)
{
    // Mouse events pass through to the panel beneath, so the text never takes a click.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TexteMultiligne::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setFont(font());
    p.setPen(ForeColor());
    p.drawText(rect(), int(alignment()) | Qt::TextWordWrap, Caption());
}

// ---- Page -------------------------------------------------------------------------

Uc_Impression::Uc_Impression(QWidget *parent) : ToolPage(parent)
{
    setObjectName(QStringLiteral("Uc_Impression"));

    P[2] = new SSPanel(FondCentre);
    P[2]->setIndex(2);
    P[2]->setBounds(marges::kGauchePanneau, 850, 11515, 9095);
    P[2]->setBackColor(QColor(240, 243, 248));
    P[2]->setBevel(SSPanel::Bevel::Inset);

    TitreMarges2 = titreMarges(P[2], 420);
    TitreMarges1 = titreMarges(P[2], 7140);
    // Picture 0 sits beside the vertical heading (top 420), picture 1 beside the horizontal one
    // (top 7140).
    for (int i = 0; i < 2; ++i) {
        ImpImg[size_t(i)] = new ImageControl(P[2]);
        ImpImg[size_t(i)]->setIndex(i);
        ImpImg[size_t(i)]->setStretch(true);
        ImpImg[size_t(i)]->setPicture(
            ImageRessource(i == 0 ? QStringLiteral("decalageVertical") : QStringLiteral("decalageHorizontal")));
    }
    ImpImg[0]->setBounds(480, 285, 480, 480);
    ImpImg[1]->setBounds(480, 7005, 480, 480);

    Shape5[1] = new ShapeControl(P[2]);
    Shape5[1]->setIndex(1);
    Shape5[1]->setBounds(marges::kGaucheBoite, marges::kHautBoite, marges::kLargeurBoite, marges::kHauteurBoite);
    Shape5[1]->setBorderColor(QColor(120, 130, 160));
    Shape5[1]->setFillColor(Qt::white);

    FMargesExpl = new SSPanel(P[2]);
    FMargesExpl->setBounds(480, 3465, 4455, 1905);
    FMargesExpl->setTransparent(true);
    Label13 = new TexteMultiligne(FMargesExpl);
    Label13->setBounds(0, 0, 4455, 1905);
    Label13->setFont(policeVerdana(8.25));
    Label13->setForeColor(kTexteTitres);
    Label13->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    // Builds one row of eight labels: label k shows the sign and k and sits 240 twips left of
    // label k-1, so with gauche0 2040 label 0 is at 2040 and label 7 at 360; at 255 twips wide,
    // neighbours overlap by 15.
    const auto rangee = [this](std::array<EtiquetteMarge *, 8> &labels, const QString &name, QChar signe,
                               double top, double gauche0, void (Uc_Impression::*click)(int)) {
        for (int k = 0; k < 8; ++k) {
            auto *e = new EtiquetteMarge(P[2]);
            e->setObjectName(name);
            e->setIndex(k);
            e->setCaption(signe + QString::number(k));
            e->setBounds(gauche0 - 240 * k, top, 255, 255);
            connect(e, &EtiquetteMarge::Click, this, click);
            labels[size_t(k)] = e;
        }
    };
    // Horizontal rows lie near the bottom (tops 7560 and 7800), vertical rows near the top (840
    // and 1080); each row sends its label index to its own handler.
    rangee(MHorN, QStringLiteral("MHorN"), QLatin1Char('-'), 7560, 2040, &Uc_Impression::MHorN_Click);
    rangee(MHorP, QStringLiteral("MHorP"), QLatin1Char('+'), 7800, 2040, &Uc_Impression::MHorP_Click);
    rangee(MVertN, QStringLiteral("MVertN"), QLatin1Char('-'), 840, 4800, &Uc_Impression::MVertN_Click);
    rangee(MVertP, QStringLiteral("MVertP"), QLatin1Char('+'), 1080, 4800, &Uc_Impression::MVertP_Click);

    // The preview at its design places, the sheet over the bars.
    const auto barre = [this](double l, double t, double w, double h) {
        auto *s = new ShapeControl(P[2]);
        s->setBounds(l, t, w, h);
        s->setBorderColor(QColor(70, 76, 96));
        s->setFillColor(QColor(150, 156, 172));
        return s;
    };
    ST[3] = barre(5400, 165, 4815, 195);
    ST[2] = barre(5400, 6240, 4815, 195);
    SG[3] = barre(5400, 165, 195, 6255);
    SG[2] = barre(10080, 165, 195, 6255);
    // The sheet's width and height come from each layout; its left and top are set only by
    // choisir.
    Feuille2 = new ShapeControl(P[2]);
    Feuille2->setBounds(5520, 360, 4425, 5865);
    Feuille2->setBorderColor(QColor(60, 60, 60));
    Feuille2->setFillColor(Qt::white);

    // The main window sizes the page later, which lays it out.
    TerminerCadre();
}

void Uc_Impression::Traduction()
{
    poserLegende(Texte(58), 10);
    TitreMarges2->setCaption(Texte(59));
    TitreMarges1->setCaption(Texte(60));
    Label13->setCaption(Texte(61));
}

void Uc_Impression::UserControl_Resize()
{
    marges::DispositionMarges d;
    // When no layout can be computed, every control stays where it is and m_disposition keeps the
    // previous layout.
    if (!marges::CalculerDispositionMarges(FondCentre->Width(), FondCentre->Height(), Titre->Height(), d))
        return;
    m_disposition = d;

    // The panel keeps its left; the layout gives its top and size.
    P[2]->setBounds(P[2]->Left(), d.panneau.y(), d.panneau.width(), d.panneau.height());
    ST[3]->setBounds(d.barreHaut);
    ST[2]->setBounds(d.barreBas);
    SG[3]->setBounds(d.barreGauche);
    SG[2]->setBounds(d.barreDroite);
    Feuille2->setWidth(d.largeurFeuille);
    Feuille2->setHeight(d.hauteurFeuille);

    // The stored offsets, read as printing reads them, chosen again: this
    // marks their labels. Only the user's choice writes a setting: the page
    // made and laid out when first shown changes none.
    const std::array<QString, 2> cles{kCleGauche, kCleHaut};
    // Sets m_restauration for this scope only and puts back its previous value on leaving, so the
    // replayed clicks below write no setting.
    const QScopedValueRollback restauration(m_restauration, true);
    for (int axe = 0; axe < 2; ++axe) {
        // A missing key reads as "0"; the raw text put in L is then replaced by choisir with the
        // chosen label's caption.
        const QString texte = platform::GetSetting(kSection, cles[size_t(axe)], QStringLiteral("0"));
        L[size_t(axe)] = texte;
        // The sign picks the row: on the horizontal axis a reading of -3 replays MHorN_Click(3),
        // and 0 replays MHorP_Click(0), caption "+0".
        const int n = LireMarge(texte);
        if (axe == 0)
            n >= 0 ? MHorP_Click(n) : MHorN_Click(-n);
        else
            n >= 0 ? MVertP_Click(n) : MVertN_Click(-n);
    }
}

// Each handler turns the index into signed millimetres and passes the label's own caption; at()
// throws for an index outside 0 to 7.
void Uc_Impression::MHorN_Click(int Index) { choisir(0, -Index, MHorN.at(size_t(Index))->Caption()); }
void Uc_Impression::MHorP_Click(int Index) { choisir(0, Index, MHorP.at(size_t(Index))->Caption()); }
void Uc_Impression::MVertN_Click(int Index) { choisir(1, -Index, MVertN.at(size_t(Index))->Caption()); }
void Uc_Impression::MVertP_Click(int Index) { choisir(1, Index, MVertP.at(size_t(Index))->Caption()); }

void Uc_Impression::choisir(int axe, int millimetres, const QString &caption)
{
    if (axe == 0) {
        // The sheet's left is derived from the inner edge of the left bar (its left plus its
        // width), the right bar's width and the offset; the top below uses the top and bottom bars
        // the same way.
        Feuille2->setLeft(marges::PositionFeuille(SG[3]->Left() + SG[3]->Width(), SG[2]->Width(), millimetres));
        // A click stores its caption, such as "-3"; a replay from the layout stores nothing.
        if (!m_restauration)
            platform::SaveSetting(kSection, kCleGauche, caption);
    } else {
        Feuille2->setTop(marges::PositionFeuille(ST[3]->Top() + ST[3]->Height(), ST[2]->Height(), millimetres));
        if (!m_restauration)
            platform::SaveSetting(kSection, kCleHaut, caption);
    }
    // Only the chosen label of the axis stays marked, whatever the previous
    // caption was (a setting changed behind the page's back included).
    L[size_t(axe)] = caption;
    auto &negatifs = axe == 0 ? MHorN : MVertN;
    auto &positifs = axe == 0 ? MHorP : MVertP;
    // The sign is read from the caption, not from millimetres, so "-0" marks MHorN[0] and "+0"
    // marks MHorP[0] though both give 0 mm.
    const bool negatif = caption.startsWith(QLatin1Char('-'));
    for (int k = 0; k < 8; ++k) {
        // Example: clicking MVertN label 3 runs choisir(1, -3, "-3"); only MVertN[3] is marked,
        // since there k == 3, and no positive label matches.
        negatifs[size_t(k)]->setMarque(negatif && k == -millimetres);
        positifs[size_t(k)]->setMarque(!negatif && k == millimetres);
    }
}
