/*
 * Builds the web search page and handles its events. The constructor makes the group boxes, the
 * address panel with its combo box and buttons, six drop frames that each hold a picture control,
 * a hidden work picture, a status bar and a globe animation. The browser is made at the first
 * show. If its engine fails, brancherNavigateur swaps in a plain viewer. Remembered addresses live
 * in the combo box and are copied to settings by ecrireListe after each remember or forget. A drop
 * passes through imageDeposee and ImageTemp, then ReafficherPhoto fits it into the frame; a click
 * saves it under the frame's tag.
 */
#include "Uc_Plugins.h"

#include "widgets/Polices.h"

#include "ToolDialogs.h"
#include "WebView.h"

#include "core/FrmQuestion.h"
#include "core/Shell.h"
#include "core/StylerBouton.h"
#include "core/Traduction.h"
#include "core/Pictures.h"
#include "platform/HttpClient.h"
#include "platform/PictureReader.h"
#include "platform/ProgramFolder.h"
#include "platform/Twips.h"
#include "platform/Settings.h"
#include "widgets/vaVavode.h"
#include "platform/ProcessState.h"

#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QImageReader>
#include <QLineEdit>
#include <QMimeData>
#include <QHideEvent>
#include <QShowEvent>

namespace {

// Settings section of the remembered addresses; cleListe gives the key names inside it.
const QString kSectionListe = QStringLiteral("LstUrl");

// A rectangle of the page's layout in pixels, by the widgets' one rule (its
// edges rounded).
QRect enPixels(const scanner::Rect &r) { return platform::twips::edgesToPixels(r.Left, r.Top, r.Width, r.Height); }

// One set of limits for the whole program, made on first use. setLimitesTelechargement overwrites
// it, and a state reset restores the defaults of 5000 ms, 20000 ms and 20 MiB.
Uc_Plugins::LimitesTelechargement &limites()
{
    static Uc_Plugins::LimitesTelechargement l;
    return l;
}

// Key of the i-th remembered address, so 0 gives "Url 0". Keys are written from 0 without gaps,
// because reading stops at the first missing one.
QString cleListe(int i) { return QStringLiteral("Url %1").arg(i); }

// A picture from bytes, or nothing.
QImage decoder(const QByteArray &bytes)
{
    // Reads from memory. An unknown format or a truncated body gives a null image, which callers
    // treat as no picture. Auto-transform applies the orientation stored in the file.
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    return reader.read();
}

// The name proposed for a picture that came without a file: the address's
// file name when it is a plain one, else "image.bmp".
QString nomPropose(const QUrl &url)
{
    const QString name = url.isValid() ? url.fileName() : QString();
    return platform::ProgramFolder::filePath(
        QStringLiteral("Photos/") + (platform::ProgramFolder::isPlainFileName(name) ? name : QStringLiteral("image.bmp")));
}

} // namespace

// ---- Photo frame ------------------------------------------------------------------

CadreDepot::CadreDepot(QWidget *parent) : SSPanel(parent)
{
    setAcceptDrops(true);
    setBevel(Bevel::Raised);
    setCursor(Qt::PointingHandCursor);
}

void CadreDepot::dragEnterEvent(QDragEnterEvent *event)
{
    const QMimeData *m = event->mimeData();
    // Only drags carrying addresses, pictures or text are accepted here, so other drags never
    // reach dropEvent.
    if (m && (m->hasUrls() || m->hasImage() || m->hasText()))
        event->acceptProposedAction();
}

void CadreDepot::dragMoveEvent(QDragMoveEvent *event) { event->acceptProposedAction(); }

void CadreDepot::dropEvent(QDropEvent *event)
{
    // The drop effect stays what the source proposed.
    event->acceptProposedAction();
    // The signal reaches the page's slot through a same-thread connection, so the handler runs
    // while the drop's data still exists.
    emit Dropped(event->mimeData());
}

void CadreDepot::enterEvent(QEnterEvent *event)
{
    SSPanel::enterEvent(event);
    // While hovered, the frame looks pressed in; leaveEvent raises it again.
    setBevel(Bevel::Inset);
}

void CadreDepot::leaveEvent(QEvent *event)
{
    SSPanel::leaveEvent(event);
    setBevel(Bevel::Raised);
}

// ---- Page ------------------------------------------------------------------------

void Uc_Plugins::setLimitesTelechargement(const LimitesTelechargement &l) { limites() = l; }

// A fresh start downloads within the usual limits.
AMBRELO_STATE_RESET([] { limites() = {}; });

