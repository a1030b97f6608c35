/*
 * Builds the language-file editor page, places its controls at design positions in twips until
 * UserControl_Resize lays them out, and wires both lists' row moves to LstFrench_Click and
 * LstDestination_Click, which keep the two lists on one row and load that row's text into Saisie.
 * Loading and rebuilding run under signal blockers, so they move rows without loading the box.
 * Saisie_Change writes each edit into the row recorded by the last load, and the event filter
 * turns that row red at its first key. Save_Click checks the name, asks before replacing a file,
 * writes through SauverListeTraduction with m_horsListe and only then stores the file name;
 * Email_Click saves first and then attaches the file.
 */
#include "Uc_Traductors.h"

#include "widgets/Polices.h"

#include "FrmPop.h"
#include "ListesTraduction.h"
#include "model/TraductorsLayout.h"
#include "frmEmail.h"

#include "core/FrmQuestion.h"
#include "core/StylerBouton.h"
#include "core/Traduction.h"
#include "core/Pictures.h"
#include "widgets/TwipsControls.h"
#include "platform/ProgramFolder.h"
#include "platform/Settings.h"
#include "platform/Twips.h"
#include "platform/ValueRules.h"
#include "widgets/vaVavode.h"

#include <QDir>
#include <QAction>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace {
const QString kTraduction = QStringLiteral("Traduction");
const QString kLangueTraduite = QStringLiteral("LangueTraduite");
const QColor kRouge(255, 0, 0);

QString dossierLangues() { return platform::ProgramFolder::filePath(QStringLiteral("Langues")); }

// The stored file to translate, when it is a plain file name.
QString langueTraduite()
{
    // The stored setting is trimmed, and a value with a folder part or a leading dot gives an
    // empty name, so the constructor falls back to the reference file and ChargerTraduction loads
    // nothing over the copy.
    const QString nom = platform::vb::trimBlanks(platform::GetSetting(kTraduction, kLangueTraduite, QString()));
    return platform::ProgramFolder::isPlainFileName(nom) && !nom.startsWith(QLatin1Char('.')) ? nom : QString();
}

QTreeWidget *liste(QWidget *parent)
{
    auto *l = new QTreeWidget(parent);
    l->setColumnCount(2);
    l->setRootIsDecorated(false);
    l->setUniformRowHeights(true);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->setFont(policeVerdana(8.25));
    l->setAllColumnsShowFocus(true);
    l->header()->setStretchLastSection(false);
    QPalette pal = l->palette();
    pal.setBrush(QPalette::Base, QBrush(ImageRessource(QStringLiteral("Treeview"))));
    l->setPalette(pal);
    return l;
}

QLineEdit *saisie(QWidget *parent, double points, QColor texte)
{
    auto *e = new QLineEdit(parent);
    e->setFont(policeVerdana(points));
    QPalette pal = e->palette();
    pal.setColor(QPalette::Base, Qt::black);
    pal.setColor(QPalette::Text, texte);
    e->setPalette(pal);
    return e;
}

// Gives -1 when the list has no current item; topLevelItem(-1) then yields null, so the callers'
// two checks agree.
int ligne(const QTreeWidget *l) { return l->currentItem() ? l->indexOfTopLevelItem(l->currentItem()) : -1; }
} // namespace

