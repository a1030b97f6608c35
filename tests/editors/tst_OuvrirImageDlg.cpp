#include "TestSupport.h"

#include "editors/OuvrirImageDlg.h"
#include "core/clsCommDlg.h"
#include "core/frmControls.h"
#include "core/modCMDialog.h"

#include "platform/DialogSeam.h"
#include "platform/ProgramFolder.h"
#include "platform/Settings.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <cmath>

namespace {

// A 100 × 50 picture in four coloured quarters.
QImage quarters(QSize size = QSize(100, 50))
{
    QImage image(size, QImage::Format_RGB32);
    const int w = size.width() / 2, h = size.height() / 2;
    QPainter p(&image);
    p.fillRect(0, 0, w, h, Qt::red);
    p.fillRect(w, 0, size.width() - w, h, Qt::green);
    p.fillRect(0, h, w, size.height() - h, Qt::blue);
    p.fillRect(w, h, size.width() - w, size.height() - h, Qt::yellow);
    return image;
}

QColor at(const QImage &image, int x, int y) { return image.pixelColor(x, y); }

// The file list area and a child widget in the dialog's coordinates.
QRect inDialog(QWidget *dialogue, QWidget *child)
{
    return QRect(child->mapTo(dialogue, QPoint(0, 0)), child->size());
}

// Clicks a file in the dialog's file list, as a user does; false when the
// file is not listed within a few seconds.
bool clickFile(QFileDialog *dialogue, const QString &path)
{
    auto *view = dialogue->findChild<QListView *>(QStringLiteral("listView"));
    auto *model = view ? qobject_cast<QFileSystemModel *>(view->model()) : nullptr;
    if (!model)
        return false;
    const bool listed = QTest::qWaitFor(
        [&] { return !view->visualRect(model->index(path)).isEmpty(); }, 5000);
    if (!listed)
        return false;
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(model->index(path)).center());
    return true;
}

QString setting(const char *key)
{
    return platform::GetSetting(QStringLiteral("Header"), QString::fromLatin1(key));
}

} // namespace

class tst_OuvrirImageDlg : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void dossierDuChemin_data();
    void dossierDuChemin();
    void previewStretchAndNatural();
    void rememberedSettings();
    void storedSettingsOutOfRange_data();
    void storedSettingsOutOfRange();
    void previewPanelInRealDialog();
    void realDialogChosenByUser();

private:
    std::unique_ptr<testsupport::TestEnvironment> m_env;
    std::unique_ptr<QTemporaryDir> m_pics;
    QString m_jpg, m_bmp, m_emf, m_sub;
};

void tst_OuvrirImageDlg::init()
{
    m_env = std::make_unique<testsupport::TestEnvironment>();
    m_pics = std::make_unique<QTemporaryDir>();
    m_jpg = m_pics->filePath(QStringLiteral("Photo Vacances.JPG"));
    m_bmp = m_pics->filePath(QStringLiteral("quarters.bmp"));
    m_emf = m_pics->filePath(QStringLiteral("drawing.emf"));
    m_sub = m_pics->filePath(QStringLiteral("sub"));
    QImage photo(300, 200, QImage::Format_RGB32);
    QPainter p(&photo);
    QLinearGradient gradient(0, 0, 300, 200);
    gradient.setColorAt(0, QColor(30, 60, 160));
    gradient.setColorAt(1, QColor(250, 200, 40));
    p.fillRect(photo.rect(), gradient);
    p.setPen(Qt::white);
    p.drawEllipse(QPoint(150, 100), 60, 60);
    p.end();
    QVERIFY(photo.save(m_jpg, "JPG"));
    QVERIFY(quarters().save(m_bmp, "BMP"));
    QFile emf(m_emf); // a metafile Qt cannot read
    QVERIFY(emf.open(QIODevice::WriteOnly));
    emf.write(QByteArray(120, '\x01'));
    emf.close();
    QVERIFY(QDir().mkpath(m_sub));
}

void tst_OuvrirImageDlg::cleanup()
{
    releasePreviewPanel();
    m_pics.reset();
    m_env.reset();
}

