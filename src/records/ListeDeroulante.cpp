/*
 * Wraps a combo box without typing so that its choix signal is sent for each user pick and for
 * each choice made from code, while adding, renaming or removing entries sends nothing.
 */
#include "ListeDeroulante.h"

#include <QSignalBlocker>

ListeDeroulante::ListeDeroulante(QWidget *parent)
    : QComboBox(parent)
{
    setEditable(false);
    setMaxVisibleItems(12);
    // activated is sent on every user pick, also of the entry already shown, which
    // currentIndexChanged would not report.
    connect(this, &QComboBox::activated, this, [this](int index) { Q_EMIT choix(index); });
}

bool ListeDeroulante::choisir(int index)
{
    if (index < 0 || index >= count())
        return false;
    {
        // Blocked so the combo box's own change signals stay quiet; choix below is then sent once,
        // even when the index did not change.
        QSignalBlocker block(this);
        setCurrentIndex(index);
    }
    Q_EMIT choix(index);
    return true;
}

bool ListeDeroulante::choisirTexte(const QString &text)
{
    return choisir(findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void ListeDeroulante::ajouterSansChoix(const QString &text)
{
    // A combo box selects its first entry by itself; the list keeps "no
    // selection" until a choice is made.
    QSignalBlocker block(this);
    // Putting back the old index undoes the combo box selecting entry 0 when the first item is
    // added to an empty list, so -1 stays -1.
    const int before = currentIndex();
    addItem(text);
    setCurrentIndex(before);
}

void ListeDeroulante::renommerSansChoix(int index, const QString &text)
{
    QSignalBlocker block(this);
    setItemText(index, text);
}

void ListeDeroulante::retirerSansChoix(int index)
{
    QSignalBlocker block(this);
    removeItem(index);
}
