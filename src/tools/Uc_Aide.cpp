#include "Uc_Aide.h"

#include "core/CadrePage.h"
#include "widgets/Polices.h"


#include "platform/OuvrirDocument.h"
#include "core/Traduction.h"
#include "core/Pictures.h"
#include "platform/ProgramFolder.h"
#include "platform/Twips.h"

#include <QDir>
#include <QFileInfo>
#include <QResizeEvent>
#include <QShowEvent>
#include <QTextBrowser>

// The help's resources live in a static library: registered by hand (at
// global scope, as the macro requires).
static void chargerRessourcesAide() { Q_INIT_RESOURCE(help); }

namespace {

constexpr double kHauteurTitreAide = 600;

bool estAdresseExterieure(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto");
}

} // namespace

Uc_Aide::Uc_Aide(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Uc_Aide"));
    const CadrePage cadre = ConstruireCadrePage(this, QString(), 0);
    FondCentre = cadre.FondCentre;
    Titre = cadre.Titre;
    Image1[0] = cadre.Logo;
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
    resize(platform::twips::toPixels(100), platform::twips::toPixels(100));
    Titre->setWidth(12100);
    Image1[0]->setLeft(Titre->Width() - Image1[0]->Width() - 400);
    ColorerFond();
    // The help pages were copied into the program folder at start.
    naviguer(QUrl::fromLocalFile(pageDepart()));
    m_wbWidth = 100;
    m_wbHeight = 100;
    WB->setGeometry(0, platform::twips::toPixels(kHauteurTitreAide), platform::twips::toPixels(m_wbWidth),
                    platform::twips::toPixels(m_wbHeight));
}

void Uc_Aide::ColorerFond()
{
    FondCentre->setPicture(ImageRessource(QStringLiteral("FondCentre")));
    Titre->setPicture(ImageRessource(QStringLiteral("titre")));
}

void Uc_Aide::Traduction()
{
    QFont f = Titre->font();
    f.setBold(false);
    Titre->setFont(f);
    Titre->setCaption(TabTraduction[49] + QString(10, QLatin1Char(' ')));
}

void Uc_Aide::naviguer(const QUrl &url)
{
    const QString path = url.toLocalFile();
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
    if (target.fragment().isEmpty() || target.adjusted(QUrl::RemoveFragment) != WB->source().adjusted(QUrl::RemoveFragment))
        naviguer(target);
    else
        WB->scrollToAnchor(target.fragment());
}

void Uc_Aide::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    UserControl_Resize();
}

void Uc_Aide::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        UserControl_Show();
}

void Uc_Aide::UserControl_Show() { Traduction(); }

void Uc_Aide::UserControl_Resize()
{
    const double W = double(platform::twips::fromPixels(width()));
    const double H = double(platform::twips::fromPixels(height()));
    FondCentre->setBounds(0, 0, W, H);
    if (W < 1000)
        return;
    m_wbWidth = FondCentre->Width();
    m_wbHeight = FondCentre->Height() - kHauteurTitreAide;
    WB->setGeometry(0, platform::twips::toPixels(kHauteurTitreAide), platform::twips::toPixels(m_wbWidth),
                    platform::twips::toPixels(std::max(0.0, m_wbHeight)));
}