void tst_OuvrirImageDlg::dossierDuChemin_data()
{
    QTest::addColumn<QString>("chemin");
    QTest::addColumn<QString>("dossier");
    QTest::addColumn<QString>("dernier");
    QTest::newRow("absolute") << "/home/u/a.jpg" << "/home/u/" << "a.jpg";
    QTest::newRow("in the root") << "/a.jpg" << "/" << "a.jpg";
    QTest::newRow("bare name") << "a.jpg" << "/" << "a.jpg";
    QTest::newRow("relative") << "pics/2024/b c.png" << "pics/2024/" << "b c.png";
    QTest::newRow("doubled separators") << "//srv//photos/a.jpg" << "/srv/photos/" << "a.jpg";
    QTest::newRow("ends with a separator") << "/home/u/" << "/home/u/" << "";
    QTest::newRow("backslashes are part of a name") << "C:\\x\\a.jpg" << "/" << "C:\\x\\a.jpg";
    QTest::newRow("accents") << "/home/é/Été.jpg" << "/home/é/" << "Été.jpg";
    const QString deep = "/" + QString("dossier/").repeated(40);
    QTest::newRow("long path") << deep + "photo.jpg" << deep << "photo.jpg";
}

void tst_OuvrirImageDlg::dossierDuChemin()
{
    QFETCH(QString, chemin);
    QFETCH(QString, dossier);
    QFETCH(QString, dernier);
    QString last = QStringLiteral("unchanged?");
    QCOMPARE(DossierDuChemin(chemin, last), dossier);
    QCOMPARE(last, dernier);
}

void tst_OuvrirImageDlg::previewStretchAndNatural()
{
    const QImage picture = quarters();
    QImage stretched(120, 100, QImage::Format_RGB32);
    QImage natural(120, 100, QImage::Format_RGB32);
    natural.fill(Qt::black); // cleared before painting
    paintPreview(stretched, picture, true);
    paintPreview(natural, picture, false);

    // Stretched: the picture fills the whole box, proportions lost.
    QCOMPARE(at(stretched, 2, 2), QColor(Qt::red));
    QCOMPARE(at(stretched, 117, 2), QColor(Qt::green));
    QCOMPARE(at(stretched, 2, 97), QColor(Qt::blue));
    QCOMPARE(at(stretched, 117, 97), QColor(Qt::yellow));
    QCOMPARE(at(stretched, 30, 45), QColor(Qt::red)); // quarter now 60 × 50

    // Natural: top-left corner at 100 × 50, the rest cleared.
    QCOMPARE(at(natural, 2, 2), QColor(Qt::red));
    QCOMPARE(at(natural, 97, 2), QColor(Qt::green));
    QCOMPARE(at(natural, 2, 47), QColor(Qt::blue));
    QCOMPARE(at(natural, 99, 49), QColor(Qt::yellow));
    QCOMPARE(at(natural, 100, 0), previewBackground());
    QCOMPARE(at(natural, 0, 50), previewBackground());
    QCOMPARE(at(natural, 119, 99), previewBackground());

    // Larger than the box at natural size: cut off at the right and bottom.
    const QImage big = quarters(QSize(300, 240));
    QImage cut(120, 100, QImage::Format_RGB32);
    paintPreview(cut, big, false);
    QCOMPARE(at(cut, 119, 99), QColor(Qt::red));

    // No picture yet: just cleared.
    paintPreview(cut, QImage(), true);
    QCOMPARE(at(cut, 60, 50), previewBackground());

    QImage both(250, 100, QImage::Format_RGB32);
    both.fill(Qt::darkGray);
    QPainter p(&both);
    p.drawImage(0, 0, stretched);
    p.drawImage(130, 0, natural);
    p.end();
    testsupport::saveOutputImage(both, QStringLiteral("picture-preview-stretch.png"));
}

