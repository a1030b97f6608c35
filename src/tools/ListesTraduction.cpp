#include "ListesTraduction.h"

#include "core/Traduction.h"
#include "platform/TextFile.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QTreeWidget>

namespace {
// What an overlaid item remembers in column 1: the text it showed once the
// file was laid over it, and the text the program reads for its entry (none
// when the file does not name it).
constexpr int kTexteCharge = Qt::UserRole;
constexpr int kTexteLu = Qt::UserRole + 1;

// The editor's own marker: a line whose text is "***" carries no entry to
// show (the program takes it as a text). Once an earlier line of the file
// has given the entry its text, the program shows the "***" laid over it,
// and so does the list: a translator never sees a text the program has lost.
bool sansEntree(const QString &texte) { return texte == QLatin1String("***"); }

QTreeWidgetItem *nouvelItem(QTreeWidget *liste, int numero, const QString &texte)
{
    auto *item = new QTreeWidgetItem(liste);
    item->setData(0, Qt::UserRole, cleEntree(numero));
    item->setText(0, QStringLiteral("%1").arg(numero, 4, 10, QLatin1Char('0')));
    item->setText(1, texte);
    return item;
}

// The lines the program reads of the file, or nothing when the file is
// missing or cannot be read.
std::optional<QList<LigneLangueLue>> lignes(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    LectureLangue lu = LireLignesLangue(path);
    if (lu.fin == ResultatLecture::Illisible)
        return std::nullopt;
    return std::move(lu.lignes);
}

// The text an item is written with: the one the user left in it, or, for an
// item showing what was loaded into it, the text the program reads for its
// entry.
QString texteAEcrire(const QTreeWidgetItem *item)
{
    const QString texte = item->text(1);
    const QVariant lu = item->data(1, kTexteLu);
    if (lu.isValid() && texte == item->data(1, kTexteCharge).toString())
        return lu.toString();
    return texte;
}
} // namespace

QString cleEntree(int numero) { return QStringLiteral("A %1").arg(numero); }

QString cleItem(const QTreeWidgetItem *item) { return item ? item->data(0, Qt::UserRole).toString() : QString(); }

void ChargerListeLangue(QTreeWidget *liste, const QString &path)
{
    liste->clear();
    const auto lues = lignes(path);
    if (!lues)
        return;
    QHash<int, QTreeWidgetItem *> charges;
    for (const LigneLangueLue &l : *lues) {
        const int numero = l.entree + 1;
        QTreeWidgetItem *item = charges.value(numero);
        if (!item) {
            if (sansEntree(l.texte))
                continue;
            item = nouvelItem(liste, numero, l.texte);
            charges.insert(numero, item);
        } else if (!l.texte.isEmpty()) {
            item->setText(1, l.texte);
        }
        liste->setCurrentItem(item);
    }
}

TextesHorsListe ChargerListeTraduction(QTreeWidget *liste, const QString &path)
{
    TextesHorsListe horsListe;
    const auto lues = lignes(path);
    if (!lues)
        return horsListe;
    QHash<QString, QTreeWidgetItem *> parCle;
    for (int i = 0; i < liste->topLevelItemCount(); ++i)
        parCle.insert(cleItem(liste->topLevelItem(i)), liste->topLevelItem(i));
    // What the program reads of each entry: the last text a line gives it.
    QHash<QTreeWidgetItem *, QString> textesLus;
    // The items a line of the file has given a text to show.
    QSet<QTreeWidgetItem *> montres;
    for (const LigneLangueLue &l : *lues) {
        if (l.texte.isEmpty())
            continue;
        const int numero = l.entree + 1;
        QTreeWidgetItem *item = parCle.value(cleEntree(numero));
        if (!item) {
            horsListe.insert(numero, l.texte);
            continue;
        }
        textesLus.insert(item, l.texte);
        if (sansEntree(l.texte) && !montres.contains(item))
            continue;
        montres.insert(item);
        liste->setCurrentItem(item);
        item->setText(1, l.texte);
    }
    for (int i = 0; i < liste->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = liste->topLevelItem(i);
        item->setData(1, kTexteCharge, item->text(1));
        const auto lu = textesLus.constFind(item);
        item->setData(1, kTexteLu, lu == textesLus.constEnd() ? QVariant() : QVariant(*lu));
    }
    liste->viewport()->update();
    return horsListe;
}

bool SauverListeTraduction(const QString &path, const QTreeWidget *liste, const TextesHorsListe &horsListe,
                           QString *erreur, int *entreeIllisible)
{
    QStringList out;
    const auto ligne = [&out, erreur, entreeIllisible](int numero, const QString &texte) {
        const QStringList lettres = platform::Cp1252::unencodable(texte);
        if (!lettres.isEmpty()) {
            if (entreeIllisible)
                *entreeIllisible = numero;
            if (erreur)
                *erreur = lettres.join(QLatin1Char(' '));
            return false;
        }
        out << QStringLiteral("%1:\t").arg(numero, 3, 10, QLatin1Char('0')) + texte;
        return true;
    };
    const int n = liste->topLevelItemCount();
    for (int i = 0; i < n; ++i) {
        if (!ligne(i + 1, texteAEcrire(liste->topLevelItem(i))))
            return false;
    }
    for (auto it = horsListe.constBegin(); it != horsListe.constEnd(); ++it) {
        if (!ligne(it.key(), it.value()))
            return false;
    }
    return platform::TextFile::writeLines(path, out, erreur);
}

void CopierListeLangue(const QTreeWidget *source, QTreeWidget *destination)
{
    destination->clear();
    for (int i = 0; i < source->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *s = source->topLevelItem(i);
        auto *item = new QTreeWidgetItem(destination);
        item->setData(0, Qt::UserRole, cleItem(s));
        item->setText(0, s->text(0));
        item->setText(1, QString());
        destination->setCurrentItem(item);
    }
}
