#pragma once
// A one-row drop-down list without typing, as the paper-model editor's lists
// are. Its handling runs on every choice: the user's, and every selection or
// text set from code, also when the entry does not change (a plain QComboBox
// only signals a change). Changing the entries never runs it.

#include <QComboBox>

class ListeDeroulante : public QComboBox {
    Q_OBJECT
public:
    explicit ListeDeroulante(QWidget *parent = nullptr);

    // Selects the entry and runs the handling. An index outside the list
    // selects nothing and runs nothing; false then.
    bool choisir(int index);
    // Selects the entry with exactly this text and runs the handling; a text
    // that is no entry leaves the list as it was (false).
    bool choisirTexte(const QString &text);

    // Entries changed without running the handling (and without the
    // selection moving by itself to another entry's handling).
    void ajouterSansChoix(const QString &text);
    void renommerSansChoix(int index, const QString &text);
    void retirerSansChoix(int index);

Q_SIGNALS:
    // A choice was made (by the user or by code); index of the entry.
    void choix(int index);
};