void tst_OuvrirImageDlg::rememberedSettings()
{
    QVariantMap seen;
    QVariant reply;
    int calls = 0;
    platform::dialogs::ScopedHandler handler(
        [&](const QString &kind, const QVariantMap &request) -> std::optional<QVariant> {
            if (kind != QLatin1String("openFile"))
                return std::nullopt;
            ++calls;
            seen = request;
            return reply;
        });

    // First run, nothing stored: the program folder and the first pair.
    reply = QVariantMap{{"path", m_jpg}, {"filterIndex", 5}};
    QString chemin;
    OuvrirImageDlg(chemin);
    QCOMPARE(calls, 1);
    QCOMPARE(chemin, m_jpg);
    QCOMPARE(seen.value("initialDir").toString(), platform::ProgramFolder::path());
    QCOMPARE(seen.value("initialFile").toString(), QString());
    QCOMPARE(seen.value("filterIndex").toInt(), 0);
    QCOMPARE(seen.value("filters").toStringList().value(0), QStringLiteral("Bitmap images (*.bmp)"));
    QCOMPARE(seen.value("style").toInt(), 1);
    QCOMPARE(setting("InitDir"), m_pics->path() + "/");
    QCOMPARE(setting("FilterIndex"), QStringLiteral("5"));
    QVERIFY(!frmControls::instance()); // the panel form is unloaded after each run

    // An empty slot starts in the folder used last, on the pair used last.
    reply = QVariantMap{{"path", m_bmp}, {"filterIndex", 1}};
    chemin.clear();
    OuvrirImageDlg(chemin);
    QCOMPARE(seen.value("initialDir").toString(), m_pics->path() + "/");
    QCOMPARE(seen.value("filterIndex").toInt(), 5);
    QCOMPARE(chemin, m_bmp);
    QCOMPARE(setting("FilterIndex"), QStringLiteral("1"));

    // A slot with a photo: its file name, no start folder; the dialog still
    // opens in the photo's folder.
    QTemporaryDir other;
    const QString elsewhere = other.filePath(QStringLiteral("x.gif"));
    reply = QVariant(elsewhere);
    chemin = m_jpg;
    OuvrirImageDlg(chemin);
    QCOMPARE(seen.value("initialFile").toString(), QStringLiteral("Photo Vacances.JPG"));
    QCOMPARE(seen.value("initialDir").toString(), QString());
    QCOMPARE(seen.value("directory").toString(), m_pics->path());
    QCOMPARE(chemin, elsewhere);
    QCOMPARE(setting("InitDir"), other.path() + "/");

    // Cancel from a slot with a photo: nothing chosen, the photo's folder is
    // written, the filter index stays.
    reply = QVariantMap{{"path", ""}};
    chemin = m_jpg;
    OuvrirImageDlg(chemin);
    QCOMPARE(chemin, QString());
    QCOMPARE(setting("InitDir"), m_pics->path() + "/");
    QCOMPARE(setting("FilterIndex"), QStringLiteral("1"));

    // Cancel from an empty slot writes the start folder back unchanged.
    chemin.clear();
    OuvrirImageDlg(chemin);
    QCOMPARE(chemin, QString());
    QCOMPARE(setting("InitDir"), m_pics->path() + "/");

    // A name without any folder is no choice.
    reply = QStringLiteral("typed.jpg");
    chemin.clear();
    OuvrirImageDlg(chemin);
    QCOMPARE(chemin, QString());

    // An unreadable picture type is chosen like any other.
    reply = m_emf;
    OuvrirImageDlg(chemin);
    QCOMPARE(chemin, m_emf);
}

void tst_OuvrirImageDlg::storedSettingsOutOfRange_data()
{
    QTest::addColumn<QString>("filterIndex");
    QTest::addColumn<int>("expected");
    QTest::newRow("text") << "abc" << 0;
    QTest::newRow("beyond 16 bits") << "99999" << 0;
    QTest::newRow("spaces around") << " 4 " << 4;
}

void tst_OuvrirImageDlg::storedSettingsOutOfRange()
{
    QFETCH(QString, filterIndex);
    QFETCH(int, expected);
    platform::SaveSetting(QStringLiteral("Header"), QStringLiteral("FilterIndex"), filterIndex);
    platform::SaveSetting(QStringLiteral("Header"), QStringLiteral("InitDir"), QString());
    QVariantMap seen;
    platform::dialogs::ScopedHandler handler(
        [&](const QString &, const QVariantMap &request) -> std::optional<QVariant> {
            seen = request;
            return QString();
        });
    QString chemin;
    OuvrirImageDlg(chemin);
    QCOMPARE(seen.value("filterIndex").toInt(), expected);
    QCOMPARE(seen.value("initialDir").toString(), platform::ProgramFolder::path());
}