Uc_Traductors::Uc_Traductors(QWidget *parent) : ToolPage(parent)
{
    setObjectName(QStringLiteral("Uc_Traductors"));
    FondCentre->setHeight(11445);

    LstFrench = liste(FondCentre);
    LstFrench->setObjectName(QStringLiteral("LstFrench"));
    TitreListe = new SSPanel(FondCentre);
    TitreListe->setTransparent(true);
    TitreListe->setFont(policeVerdana(8.25, true));
    TitreListe->setForeColor(QColor(10, 36, 106));
    FichierLangue = saisie(FondCentre, 8.25, QColor(0xFF, 0xFF, 0xC0));
    FichierLangue->setObjectName(QStringLiteral("FichierLangue"));
    Parcourir = new vaVavode(FondCentre, QStringLiteral("Parcourir"));
    Parcourir->setFont(policeVerdana(8.25, true));
    StylerBouton(Parcourir);
    LstDestination = liste(FondCentre);
    LstDestination->setObjectName(QStringLiteral("LstDestination"));
    Saisie = saisie(FondCentre, 9.75, QColor(0xFF, 0xFF, 0x80));
    Saisie->setObjectName(QStringLiteral("Saisie"));
    Bas = new SSPanel(FondCentre);
    Bas->setBackColor(QColor(36, 38, 44));
    Save = new vaVavode(Bas, QStringLiteral("Save"));
    Email = new vaVavode(Bas, QStringLiteral("Email"));
    // Both buttons in Bas get the same bold font and styling.
    for (vaVavode *b : {Save, Email}) {
        b->setFont(policeVerdana(8.25, true));
        StylerBouton(b);
    }

    // Design places until the main window gives the page its size.
    using namespace traducteur;
    using platform::Twips;
    placer(LstFrench, {360, 1800, 12375, 3615});
    TitreListe->setBounds(360, 5880, kLargeurTitreListe, kHauteurTitreListe);
    placer(FichierLangue, {4320, 5880, 2175, 300});
    placer(Parcourir, {6480, 5880, Twips(kLargeurParcourir), 300});
    placer(LstDestination, {360, 6240, 12375, 3615});
    placer(Saisie, {480, 10080, 1455, Twips(kHauteurSaisie)});
    Bas->setBounds(360, 10200, kLargeurBas, kHauteurBas);
    placer(Save, {4440, 120, Twips(kLargeurSave), Twips(kHauteurSave)});
    placer(Email, {9120, 120, Twips(kLargeurEmail), Twips(kHauteurSave)});

    // Every move of a list's current row (a click, the arrows, Page Up and
    // Down, Home, End) brings the other list and the edit box to it, as a
    // click on the row already current does: the box never shows one row
    // while typing changes another.
    connect(LstFrench, &QTreeWidget::currentItemChanged, this, [this] { LstFrench_Click(); });
    // currentItemChanged covers arrows, paging, Home and End, but a click on the row that is
    // already current emits nothing, which is why itemClicked is also connected; a click on a new
    // row runs the handler twice and simply reloads the same row.
    connect(LstDestination, &QTreeWidget::currentItemChanged, this, [this] { LstDestination_Click(); });
    connect(LstFrench, &QTreeWidget::itemClicked, this, [this] { LstFrench_Click(); });
    connect(LstDestination, &QTreeWidget::itemClicked, this, [this] { LstDestination_Click(); });
    connect(Saisie, &QLineEdit::textChanged, this, &Uc_Traductors::Saisie_Change);
    // The filter sees each key before QLineEdit changes its text, so Saisie_KeyPress compares the
    // text as it was before that key.
    Saisie->installEventFilter(this);
    connect(Parcourir, &vaVavode::Click, this, &Uc_Traductors::Parcourir_Click);
    connect(Save, &vaVavode::Click, this, [this] { Save_Click(); });
    connect(Email, &vaVavode::Click, this, &Uc_Traductors::Email_Click);

    // ---- Creation.
    TerminerCadre();
    Save->Refresh();
    Email->Refresh();
    // Loading moves the current rows without bringing the lists together or
    // filling the edit box.
    {
        const QSignalBlocker french(LstFrench);
        const QSignalBlocker destination(LstDestination);
        const QString reference = dossierLangues() + QStringLiteral("/french.lng");
        ChargerListeLangue(LstFrench, reference);
        CopierListeLangue(LstFrench, LstDestination);
        const QString nom = langueTraduite();
        // When no file name is stored, the destination is loaded from the reference file itself;
        // what it returns is kept so that a later save can write back the entries that have no
        // row.
        m_horsListe = ChargerListeTraduction(LstDestination,
                                             nom.isEmpty() ? reference : dossierLangues() + QLatin1Char('/') + nom);
    }
    Traduction();

    // The language menu reloads this page's translations.
    QPointer<Uc_Traductors> page(this);
    FrmPop::setTranslationReloader([page] {
        if (page)
            page->ChargerTraduction();
    });
}

Uc_Traductors::~Uc_Traductors()
{
    // The lists outlive this part of the page: a row they drop while going
    // reaches no handler.
    LstFrench->disconnect(this);
    LstDestination->disconnect(this);
}

void Uc_Traductors::Traduction()
{
    poserLegende(Texte(144), 10);
    for (QTreeWidget *l : {LstFrench, LstDestination})
        l->setHeaderLabels({QStringLiteral("N°"), Texte(97)});
    Save->setCaption(Texte(112));
    TitreListe->setCaption(Texte(141));
    Parcourir->setCaption(Texte(142));
    Email->setCaption(Texte(23));
}

