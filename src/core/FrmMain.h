#pragma once
// The main window. It is created and loaded the first time the program asks
// for it (the first time its texts are applied); loading ends this copy of the
// program at once when another copy already runs.

#include <QLabel>
#include <QWidget>

#include <array>

class FrmMain : public QWidget {
    Q_OBJECT
public:
    // The one main window, loaded on first use.
    static FrmMain &instance();
    // True once the window exists (without loading it).
    static bool exists();

    // Applies the interface texts to the window.
    void Traduction();

private:
    FrmMain();
    void Form_Load();

    QLabel *m_titre = nullptr;
    std::array<QLabel *, 4> m_groupes{};
};