void tst_OuvrirImageDlg::previewPanelInRealDialog()
{
    StyleDialogue = 1;
    frmControls &form = frmControls::charger();
    preparePreviewPanel();
    QPointer<PreviewBox> preview = form.picPreview();
    QPointer<QCheckBox> stretch = form.chkPreview();
    QVERIFY(stretch->isChecked());

    auto dialogue = makeOpenDialog(&form, clsCommDlg::filterForTypes(kTypesImages), m_pics->path(),
                                   QString(), 5, clsCommDlg::kFlagsExplorer, QString());
    dialogue->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialogue.get()));

    // The panel stands at the right of the file list.
    QVERIFY(dialogue->isAncestorOf(preview));
    QVERIFY(dialogue->isAncestorOf(stretch));
    QWidget *list = dialogue->findChild<QSplitter *>(QStringLiteral("splitter"));
    QVERIFY(list);
    const QRect l = inDialog(dialogue.get(), list);
    const QRect p = inDialog(dialogue.get(), preview);
    const QRect c = inDialog(dialogue.get(), stretch);
    const int x = l.left();
    QCOMPARE(p.top(), l.top());
    QCOMPARE(p.height(), l.height());
    QCOMPARE(p.width(), int(std::lround(1.2 * l.height())));
    QCOMPARE(p.left() - (l.right() + 1), 2 * x);
    QCOMPARE(dialogue->width() - (p.right() + 1), 2 * x);
    QCOMPARE(c.top(), p.bottom() + 1 + 15);
    QVERIFY(std::abs(c.center().x() - p.center().x()) <= 1);
    QVERIFY(dialogue->isVisible() && preview->isVisible() && stretch->isVisible());

    // Selecting a picture in the list previews it, with its size as tooltip.
    QVERIFY(clickFile(dialogue.get(), m_jpg));
    QTRY_COMPARE(preview->toolTip(), QString::number(QFileInfo(m_jpg).size()));
    QCOMPARE(FichierApercu, m_jpg);
    const QImage jpgShown = preview->canvas();
    QVERIFY(jpgShown.pixelColor(jpgShown.width() - 3, jpgShown.height() - 3) != previewBackground());
    // Qt's own texts speak French, and the detail columns show their texts whole.
    auto *buttons = dialogue->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    QVERIFY(buttons);
    QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')), QStringLiteral("Annuler"));
    QCOMPARE(buttons->button(QDialogButtonBox::Open)->text().remove(QLatin1Char('&')), QStringLiteral("Ouvrir"));
    auto *lookIn = dialogue->findChild<QLabel *>(QStringLiteral("lookInLabel"));
    QVERIFY(lookIn);
    QVERIFY2(!lookIn->text().startsWith(QLatin1String("Look in")), qPrintable(lookIn->text()));
    auto *details = dialogue->findChild<QTreeView *>(QStringLiteral("treeView"));
    QVERIFY(details);
    dialogue->setViewMode(QFileDialog::Detail);
    QCoreApplication::processEvents();
    const QModelIndex row = details->currentIndex().isValid() ? details->currentIndex()
                                                              : details->model()->index(0, 0, details->rootIndex());
    QVERIFY(row.isValid());
    const QFontMetrics fm(details->font());
    for (int column = 1; column <= 3; ++column) {
        const QString text = row.siblingAtColumn(column).data().toString();
        QVERIFY2(fm.horizontalAdvance(text) < details->header()->sectionSize(column),
                 qPrintable(QStringLiteral("%1: %2").arg(column).arg(text)));
    }
    testsupport::saveOutputImage(testsupport::grabWidget(dialogue.get()),
                                 QStringLiteral("picture-open-dialog.png"));

    // The bitmap: stretched over the whole box.
    CrochetDialogue(dialogue.get(), CDN_SELCHANGE, m_bmp);
    QCOMPARE(preview->toolTip(), QString::number(QFileInfo(m_bmp).size()));
    QImage expected(preview->canvas().size(), QImage::Format_RGB32);
    paintPreview(expected, quarters(), true);
    QCOMPARE(preview->canvas(), expected);

    // An unreadable metafile keeps the last picture; its size still shows.
    CrochetDialogue(dialogue.get(), CDN_SELCHANGE, m_emf);
    QCOMPARE(preview->canvas(), expected);
    QCOMPARE(preview->toolTip(), QStringLiteral("120"));

    // A folder: picture and tooltip stay.
    CrochetDialogue(dialogue.get(), CDN_SELCHANGE, m_sub);
    QCOMPARE(preview->canvas(), expected);
    QCOMPARE(preview->toolTip(), QStringLiteral("120"));

    // "Stretch" clicked on the folder: natural size, and the tooltip empties.
    QTest::mouseClick(stretch, Qt::LeftButton, {}, QPoint(6, stretch->height() / 2));
    QVERIFY(!stretch->isChecked());
    paintPreview(expected, quarters(), false);
    QCOMPARE(preview->canvas(), expected);
    QCOMPARE(preview->toolTip(), QString());

    // Back on the bitmap, "Stretch" on again.
    CrochetDialogue(dialogue.get(), CDN_SELCHANGE, m_bmp);
    stretch->click();
    QCOMPARE(preview->toolTip(), QString::number(QFileInfo(m_bmp).size()));
    paintPreview(expected, quarters(), true);
    QCOMPARE(preview->canvas(), expected);

    // The plain style leaves the dialog alone.
    StyleDialogue = 0;
    CrochetDialogue(dialogue.get(), CDN_SELCHANGE, m_jpg);
    QCOMPARE(FichierApercu, m_bmp);
    StyleDialogue = 1;

    // Closing gives the controls back to the panel form.
    CrochetDialogue(dialogue.get(), WM_DESTROY);
    dialogue.reset();
    QVERIFY(preview && stretch);
    QCOMPARE(preview->parentWidget(), &form);
    releasePreviewPanel();
    QVERIFY(!frmControls::instance());
    QVERIFY(!preview);
}