Uc_Plugins::Uc_Plugins(QWidget *parent) : ToolPage(parent)
{
    setObjectName(QStringLiteral("Uc_Plugins"));
    FondCentre->setBounds(0, 0, 14655, 11295);
    Image1[0]->setPicture(ImageRessource(QStringLiteral("internet"), 32));

    // The browser's group box reaches up under the address bar and the
    // navigation buttons: made first, it lies beneath them, so that they take
    // the clicks and the keys.
    for (int k = 1; k <= 2; ++k) {
        // Frame[0] is never made; only items 1 and 2 are used.
        Frame[size_t(k)] = new QGroupBox(FondCentre);
        Frame[size_t(k)]->setObjectName(QStringLiteral("Frame%1").arg(k));
        Frame[size_t(k)]->setFont(policeVerdana(8.25, true));
        // Their captions lie on the page's light ground: dark, whatever text
        // colour the window around the page gives its own dark ground.
        QPalette pal = Frame[size_t(k)]->palette();
        pal.setColor(QPalette::WindowText, Qt::black);
        Frame[size_t(k)]->setPalette(pal);
    }
    placer(Frame[1], {120, 720, 11895, 8175});
    placer(Frame[2], {120, 8880, 11895, 1635});

    const QFont petite = policeVerdana(8.25, true);
    CadreUrl = new SSPanel(FondCentre);
    CadreUrl->setBounds(5180, 645, 6720, 315);
    CadreUrl->setPictureMode(SSPanel::PictureMode::Stretched);
    CadreUrl->setFont(petite);
    CadreUrl->setCaption(QStringLiteral("   URL :"));
    LstUrl = new QComboBox(CadreUrl);
    LstUrl->setObjectName(QStringLiteral("LstUrl"));
    LstUrl->setEditable(true);
    // The list changes only through the remember and forget buttons.
    LstUrl->setInsertPolicy(QComboBox::NoInsert);
    // The combo box fills the panel after the 900-twip caption and before the 1170 twips kept for
    // the Go, remember and forget buttons: 6720 − 900 − 1170 = 4650 twips wide.
    placer(LstUrl, {900, 0, 6720 - 900 - 1170, 315});
    // Enter in the edit box is passed on as key 13, which LstUrl_KeyPress turns into Go.
    connect(LstUrl->lineEdit(), &QLineEdit::returnPressed, this, [this] { LstUrl_KeyPress(13); });

    const std::array<QString, 6> legendes{QStringLiteral("<<"), QStringLiteral("X"), QStringLiteral(">>"),
                                          QStringLiteral("Go"), QString(), QString()};
    for (int i = 0; i < 6; ++i) {
        // Buttons 0 to 2 (back, stop, forward) sit on the page. Buttons 3 to 5 are children of the
        // address panel, so their coordinates are relative to it.
        auto *b = new vaVavode(i < 3 ? static_cast<QWidget *>(FondCentre) : static_cast<QWidget *>(CadreUrl),
                               QStringLiteral("Navigation"));
        b->setObjectName(QStringLiteral("Navigation%1").arg(i));
        StylerBouton(b);
        b->setFont(petite);
        b->setCaption(legendes[size_t(i)]);
        if (i >= 4) {
            b->setIconSize(16);
            b->setIconAlign(0);
            b->setIcon(PixmapRessource(i == 4 ? QStringLiteral("memoriser") : QStringLiteral("oublier"), 16));
        }
        if (i < 3)
            placer(b, {3360 + 600 * i, 645, 615, 345});
        else
            placer(b, {i == 3 ? 6720 - 1170 : 6720 - 720 + (i - 4) * 360, 0, i == 3 ? 450 : 345, 315});
        // i is captured by value, so each button reports its own index.
        connect(b, &vaVavode::Click, this, [this, i] { Navigation_Click(i); });
        Navigation[size_t(i)] = b;
    }

    for (int k = 0; k < 6; ++k) {
        auto *c = new CadreDepot(Frame[2]);
        c->setObjectName(QStringLiteral("CadrePhoto%1").arg(k));
        c->setIndex(k);
        c->setBackColor(QColor(236, 240, 246));
        // Frames are 1920 twips apart, so frame 5 starts at 240 + 9600 = 9840.
        c->setBounds(240 + 1920.0 * k, 240, 1695, 1215);
        connect(c, &CadreDepot::Dropped, this, [this, k](const QMimeData *m) { CadrePhoto_OLEDragDrop(k, m); });
        connect(c, &SSPanel::Click, this, [this, k] { CadrePhoto_Click(k); });
        CadrePhoto[size_t(k)] = c;
        auto *p = new ImageControl(c);
        p->setIndex(k);
        p->setStretch(true);
        p->setBounds(120, 120, 1455, 975);
        Photo[size_t(k)] = p;
    }
    // The work picture: every dropped picture is put here before ReafficherPhoto copies it into a
    // frame's photo.
    ImageTemp = new PictureBox(this);
    ImageTemp->setVisible(false);

    Bas = new SSPanel(FondCentre);
    Bas->setBounds(0, 10560, 12015, 615);
    Bas->setTransparent(true);
    Statusbar = new LabelControl(Bas);
    Statusbar->setBounds(120, 200, 11055, 400);
    Statusbar->setFont(policeVerdana(8.25));
    Statusbar->setBackColor(Qt::transparent);
    Statusbar->setCaption(QStringLiteral(" "));
    ImgWeb = new ImageControl(Bas);
    ImgWeb->setBounds(11280, 80, 615, 615);

    // Each 100 ms tick shows the next globe picture; showEvent and hideEvent start and stop the
    // timer.
    Timer1.setInterval(100);
    connect(&Timer1, &QTimer::timeout, this, &Uc_Plugins::Timer1_Timer);

    UserControl_Initialize();
    Traduction();
}

