#pragma once
// The web search page ("Recherches de jaquette", "internet"): a browser with
// an address box whose list holds the remembered addresses, six navigation
// buttons, and six photo frames onto which the user drops pictures (from the
// browser or a folder window). A click on a filled frame saves its picture,
// by default into the program folder's "Photos".
//
// Remembered addresses live in the settings section "LstUrl" ("Url 0",
// "Url 1", ...), read up to the first missing key; the address last opened
// with "Go" is kept as typed under "Url" / "UrlDefaut". A blank address is
// never remembered.
//
// The browser is created, and the start page (the help's index) loaded, when
// the page is first shown, so nothing starts the web engine before the user
// asks for the page.
//
// A drop takes the first local file, else picture data, else an http or
// https address of a picture (fetched with time-outs and a size limit). A
// drop that yields no picture leaves the frame as it was. A picture that came
// with no file gets a proposed name in "Photos" as its tag, so a click saves
// it. Saving writes BMP data whatever the extension, through a temporary
// file and a rename, after asking before replacing a file.

#include "model/PluginsLayout.h"

#include "core/ToolPage.h"
#include "widgets/TwipsControls.h"
#include "platform/CommonDialog.h"

#include <QTimer>

#include <array>

class QComboBox;
class QGroupBox;
class QMimeData;
class WebView;
class vaVavode;

// A photo frame: a panel that accepts drops and remembers where its picture
// came from (its tag).
class CadreDepot : public SSPanel {
    Q_OBJECT
public:
    explicit CadreDepot(QWidget *parent = nullptr);
    QString Tag;

Q_SIGNALS:
    void Dropped(const QMimeData *data);

protected:
    void dragEnterEvent(class QDragEnterEvent *event) override;
    void dragMoveEvent(class QDragMoveEvent *event) override;
    void dropEvent(class QDropEvent *event) override;
    void enterEvent(class QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
};

class Uc_Plugins : public ToolPage {
    Q_OBJECT
public:
    explicit Uc_Plugins(QWidget *parent = nullptr);
    ~Uc_Plugins() override;

    // ---- Public operations.
    // Fits the work picture ImageTemp into photo, inside frame.
    void ReafficherPhoto(CadreDepot *frame, ImageControl *photo);
    void Traduction() override;

    // ---- Events (public so that the page can be driven as a user would).
    void Navigation_Click(int Index);
    // KeyAscii 13 (Enter) acts as "Go".
    void LstUrl_KeyPress(int KeyAscii);
    // True when the drop gave frame Index a picture.
    bool CadrePhoto_OLEDragDrop(int Index, const QMimeData *data);
    void CadrePhoto_Click(int Index);
    void Photo_Click(int Index) { CadrePhoto_Click(Index); }
    void WB_StatusTextChange(const QString &text);
    void WB_NavigateComplete2(const QString &address);
    void WB_DocumentComplete(const QString &address);
    void Timer1_Timer();
    // Lays the page out from a width of 1000 twips.
    void UserControl_Resize() override;
    // Translates the page and, at the first show, makes the browser.
    void UserControl_Show() override;

    // The remembered addresses, in list order.
    QStringList adresses() const;
    // The browser (nullptr until the page is first shown).
    WebView *navigateur() const { return WB; }
    // Index of the globe picture shown at the next tick (1 to 12).
    int indexAnimation() const { return m_animation; }

    // Limits of a picture fetched from an address dropped on a frame.
    struct LimitesTelechargement {
        int connectMs = 5000;
        int totalMs = 20000;
        qint64 maxBytes = 20 * 1024 * 1024;
    };
    static void setLimitesTelechargement(const LimitesTelechargement &limits);

    // ---- Controls (beside the frame's).
    SSPanel *CadreUrl = nullptr;
    QComboBox *LstUrl = nullptr;
    std::array<vaVavode *, 6> Navigation{};
    std::array<QGroupBox *, 3> Frame{}; // items 1 and 2
    std::array<CadreDepot *, 6> CadrePhoto{};
    std::array<ImageControl *, 6> Photo{};
    PictureBox *ImageTemp = nullptr;
    SSPanel *Bas = nullptr;
    LabelControl *Statusbar = nullptr;
    ImageControl *ImgWeb = nullptr;
    QTimer Timer1;
    platform::CommonDialog Cdlg;

protected:
    void showEvent(class QShowEvent *event) override;
    void hideEvent(class QHideEvent *event) override;
    // The frame's pictures, and the address bar in the background's.
    void ChargerImagesFond() override;

private:
    void UserControl_Initialize();
    void creerNavigateur();
    void placerNavigateur();
    void brancherNavigateur(WebView *view);
    void memoriserAdresse();
    void oublierAdresse();
    void ecrireListe();
    QImage imageDeposee(const QMimeData *data, QString *tag) const;

    WebView *WB = nullptr;
    scanner::Rect m_wb{20, 300, 11845, 7835};
    int m_animation = 1;
};