void tst_OuvrirImageDlg::realDialogChosenByUser()
{
    // The real modal dialog, operated as a user would: choose the JPG pair,
    // select the photo, accept.
    platform::SaveSetting(QStringLiteral("Header"), QStringLiteral("InitDir"), m_pics->path());
    QString tooltipSeen, startFolder;
    bool panelShown = false;
    QTimer user;
    user.setInterval(20);
    connect(&user, &QTimer::timeout, this, [&] {
        auto *d = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!d || !d->isVisible())
            return;
        user.stop();
        startFolder = d->directory().absolutePath();
        d->selectNameFilter(d->nameFilters().value(4)); // "JPG images (*.jpg)"
        clickFile(d, m_jpg);
        auto *preview = d->findChild<PreviewBox *>();
        panelShown = preview && preview->isVisible();
        (void)QTest::qWaitFor([&] { return preview && !preview->toolTip().isEmpty(); }, 5000);
        if (preview)
            tooltipSeen = preview->toolTip();
        static_cast<QDialog *>(d)->accept(); // QFileDialog::accept, as the Open button
        // Should the click not have selected the file (a slow file-system model),
        // the dialog refuses the accept: close it so the test fails instead of hanging.
        QTimer::singleShot(5000, d, [d] {
            if (d->isVisible())
                d->reject();
        });
    });
    user.start();

    QString chemin;
    OuvrirImageDlg(chemin);
    QCOMPARE(startFolder, QDir(m_pics->path()).absolutePath());
    QCOMPARE(chemin, m_jpg);
    QVERIFY(panelShown);
    QCOMPARE(tooltipSeen, QString::number(QFileInfo(m_jpg).size()));
    QCOMPARE(setting("FilterIndex"), QStringLiteral("5"));
    QCOMPARE(setting("InitDir"), m_pics->path() + "/");
    QVERIFY(!frmControls::instance());
    QCOMPARE(StyleDialogue, 1);
}

AMBRELO_TEST_CLASS(tst_OuvrirImageDlg)
#include "tst_OuvrirImageDlg.moc"