Uc_Plugins::~Uc_Plugins() = default;

void Uc_Plugins::UserControl_Initialize()
{
    TerminerCadre(12052);
    m_animation = 1;
    // The globe turns while the page is on screen only (showEvent, hideEvent):
    // a hidden page never wakes the program.
    // The start page: the browser opens it at the page's first show.
    LstUrl->setEditText(platform::ProgramFolder::filePath(QStringLiteral("help/index.htm")));
    // Reads at most "Url 0" to "Url 1000" and stops at the first missing key. The default
    // "nothing" marks a missing key, so an address stored as that text also ends the list.
    for (int i = 0; i <= 1000; ++i) {
        const QString value = platform::GetSetting(kSectionListe, cleListe(i), QStringLiteral("nothing"));
        if (value == QLatin1String("nothing"))
            break;
        LstUrl->addItem(value);
    }
    // Clearing the selection and then setting the text shows the start page without selecting any
    // remembered item.
    LstUrl->setCurrentIndex(-1);
    LstUrl->setEditText(platform::ProgramFolder::filePath(QStringLiteral("help/index.htm")));
    // The start page and the folder "Photos" were made at start.
}

void Uc_Plugins::ChargerImagesFond()
{
    ToolPage::ChargerImagesFond();
    // Runs after the base class has loaded the background, so the panel gets the new picture.
    CadreUrl->setPicture(FondCentre->Picture());
}

void Uc_Plugins::Traduction()
{
    poserLegende(TabTraduction[26], 10);
    Frame[1]->setTitle(TabTraduction[46]);
    Frame[2]->setTitle(TabTraduction[118]);
}

void Uc_Plugins::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    Timer1.stop();
}

void Uc_Plugins::showEvent(QShowEvent *event)
{
    // The globe turns at every show, the desktop's own included.
    Timer1.start();
    ToolPage::showEvent(event);
}

void Uc_Plugins::UserControl_Show()
{
    Traduction();
    // Later shows only translate; the browser and its current page are kept.
    if (!WB)
        creerNavigateur();
}

void Uc_Plugins::UserControl_Resize()
{
    const auto d = plugins::DisposerPage(FondCentre->Width(), FondCentre->Height());
    // DisposerPage gives nothing when the size allows no layout; the page then keeps its previous
    // geometry.
    if (!d)
        return;
    Frame[1]->setGeometry(enPixels(d->Frame1));
    Frame[2]->setGeometry(enPixels(d->Frame2));
    // Kept in m_wb so that a browser made later, or a replacement viewer, takes the current
    // layout.
    m_wb = d->WB;
    placerNavigateur();
    Bas->setLeft(0);
    Bas->setTop(d->BasTop);
}

void Uc_Plugins::placerNavigateur()
{
    if (WB)
        WB->setGeometry(enPixels(m_wb));
}

void Uc_Plugins::creerNavigateur()
{
    QString why;
    WebView *view = creerWebView(Frame[1], &why);
    brancherNavigateur(view);
    if (!why.isEmpty())
        WB_StatusTextChange(why);
    // Whichever view was made, it opens the help index.
    WB->Navigate(platform::ProgramFolder::filePath(QStringLiteral("help/index.htm")));
}

