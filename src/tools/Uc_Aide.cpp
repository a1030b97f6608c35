/*
 * Builds the help page: a QTextBrowser under the title band that shows local HTML help and sends
 * every click through WB_LinkClick. installerAide passes each help file from the resources to
 * copyShippedFile, and the constructor then opens the start page from the program folder. naviguer
 * shows a single line naming the file when a local page is missing. Web and mail links go to the
 * desktop, other non-local links are ignored, and a fragment on the current page only scrolls the
 * view.
 */
#include "Uc_Aide.h"

#include "platform/OuvrirDocument.h"
#include "core/Traduction.h"
#include "core/Pictures.h"
#include "platform/ProgramFolder.h"
#include "platform/Twips.h"

#include <QDir>
#include <QFileInfo>
#include <QTextBrowser>

// The help's resources live in a static library: registered by hand (at
// global scope, as the macro requires).
static void chargerRessourcesAide() { Q_INIT_RESOURCE(help); }

namespace {

// The title band's height in twips; the browser's top edge sits at this height.
constexpr double kHauteurTitreAide = 600;

bool estAdresseExterieure(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto");
}

} // namespace

Uc_Aide::Uc_Aide(QWidget *parent) : ToolPage(parent)
{
    setObjectName(QStringLiteral("Uc_Aide"));
    Image1[0]->setBounds(0, 60, 480, 480);
    Image1[0]->setPicture(ImageRessource(QStringLiteral("aide"), 32));

    WB = new QTextBrowser(FondCentre);
    WB->setObjectName(QStringLiteral("WB"));
    WB->setFrameShape(QFrame::NoFrame);
    // Room between the help's text and the page's edges.
    WB->document()->setDocumentMargin(14);
    // Every link comes through WB_LinkClick, which decides where it goes.
    WB->setOpenLinks(false);
    WB->setOpenExternalLinks(false);
    connect(WB, &QTextBrowser::anchorClicked, this, &Uc_Aide::WB_LinkClick);

    UserControl_Initialize();
    Traduction();
}

Uc_Aide::~Uc_Aide() = default;

QString Uc_Aide::pageDepart() { return platform::ProgramFolder::filePath(QStringLiteral("help/index.htm")); }

QStringList Uc_Aide::installerAide()
{
    chargerRessourcesAide();
    const QStringList names = QDir(QStringLiteral(":/help")).entryList(QDir::Files, QDir::Name);
    for (const QString &name : names)
        platform::ProgramFolder::copyShippedFile(QStringLiteral(":/help/") + name, QStringLiteral("help/") + name);
    return names;
}

void Uc_Aide::UserControl_Initialize()
{
    TerminerCadre();
    // The help pages were copied into the program folder at start.
    naviguer(QUrl::fromLocalFile(pageDepart()));
    // A placeholder size of 100 by 100 twips until the first resize lays the browser out.
    m_wbWidth = 100;
    m_wbHeight = 100;
    WB->setGeometry(platform::twips::edgesToPixels(0, kHauteurTitreAide, m_wbWidth, m_wbHeight));
}

void Uc_Aide::Traduction()
{
    poserLegende(TabTraduction[49], 10);
}

void Uc_Aide::naviguer(const QUrl &url)
{
    const QString path = url.toLocalFile();
    // Only local pages are checked; any other address goes straight to setSource.
    if (url.isLocalFile() && !QFileInfo(path).isFile()) {
        WB->setHtml(QStringLiteral("<p>Page d'aide introuvable : %1</p>")
                        .arg(QDir::toNativeSeparators(path).toHtmlEscaped()));
        return;
    }
    WB->setSource(url);
}

void Uc_Aide::WB_LinkClick(const QUrl &link)
{
    if (estAdresseExterieure(link)) {
        platform::OuvrirDocument(link.toString());
        return;
    }
    const QUrl target = WB->source().resolved(link);
    // Only help pages open here; anything else is left alone.
    if (!target.isLocalFile())
        return;
    // The page is loaded only when there is no fragment or the fragment points into another page.
    // For example, clicking "#b" while index.htm is shown only scrolls to b.
    if (target.fragment().isEmpty() || target.adjusted(QUrl::RemoveFragment) != WB->source().adjusted(QUrl::RemoveFragment))
        naviguer(target);
    else
        WB->scrollToAnchor(target.fragment());
}

void Uc_Aide::UserControl_Resize()
{
    // Below 1000 twips wide, the browser keeps its previous geometry.
    if (FondCentre->Width() < 1000)
        return;
    m_wbWidth = FondCentre->Width();
    m_wbHeight = FondCentre->Height() - kHauteurTitreAide;
    // The height is clamped to zero when the frame is shorter than the 600-twip title band.
    WB->setGeometry(platform::twips::edgesToPixels(0, kHauteurTitreAide, m_wbWidth, std::max(0.0, m_wbHeight)));
}