void Uc_Traductors::UserControl_Resize()
{
    const auto d = CalculerDispositionTraducteur(FondCentre->Width(), FondCentre->Height());
    // With no layout computed, every control keeps its current place.
    if (!d)
        return;
    // The layout gives whole twips for a page of whole pixels.
    const auto enTwips = [](const QRectF &r) { return platform::TwipsRect::fromQRect(r.toRect()); };
    placer(LstFrench, enTwips(d->LstFrench));
    placer(LstDestination, enTwips(d->LstDestination));
    for (QTreeWidget *l : {LstFrench, LstDestination}) {
        // The layout gives column widths in twips, and the tree views take whole pixels.
        l->setColumnWidth(0, platform::twips::toPixelsRounded(d->colonne1));
        l->setColumnWidth(1, platform::twips::toPixelsRounded(d->colonne2));
    }
    TitreListe->setBounds(d->TitreListe);
    placer(Parcourir, enTwips(d->Parcourir));
    placer(FichierLangue, enTwips(d->FichierLangue));
    Bas->setBounds(d->Bas);
    placer(Save, enTwips(d->Save));
    placer(Email, enTwips(d->Email));
    placer(Saisie, enTwips(d->Saisie));
}

// ---- Lists and edit box

void Uc_Traductors::ChargerTraduction()
{
    {
        const QSignalBlocker destination(LstDestination);
        // The old row index no longer matches the rebuilt rows, so typing changes nothing until a
        // row is loaded again.
        m_ligneChargee = -1;
        CopierListeLangue(LstFrench, LstDestination);
        // Cleared first: with no usable stored name, the destination stays a plain copy of the
        // French list with no extra entries, unlike the constructor, which loads the reference
        // file.
        m_horsListe.clear();
        const QString nom = langueTraduite();
        if (!nom.isEmpty())
            m_horsListe = ChargerListeTraduction(LstDestination, dossierLangues() + QLatin1Char('/') + nom);
    }
    // The French list keeps its current row through the rebuild, so this reloads the same entry
    // from the new destination; with no current French row, Saisie keeps its text but edits reach
    // no row.
    LstFrench_Click();
}

void Uc_Traductors::LstFrench_Click()
{
    const int row = ligne(LstFrench);
    QTreeWidgetItem *item = LstDestination->topLevelItem(row);
    // Returns when nothing is current or when the destination has fewer rows than the French list.
    if (row < 0 || !item)
        return;
    {
        // Blocked so the destination's currentItemChanged does not call LstDestination_Click a
        // second time; it is called once, below, after the scroll.
        const QSignalBlocker destination(LstDestination);
        LstDestination->setCurrentItem(item);
    }
    LstDestination->scrollToItem(item);
    LstDestination_Click();
}

void Uc_Traductors::LstDestination_Click()
{
    const int row = ligne(LstDestination);
    QTreeWidgetItem *item = LstFrench->topLevelItem(row);
    if (row < 0 || !item)
        return;
    {
        const QSignalBlocker french(LstFrench);
        LstFrench->setCurrentItem(item);
    }
    LstFrench->scrollToItem(item);
    // The row is recorded before setText because setText fires textChanged, and Saisie_Change must
    // write into this row rather than the one loaded before.
    m_ligneChargee = row;
    Saisie->setText(LstDestination->currentItem()->text(1));
    m_texteCharge = Saisie->text();
}

void Uc_Traductors::Saisie_Change()
{
    // With m_ligneChargee at -1, topLevelItem gives null and the edit is dropped.
    if (QTreeWidgetItem *item = LstDestination->topLevelItem(m_ligneChargee))
        item->setText(1, platform::vb::trimBlanks(Saisie->text()));
}

void Uc_Traductors::Saisie_KeyPress()
{
    QTreeWidgetItem *item = LstDestination->topLevelItem(m_ligneChargee);
    // Example: the row was loaded with "Fichier" and the user types "s"; the filter runs before
    // the letter goes in, so the text still equals m_texteCharge and the row turns red.
    if (item && Saisie->text() == m_texteCharge)
        item->setForeground(1, kRouge);
}

