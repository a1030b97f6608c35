#include "ListesTraduction.h"

#include "platform/TextFile.h"
#include "platform/ValueRules.h"

#include <QFileInfo>
#include <QSet>
#include <QTreeWidget>

namespace {
QTreeWidgetItem *nouvelItem(QTreeWidget *liste, int numero, const QString &texte)
{
    auto *item = new QTreeWidgetItem(liste);
    item->setData(0, Qt::UserRole, cleEntree(numero));
    item->setText(0, QStringLiteral("%1").arg(numero, 4, 10, QLatin1Char('0')));
    item->setText(1, texte);
    return item;
}

// The lines of the file up to the end of the reading, or nothing when the
// file is missing.
std::optional<QStringList> lignes(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    return platform::TextFile::readLines(path);
}
} // namespace

std::optional<LigneLangue> lireLigneLangue(const QString &line)
{
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return std::nullopt;
    LigneLangue l;
    bool ok = false;
    const int numero = line.left(colon).trimmed().toInt(&ok);
    l.texte = platform::vb::trimBlanks(line.mid(colon + 2));
    if (!ok || numero < 1 || l.texte == QLatin1String("***"))
        return LigneLangue{0, l.texte};
    l.numero = numero;
    return l;
}

QString cleEntree(int numero) { return QStringLiteral("A %1").arg(numero); }

QString cleItem(const QTreeWidgetItem *item) { return item ? item->data(0, Qt::UserRole).toString() : QString(); }

void ChargerListeLangue(QTreeWidget *liste, const QString &path)
{
    liste->clear();
    const auto texte = lignes(path);
    if (!texte)
        return;
    QSet<int> charges;
    for (const QString &line : *texte) {
        const auto l = lireLigneLangue(line);
        if (!l)
            break;
        if (l->numero == 0 || charges.contains(l->numero))
            continue;
        charges.insert(l->numero);
        liste->setCurrentItem(nouvelItem(liste, l->numero, l->texte));
    }
}

void ChargerListeTraduction(QTreeWidget *liste, const QString &path)
{
    const auto texte = lignes(path);
    if (!texte)
        return;
    QHash<QString, QTreeWidgetItem *> parCle;
    for (int i = 0; i < liste->topLevelItemCount(); ++i)
        parCle.insert(cleItem(liste->topLevelItem(i)), liste->topLevelItem(i));
    for (const QString &line : *texte) {
        const auto l = lireLigneLangue(line);
        if (!l)
            break;
        QTreeWidgetItem *item = l->numero == 0 ? nullptr : parCle.value(cleEntree(l->numero));
        if (!item)
            continue;
        liste->setCurrentItem(item);
        item->setText(1, l->texte);
    }
    liste->viewport()->update();
}

bool SauverListeTraduction(const QString &path, const QTreeWidget *liste, QString *erreur, int *entreeIllisible)
{
    QStringList out;
    for (int i = 0; i < liste->topLevelItemCount(); ++i) {
        const QString texte = liste->topLevelItem(i)->text(1);
        const QStringList lettres = platform::Cp1252::unencodable(texte);
        if (!lettres.isEmpty()) {
            if (entreeIllisible)
                *entreeIllisible = i + 1;
            if (erreur)
                *erreur = lettres.join(QLatin1Char(' '));
            return false;
        }
        out << QStringLiteral("%1:\t").arg(i + 1, 3, 10, QLatin1Char('0')) + texte;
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