void Uc_Plugins::brancherNavigateur(WebView *view)
{
    WB = view;
    WB->setObjectName(QStringLiteral("WB"));
    placerNavigateur();
    WB->show();
    // These connections are made for each view, because the failure handler calls this method
    // again with the replacement.
    connect(WB, &WebView::StatusTextChange, this, &Uc_Plugins::WB_StatusTextChange);
    connect(WB, &WebView::NavigateComplete2, this, &Uc_Plugins::WB_NavigateComplete2);
    connect(WB, &WebView::DocumentComplete, this, &Uc_Plugins::WB_DocumentComplete);
    connect(WB, &WebView::EngineFailed, this, [this](const QString &why) {
        // The engine's process died: the plain viewer takes over.
        const QString last = WB->LocationURL();
        WB->hide();
        WB->deleteLater();
        brancherNavigateur(new PlainWebView(Frame[1]));
        WB_StatusTextChange(why);
        // Only a local file is reopened in the plain viewer; a web address is not reloaded.
        if (QUrl(last).isLocalFile())
            WB->Navigate(QUrl(last).toLocalFile());
    });
}

QStringList Uc_Plugins::adresses() const
{
    QStringList list;
    for (int i = 0; i < LstUrl->count(); ++i)
        list << LstUrl->itemText(i);
    return list;
}

void Uc_Plugins::Navigation_Click(int Index)
{
    switch (Index) {
    case 0:
        if (WB)
            WB->GoBack();
        break;
    case 1:
        if (WB)
            WB->Stop();
        break;
    case 2:
        if (WB)
            WB->GoForward();
        break;
    case 3: {
        // Read first, because creating the browser loads the start page, whose completion handlers
        // rewrite the edit text.
        const QString text = LstUrl->currentText();
        if (!WB)
            creerNavigateur();
        WB->Navigate(text);
        // Stored exactly as typed, untrimmed; Go then also remembers the address.
        platform::SaveSetting(QStringLiteral("Url"), QStringLiteral("UrlDefaut"), text);
        memoriserAdresse();
        break;
    }
    case 4:
        memoriserAdresse();
        break;
    case 5:
        oublierAdresse();
        break;
    default:
        break;
    }
}

void Uc_Plugins::memoriserAdresse()
{
    const QString text = LstUrl->currentText().trimmed();
    bool found = false;
    for (int i = 0; i < LstUrl->count() && !found; ++i)
        found = !text.isEmpty() && text == LstUrl->itemText(i).trimmed();
    // A blank address is never remembered.
    if (!found && !text.isEmpty()) {
        const QString typed = LstUrl->currentText();
        LstUrl->addItem(text);
        // When the list was empty, addItem makes the new item current and replaces the edit text;
        // the typed text is put back.
        LstUrl->setEditText(typed);
        platform::Settings::removeSection(platform::kAppName, kSectionListe);
    }
    // When nothing was added, the existing keys are simply written over in the same order.
    ecrireListe();
}

void Uc_Plugins::oublierAdresse()
{
    const int selected = LstUrl->currentIndex();
    // currentIndex is −1 when no item is selected; nothing is removed then, but the list is still
    // rewritten.
    if (selected >= 0 && selected < LstUrl->count()) {
        const QString text = LstUrl->currentText();
        LstUrl->removeItem(selected);
        LstUrl->setCurrentIndex(-1);
        LstUrl->setEditText(text);
    }
    // The section is cleared because the list may now be one shorter. With three items, removing
    // one would otherwise leave the old "Url 2" key to come back at the next start.
    platform::Settings::removeSection(platform::kAppName, kSectionListe);
    ecrireListe();
}

void Uc_Plugins::ecrireListe()
{
    for (int i = 0; i < LstUrl->count(); ++i)
        platform::SaveSetting(kSectionListe, cleListe(i), LstUrl->itemText(i));
}

void Uc_Plugins::LstUrl_KeyPress(int KeyAscii)
{
    if (KeyAscii == 13)
        Navigation_Click(3);
}

void Uc_Plugins::WB_StatusTextChange(const QString &text) { Statusbar->setCaption(text); }

void Uc_Plugins::WB_NavigateComplete2(const QString &address) { LstUrl->setEditText(address); }

void Uc_Plugins::WB_DocumentComplete(const QString &address) { LstUrl->setEditText(address); }

void Uc_Plugins::Timer1_Timer()
{
    const QVector<QPixmap> &globes = ImagesAnimation(QStringLiteral("globe"));
    // m_animation counts from 1. value() gives a null pixmap when the index is out of range, so an
    // empty set of pictures shows nothing.
    ImgWeb->setPicture(globes.value(m_animation - 1).toImage());
    // Wraps around: with 12 pictures, 12 > 11 gives 1, while 11 gives 12.
    m_animation = m_animation > globes.size() - 1 ? 1 : m_animation + 1;
}