bool Uc_Traductors::marqueRouge(int row) const
{
    const QTreeWidgetItem *item = LstDestination->topLevelItem(row);
    // The style is checked as well because a foreground that was never set is a NoBrush brush,
    // which still carries a colour.
    return item && item->foreground(1).color() == kRouge && item->foreground(1).style() != Qt::NoBrush;
}

bool Uc_Traductors::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Saisie && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Shortcuts such as Ctrl+A carry a control character rather than a printable one, so they
        // do not count as typing.
        const bool caractere = !key->text().isEmpty() && key->text().at(0).isPrint();
        const int k = key->key();
        if (caractere || k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Backspace || k == Qt::Key_Escape)
            Saisie_KeyPress();
    }
    // The base result is returned, so the key still reaches the edit box.
    return QWidget::eventFilter(watched, event);
}

void Uc_Traductors::Parcourir_Click()
{
    FrmPop &pop = FrmPop::instance();
    pop.ChargerLstLangues2();
    // No popup is shown when the list of language files is empty or its first entry has no
    // caption.
    if (pop.mnuLanguesList2.isEmpty() || pop.mnuLanguesList2[0]->text().isEmpty())
        return;
    // The menu opens just below the button's lower-left corner.
    pop.popup(pop.mnuLangues2, Parcourir->mapToGlobal(QPoint(0, Parcourir->height())));
}

// ---- Writing and sending

QString Uc_Traductors::cheminFichier() const
{
    // The typed name is used as it is; every caller runs nomValide first.
    return dossierLangues() + QLatin1Char('/') + FichierLangue->text() + QStringLiteral(".lng");
}

bool Uc_Traductors::nomValide()
{
    const QString nom = FichierLangue->text();
    // For example "fr/x" fails the plain-file-name test, "a..b" contains "..", and a name of
    // blanks trims to empty.
    const bool valide = !platform::vb::trimBlanks(nom).isEmpty() && !nom.startsWith(QLatin1Char('.'))
                        && !nom.contains(QStringLiteral("..")) && platform::ProgramFolder::isPlainFileName(nom + QStringLiteral(".lng"));
    if (!valide) {
        Informer(Texte(143));
        FichierLangue->setFocus();
    }
    return valide;
}

Uc_Traductors::Ecriture Uc_Traductors::Save_Click()
{
    if (!nomValide())
        return Ecriture::Refuse;
    const QString chemin = cheminFichier();
    // Declining the overwrite leaves the file untouched and returns NonEcrase, which Email_Click
    // still accepts.
    if (QFileInfo::exists(chemin) && !PoserQuestion(Texte(107)))
        return Ecriture::NonEcrase;
    platform::ProgramFolder::makeFolder(QStringLiteral("Langues"));
    QString erreur;
    int illisible = 0;
    if (!SauverListeTraduction(chemin, LstDestination, m_horsListe, &erreur, &illisible)) {
        // A positive illisible is the number of the entry whose text cannot be written, and erreur
        // then holds the offending characters; otherwise erreur holds the write failure.
        if (illisible > 0)
            Informer(QStringLiteral("L'entrée %1 contient des lettres qu'un fichier de langue ne peut pas contenir"
                                    " (%2) : le fichier n'a pas été écrit.")
                         .arg(illisible, 3, 10, QLatin1Char('0'))
                         .arg(erreur));
        else
            Informer(QStringLiteral("Le fichier de langue %1 n'a pas pu être écrit : %2.")
                         .arg(QDir::toNativeSeparators(chemin), erreur));
        return Ecriture::Echec;
    }
    // The name is stored only after a successful write, so the next ChargerTraduction loads the
    // file that was just written.
    platform::SaveSetting(kTraduction, kLangueTraduite, FichierLangue->text() + QStringLiteral(".lng"));
    return Ecriture::Ecrit;
}

void Uc_Traductors::Email_Click()
{
    if (!nomValide())
        return;
    const Ecriture e = Save_Click();
    // A refused name cannot get here, because nomValide already returned above; a failed write has
    // shown its own message.
    if (e == Ecriture::Echec || e == Ecriture::Refuse)
        return;
    // Also after a declined overwrite: the file as it was is attached.
    frmEmail &dlg = frmEmail::instance();
    dlg.setPieceJointe(FichierLangue->text(), cheminFichier());
    dlg.Corps->setPlainText(QStringLiteral("Saisir ICI votre Pseudo"));
    dlg.AfficherModal();
}
