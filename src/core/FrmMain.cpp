/*
 * Builds the main window on the first call to instance() and loads it once: loading ends the
 * process when another copy already runs, and otherwise creates the movies folder. The constructor
 * stacks a bold title and four group labels in a vertical layout, and Traduction later fills their
 * texts.
 */
#include "FrmMain.h"

#include "core/Traduction.h"
#include "platform/AppInstance.h"
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QVBoxLayout>

#include <cstdio>
#include <cstdlib>

namespace {
FrmMain *g_instance = nullptr;
}

FrmMain &FrmMain::instance()
{
    if (!g_instance) {
        // Form_Load runs here only, right after construction, so it runs once per run; exists()
        // never triggers it.
        g_instance = new FrmMain;
        g_instance->Form_Load();
    }
    return *g_instance;
}

bool FrmMain::exists() { return g_instance != nullptr; }

FrmMain::FrmMain()
{
    setObjectName(QStringLiteral("FrmMain"));
    setAttribute(Qt::WA_QuitOnClose, true);
    auto *layout = new QVBoxLayout(this);
    m_titre = new QLabel(this);
    m_titre->setObjectName(QStringLiteral("Titre"));
    QFont f = m_titre->font();
    f.setPointSize(14);
    f.setBold(true);
    m_titre->setFont(f);
    layout->addWidget(m_titre);
    for (size_t i = 0; i < m_groupes.size(); ++i) {
        m_groupes[i] = new QLabel(this);
        // Numbered from one: Groupe1 to Groupe4.
        m_groupes[i]->setObjectName(QStringLiteral("Groupe%1").arg(i + 1));
        layout->addWidget(m_groupes[i]);
    }
    layout->addStretch(1);
    resize(800, 600);
}

void FrmMain::Form_Load()
{
    // A second copy of the program ends here, before any window shows.
    if (platform::AppInstance::PrevInstance()) {
        std::fflush(nullptr);
        std::exit(0);
    }
    platform::ProgramFolder::makeFolder(QStringLiteral("movies"));
}

void FrmMain::Traduction()
{
    setWindowTitle(QStringLiteral("Ambrelo"));
    m_titre->setText(QStringLiteral("Ambrelo"));
    // Each group takes the text numbered from 131 by its place: Groupe1 gets Texte(131) and
    // Groupe4 gets Texte(134).
    for (size_t i = 0; i < m_groupes.size(); ++i)
        m_groupes[i]->setText(Texte(131 + int(i)));
}