void Uc_Plugins::ReafficherPhoto(CadreDepot *frame, ImageControl *photo)
{
    // The photo stays hidden unless the fit below succeeds.
    photo->setVisible(false);
    photo->setStretch(true);
    const QImage image = ImageTemp->Picture();
    photo->setPicture(image);
    // AjusterPhoto works in twips, so the pixel size is converted first. When it gives no
    // rectangle, or the image is null, the photo stays hidden.
    const auto r = plugins::AjusterPhoto(frame->Width(), frame->Height(), platform::twips::fromPixels(image.width()),
                                         platform::twips::fromPixels(image.height()));
    if (!r || image.isNull())
        return;
    photo->setBounds(r->Left, r->Top, r->Width, r->Height);
    photo->setVisible(true);
}

QImage Uc_Plugins::imageDeposee(const QMimeData *data, QString *tag) const
{
    if (!data)
        return QImage();
    // The first local file, as a folder window gives it.
    QList<QUrl> web;
    // The first local file ends the search even when it does not load. The tag is then set, but
    // the caller discards it with the null image.
    for (const QUrl &url : data->urls()) {
        if (url.isLocalFile()) {
            const QString path = url.toLocalFile();
            *tag = path;
            return chargerImage(path);
        }
        // Web addresses are gathered in drop order; only the first one is fetched.
        const QString scheme = url.scheme().toLower();
        if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
            web << url;
    }
    // Picture data, as a browser gives it.
    if (data->hasImage()) {
        const QImage image = qvariant_cast<QImage>(data->imageData());
        if (!image.isNull()) {
            *tag = nomPropose(web.value(0));
            return image;
        }
    }
    // An address of a picture.
    if (web.isEmpty() && data->hasText()) {
        const QUrl url(data->text().trimmed());
        const QString scheme = url.scheme().toLower();
        if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
            web << url;
    }
    if (web.isEmpty())
        return QImage();
    platform::HttpRequest request;
    request.url = web.first().toString();
    request.connectTimeoutMs = limites().connectMs;
    request.deadlineMs = limites().totalMs;
    request.maxBytes = limites().maxBytes;
    // The request blocks; poll keeps the shell painted while it waits.
    request.poll = [] { shell().keepPainted(); };
    const platform::HttpResponse reply = platform::HttpClient::perform(request);
    // Anything other than a completed 2xx reply gives no picture.
    if (!reply.completed() || reply.status < 200 || reply.status >= 300)
        return QImage();
    const QImage image = decoder(reply.body);
    if (!image.isNull())
        *tag = nomPropose(web.first());
    return image;
}

bool Uc_Plugins::CadrePhoto_OLEDragDrop(int Index, const QMimeData *data)
{
    if (Index < 0 || Index > 5)
        return false;
    QString tag;
    QImage image;
    {
        // The wait cursor covers the fetch, which can last up to the total time limit.
        setCursor(Qt::WaitCursor);
        image = imageDeposee(data, &tag);
        unsetCursor();
    }
    // Nothing usable: the frame keeps its picture and its tag.
    if (image.isNull())
        return false;
    // The tag is replaced only after a picture was obtained.
    ImageTemp->setPicture(image);
    CadrePhoto[size_t(Index)]->Tag = tag;
    ReafficherPhoto(CadrePhoto[size_t(Index)], Photo[size_t(Index)]);
    return true;
}

void Uc_Plugins::CadrePhoto_Click(int Index)
{
    if (Index < 0 || Index > 5)
        return;
    CadreDepot *frame = CadrePhoto[size_t(Index)];
    const QImage image = Photo[size_t(Index)]->Picture();
    // An empty frame, or one without a tag, ignores the click.
    if (frame->Tag.isEmpty() || image.isNull())
        return;
    Cdlg.InitDir = platform::ProgramFolder::filePath(QStringLiteral("Photos"));
    Cdlg.FileName = frame->Tag;
    Cdlg.DialogTitle = TabTraduction[105];
    Cdlg.Filter = TabTraduction[75] + QStringLiteral("|*.bmp;*.jpg");
    // The filter has a single pair, so its index is 1.
    Cdlg.FilterIndex = 1;
    // A cancel writes nothing.
    if (!Cdlg.ShowSave(FenetreDialogues(this)))
        return;
    const QString path = Cdlg.FileName;
    // A failed write keeps the tag.
    if (!EnregistrerImageBmp(image, path))
        return;
    // The tag follows the last saved path, so the next click proposes that file.
    frame->Tag = path;
}
