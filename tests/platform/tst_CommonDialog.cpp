/*
 * Tests the platform dialog helpers. They cover the handler seam, where a ScopedHandler gets the
 * dialog kind and a request map and may answer with a QVariant instead of a dialog being shown.
 * They also cover turning pipe-separated filter strings into Qt name filters, choosing the start
 * folder, the QFileDialog that makeFileDialog builds, and the CommonDialog object that wraps all
 * of these. Some cases rely on state an earlier answer leaves: a chosen file's folder becomes the
 * folder chosen last, and a chosen printer becomes the current one that the next printer dialog
 * starts on. Each slot runs inside a fresh TestEnvironment made in init and dropped in cleanup.
 */
#include "TestSupport.h"

#include "platform/CommonDialog.h"
#include "platform/DialogSeam.h"
#include "platform/Printer.h"
#include "platform/ProgramFolder.h"
#include "platform/RecordingPrinter.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QListView>
#include <QMimeDatabase>
#include <QTreeView>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using platform::CommonDialog;
using platform::FileChoice;
using platform::FileDialogRequest;

namespace commondialogtest {

bool touch(const QString &path)
{
    QFile file(path);
    // True only when the open and the one-byte write both succeed, so a QVERIFY around it fails on
    // either.
    return file.open(QIODevice::WriteOnly) && file.write("x") == 1;
}

// The names the dialog's file list shows, once the folder has been read.
QStringList listedNames(QFileDialog &dialog)
{
    // The list view is found as the child named listView; with no such view or no model yet, an
    // empty list comes back, so a QTRY_COMPARE caller keeps waiting.
    auto *view = dialog.findChild<QListView *>(QStringLiteral("listView"));
    if (!view || !view->model())
        return {};
    QStringList names;
    const QModelIndex root = view->rootIndex();
    for (int row = 0; row < view->model()->rowCount(root); ++row)
        names << view->model()->index(row, 0, root).data().toString();
    // Sorted so the result does not hang on the order the view lists entries in.
    names.sort();
    return names;
}

} // namespace commondialogtest

using namespace commondialogtest;

class tst_CommonDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { m_env = std::make_unique<testsupport::TestEnvironment>(); }
    void cleanup() { m_env.reset(); }

    void seamAnswers_data();
    void seamAnswers();
    void seamRequest();
    void nameFilters_data();
    void nameFilters();
    void filterRow_data();
    void filterRow();
    void startFolder_data();
    void startFolder();
    void dialogBuilt_data();
    void dialogBuilt();
    void patternsIgnoreCase_data();
    void patternsIgnoreCase();
    void dialogSpeaksFrench();
    void realDialogChoiceAndCancel_data();
    void realDialogChoiceAndCancel();
    void fileChoiceAndCancel_data();
    void fileChoiceAndCancel();
    void printerChoiceAndCancel_data();
    void printerChoiceAndCancel();
    void printerChoiceReachesPrinting_data();
    void printerChoiceReachesPrinting();

private:
    std::unique_ptr<testsupport::TestEnvironment> m_env;
};

// Every answer a handler may give a file dialog, read in the one place that
// reads them. filterIndex -1: the answer names no pair.
void tst_CommonDialog::seamAnswers_data()
{
    QTest::addColumn<bool>("save");
    QTest::addColumn<QVariant>("answer");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("filterIndex");
    QTest::newRow("a path") << false << QVariant(QStringLiteral("/a/c.txt")) << "/a/c.txt" << -1;
    // The answered path is normalised: /a/b/../c.txt gives /a/c.txt.
    QTest::newRow("a path, cleaned") << true << QVariant(QStringLiteral("/a/b/../c.txt")) << "/a/c.txt" << -1;
    QTest::newRow("path and filter")
        << true << QVariant(QVariantMap{{"path", "/x/y.bmp"}, {"filterIndex", 2}}) << "/x/y.bmp" << 2;
    // A filterIndex given as the text "3" is read as the number 3, while text that is no number
    // gives no pair at all.
    QTest::newRow("filter given as text")
        << false << QVariant(QVariantMap{{"path", "/x/y.bmp"}, {"filterIndex", "3"}}) << "/x/y.bmp" << 3;
    QTest::newRow("map without filter") << false << QVariant(QVariantMap{{"path", "/x/y.bmp"}}) << "/x/y.bmp" << -1;
    QTest::newRow("filter that is no number")
        << false << QVariant(QVariantMap{{"path", "/x/y.bmp"}, {"filterIndex", "jpg"}}) << "/x/y.bmp" << -1;
    // Any answer without a nonempty path counts as a cancel, even a map that carries a
    // filterIndex, and then no pair is reported.
    QTest::newRow("empty text: cancel") << false << QVariant(QString()) << "" << -1;
    QTest::newRow("empty map: cancel") << true << QVariant(QVariantMap{}) << "" << -1;
    QTest::newRow("a filter but no path: cancel") << false << QVariant(QVariantMap{{"filterIndex", 4}}) << "" << -1;
    QTest::newRow("no value: cancel") << false << QVariant() << "" << -1;
}

void tst_CommonDialog::seamAnswers()
{
    QFETCH(bool, save);
    QFETCH(QVariant, answer);
    QFETCH(QString, path);
    QFETCH(int, filterIndex);
    QStringList kinds;
    // The handler records every kind it is asked for and answers each request with this row's
    // value.
    platform::dialogs::ScopedHandler handler([&](const QString &kind, const QVariantMap &) {
        kinds << kind;
        return std::optional<QVariant>(answer);
    });
    FileDialogRequest request;
    request.save = save;
    request.filter = QStringLiteral("Textes|*.txt|Images|*.bmp");
    const std::optional<FileChoice> choice = platform::askFileDialogSeam(request);
    QVERIFY(choice);
    // Exactly one request is made, of kind saveFile or openFile as the request's save flag says.
    QCOMPARE(kinds, QStringList{save ? QStringLiteral("saveFile") : QStringLiteral("openFile")});
    QCOMPARE(choice->path, path);
    // cancelled() holds exactly when the path is empty.
    QCOMPARE(choice->cancelled(), path.isEmpty());
    QCOMPARE(choice->filterIndex.value_or(-1), filterIndex);

    // The dialog helper takes the same answer and shows nothing.
    const FileChoice chosen = platform::chooseFile(nullptr, request, [](QFileDialog &) {
        // This decorate callback is reached only if a dialog is built, which must not happen here.
        QFAIL("no dialog is built when the seam answers");
    });
    QCOMPARE(chosen.path, path);
    QCOMPARE(chosen.filterIndex.value_or(-1), filterIndex);
}

// What a handler is told, and a handler that gives no answer leaves the
// choice to the real dialog.
void tst_CommonDialog::seamRequest()
{
    QTemporaryDir dir;
    QVariantMap seen;
    // Returning an empty optional gives no answer, so askFileDialogSeam returns nothing and the
    // choice would fall to a real dialog.
    platform::dialogs::ScopedHandler handler([&](const QString &, const QVariantMap &request) {
        seen = request;
        return std::optional<QVariant>();
    });
    FileDialogRequest request;
    request.title = QStringLiteral("Titre");
    request.filter = QStringLiteral("Textes|*.txt|Images (bmp)|*.bmp;*.jpg");
    request.filterIndex = 2;
    // An empty initialDir is passed on empty, while the directory entry comes from initialFile:
    // the folder of dir/a.txt is dir.
    request.initialDir = QString();
    request.initialFile = dir.filePath(QStringLiteral("a.txt"));
    request.flags = 4;
    request.extra.insert(QStringLiteral("style"), 1);
    QVERIFY(!platform::askFileDialogSeam(request));
    QCOMPARE(seen.value(QStringLiteral("title")).toString(), QStringLiteral("Titre"));
    QCOMPARE(seen.value(QStringLiteral("filter")).toString(), request.filter);
    // The request carries both the raw filter and the Qt name filters made from it, where (bmp)
    // has turned into [bmp].
    QCOMPARE(seen.value(QStringLiteral("filters")).toStringList(),
             (QStringList{QStringLiteral("Textes (*.txt)"), QStringLiteral("Images [bmp] (*.bmp *.jpg)")}));
    QCOMPARE(seen.value(QStringLiteral("filterIndex")).toInt(), 2);
    QCOMPARE(seen.value(QStringLiteral("initialDir")).toString(), QString());
    QCOMPARE(seen.value(QStringLiteral("initialFile")).toString(), request.initialFile);
    QCOMPARE(seen.value(QStringLiteral("directory")).toString(), dir.path());
    QCOMPARE(seen.value(QStringLiteral("flags")).toInt(), 4);
    // Entries of extra reach the map at top level, beside the fixed keys.
    QCOMPARE(seen.value(QStringLiteral("style")).toInt(), 1);
}

void tst_CommonDialog::nameFilters_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("expected");
    // Each description and pattern pair becomes one Qt filter, the semicolons between patterns
    // turned into blanks inside parentheses.
    QTest::newRow("patterns added in parentheses")
        << "Textes|*.txt|Images|*.jpg;*.png" << QStringList{"Textes (*.txt)", "Images (*.jpg *.png)"};
    QTest::newRow("descriptions that carry their patterns")
        << "Bitmap images (*.bmp)|*.bmp|JPG images (*.JPG)|*.jpg"
        << QStringList{"Bitmap images (*.bmp)", "JPG images (*.JPG)"};
    QTest::newRow("other parentheses become brackets")
        << "Images (bmp)|*.bmp;*.jpg" << QStringList{"Images [bmp] (*.bmp *.jpg)"};
    // Patterns the description lists are replaced by the pair's own, each once: *.bmp;*.jpg in the
    // description and *.bmp;*.jpg;*.jpeg after the bar give the three.
    QTest::newRow("patterns that differ from the description's: the real ones, once")
        << "Photos (*.bmp;*.jpg)|*.bmp;*.jpg;*.jpeg" << QStringList{"Photos (*.bmp *.jpg *.jpeg)"};
    QTest::newRow("patterns listed with semicolons")
        << "Tous les fichiers images (*.bmp;*.wmf;*.ico)|*.bmp;*.wmf;*.ico"
        << QStringList{"Tous les fichiers images (*.bmp *.wmf *.ico)"};
    QTest::newRow("patterns listed in square brackets")
        << "Tous les fichiers images [*.bmp;*.wmf;*.ico]|*.bmp;*.wmf;*.ico"
        << QStringList{"Tous les fichiers images (*.bmp *.wmf *.ico)"};
    // Braces with commas are read as a pattern list too, and the real patterns take their place,
    // so *.BMP becomes *.bmp.
    QTest::newRow("patterns listed in braces, with commas")
        << "Images {*.BMP, *.jpg}|*.bmp;*.jpg" << QStringList{"Images (*.bmp *.jpg)"};
    QTest::newRow("patterns listed with blanks, a blank after")
        << "Images (*.bmp  *.jpg) |*.bmp;*.jpg" << QStringList{"Images (*.bmp *.jpg)"};
    // Brackets that do not end the description stay part of its text, and the patterns are
    // appended after it.
    QTest::newRow("brackets before the end are the description's")
        << "Images [*.bmp] du scanner|*.bmp" << QStringList{"Images [*.bmp] du scanner (*.bmp)"};
    QTest::newRow("blanks around patterns and descriptions")
        << " Jaquettes | *.audiocd ; *.dvd " << QStringList{"Jaquettes (*.audiocd *.dvd)"};
    // An empty description ends the parse, so B is lost here, whereas an empty pattern list drops
    // only its own description and the parse goes on to B.
    QTest::newRow("an empty description ends the list") << "A|*.a||B|*.b" << QStringList{"A (*.a)"};
    QTest::newRow("a description without patterns is dropped") << "A||B|*.b" << QStringList{"B (*.b)"};
    QTest::newRow("a description alone") << "A" << QStringList{};
    QTest::newRow("empty") << "" << QStringList{};
}

void tst_CommonDialog::nameFilters()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, expected);
    QCOMPARE(platform::fileNameFilters(filter), expected);
}

void tst_CommonDialog::filterRow_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("row");
    // filterIndex counts pairs from 1, and 0 is read as the first; an index above count, a
    // negative one or no pairs at all falls back to row 0, so index 5 of 6 pairs is row 4.
    QTest::newRow("0 starts on the first pair") << 0 << 6 << 0;
    QTest::newRow("1 is the first pair") << 1 << 6 << 0;
    QTest::newRow("5 is the fifth") << 5 << 6 << 4;
    QTest::newRow("last") << 6 << 6 << 5;
    QTest::newRow("beyond the list") << 7 << 6 << 0;
    QTest::newRow("negative") << -3 << 6 << 0;
    QTest::newRow("no pairs") << 2 << 0 << 0;
}

void tst_CommonDialog::filterRow()
{
    QFETCH(int, index);
    QFETCH(int, count);
    QFETCH(int, row);
    QCOMPARE(platform::filterRowForIndex(index, count), row);
}

// "<dir>" stands for a fresh folder holding sub/a.txt (and no folder
// "none"), "<program>" for the program folder, "<documents>" for the user's
// documents folder (made for the rows that expect it), "<home>" for the
// home folder.
void tst_CommonDialog::startFolder_data()
{
    QTest::addColumn<QString>("initialDir");
    QTest::addColumn<QString>("initialFile");
    QTest::addColumn<QString>("chosenBefore");
    QTest::addColumn<QString>("expected");
    // An existing initialDir wins over initialFile.
    QTest::newRow("a folder") << "<dir>/sub" << "<dir>/a.txt" << "" << "<dir>/sub";
    // A missing initialDir falls back to the folder chosen last while it exists, then to the
    // documents folder, then to home.
    QTest::newRow("a missing folder: the documents") << "<dir>/none" << "" << "" << "<documents>";
    QTest::newRow("a missing folder: where a file was chosen last")
        << "<dir>/none" << "" << "<dir>/sub/a.txt" << "<dir>/sub";
    QTest::newRow("a missing folder of the program's, the folder chosen last gone: the documents")
        << "<program>/jaquettes" << "" << "<dir>/none/a.txt" << "<documents>";
    QTest::newRow("a missing folder, no documents folder: home") << "<dir>/none" << "" << "" << "<home>";
    // With neither folder nor file given and the folder chosen last gone, the program folder is
    // used, not the documents folder.
    QTest::newRow("nothing, the folder chosen last gone: the program folder")
        << "" << "" << "<dir>/none/a.txt" << "<program>";
    // A path that names a file stands for the folder holding it.
    QTest::newRow("a file given as folder: its folder") << "<dir>/sub/a.txt" << "" << "" << "<dir>/sub";
    QTest::newRow("no folder: the file's") << "" << "<dir>/sub/a.txt" << "" << "<dir>/sub";
    // A bare name carries no folder, so the program folder is used.
    QTest::newRow("no folder, a bare name") << "" << "a.txt" << "" << "<program>";
    QTest::newRow("no folder, the file's folder is gone") << "" << "<dir>/none/a.txt" << "" << "<program>";
    QTest::newRow("nothing: where a file was chosen last") << "" << "" << "<dir>/sub/a.txt" << "<dir>/sub";
    QTest::newRow("a name: where a file was chosen last") << "" << "b.txt" << "<dir>/sub/a.txt" << "<dir>/sub";
    QTest::newRow("nothing, nothing chosen") << "" << "" << "" << "<program>";
}

void tst_CommonDialog::startFolder()
{
    QFETCH(QString, initialDir);
    QFETCH(QString, initialFile);
    QFETCH(QString, chosenBefore);
    QFETCH(QString, expected);
    // The folder of every row is gone at its end, so no row sees another's
    // choice as the folder chosen last.
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    QVERIFY(touch(dir.filePath(QStringLiteral("sub/a.txt"))));
    // Documents lies under the test home and is made only for rows that expect it, so the other
    // rows see it missing and fall through to home.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QVERIFY(documents.startsWith(m_env->homeFolder()));
    if (expected == QLatin1String("<documents>"))
        QVERIFY(QDir().mkpath(documents));
    // The program-folder row needs jaquettes absent, so its missing-folder fallback is what gets
    // tested.
    QVERIFY(!QDir(platform::ProgramFolder::filePath(QStringLiteral("jaquettes"))).exists());
    // Puts the real paths in for the placeholders; text is a copy, so a row's fetched value stays
    // as it was.
    const auto place = [&](QString text) {
        return text.replace(QStringLiteral("<dir>"), dir.path())
            .replace(QStringLiteral("<program>"), platform::ProgramFolder::path())
            .replace(QStringLiteral("<documents>"), documents)
            .replace(QStringLiteral("<home>"), QDir::homePath());
    };
    // The folder chosen last is set by answering one seam request with that path; the handler ends
    // with this block, so it answers no later request.
    if (!chosenBefore.isEmpty()) {
        platform::dialogs::ScopedHandler handler([&](const QString &, const QVariantMap &) {
            return std::optional<QVariant>(place(chosenBefore));
        });
        QVERIFY(!platform::askFileDialogSeam({})->cancelled());
    }
    QCOMPARE(platform::fileDialogStartFolder(place(initialDir), place(initialFile)), place(expected));
}

void tst_CommonDialog::dialogBuilt_data()
{
    QTest::addColumn<bool>("save");
    QTest::addColumn<bool>("mustExist");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("filterIndex");
    QTest::addColumn<QString>("expectedTitle");
    QTest::addColumn<QString>("expectedFilter");
    QTest::addColumn<int>("fileMode");
    // An empty title gives Ouvrir or Enregistrer sous by mode; filterIndex 0 picks the first pair
    // and 2 the second; mustExist gives ExistingFile only when opening, while a save dialog is
    // AnyFile.
    QTest::newRow("open, first pair") << false << true << "" << 0 << "Ouvrir" << "Textes (*.txt)"
                                      << int(QFileDialog::ExistingFile);
    QTest::newRow("open any name") << false << false << "Choisir" << 2 << "Choisir" << "Images (*.bmp *.jpg)"
                                   << int(QFileDialog::AnyFile);
    QTest::newRow("save") << true << true << "" << 2 << "Enregistrer sous" << "Images (*.bmp *.jpg)"
                          << int(QFileDialog::AnyFile);
}

void tst_CommonDialog::dialogBuilt()
{
    QFETCH(bool, save);
    QFETCH(bool, mustExist);
    QFETCH(QString, title);
    QFETCH(int, filterIndex);
    QFETCH(QString, expectedTitle);
    QFETCH(QString, expectedFilter);
    QFETCH(int, fileMode);
    QTemporaryDir dir;
    FileDialogRequest request;
    request.save = save;
    request.mustExist = mustExist;
    request.title = title;
    request.filter = QStringLiteral("Textes|*.txt|Images|*.bmp;*.jpg");
    request.filterIndex = filterIndex;
    request.initialDir = dir.path();
    request.initialFile = QStringLiteral("/elsewhere/nom.txt");
    const std::unique_ptr<QFileDialog> dialog = platform::makeFileDialog(nullptr, request);
    // The Qt-built dialog is required rather than a native one, so the widgets and texts the other
    // cases inspect exist.
    QVERIFY(dialog->testOption(QFileDialog::DontUseNativeDialog));
    QCOMPARE(dialog->acceptMode(), save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    QCOMPARE(int(dialog->fileMode()), fileMode);
    // The program asks before replacing a file, in its own words.
    QCOMPARE(dialog->testOption(QFileDialog::DontConfirmOverwrite), save);
    QCOMPARE(dialog->windowTitle(), expectedTitle);
    QCOMPARE(dialog->nameFilters(), (QStringList{"Textes (*.txt)", "Images (*.bmp *.jpg)"}));
    QCOMPARE(dialog->selectedNameFilter(), expectedFilter);
    QCOMPARE(dialog->directory().absolutePath(), QDir(dir.path()).absolutePath());
    QCOMPARE(dialog->selectedFiles().value(0), QDir(dir.path()).filePath(QStringLiteral("nom.txt")));
}

void tst_CommonDialog::patternsIgnoreCase_data()
{
    QTest::addColumn<int>("filterIndex");
    QTest::addColumn<QStringList>("listed");
    // Matching ignores case: *.jpg lists PHOTO.JPG and holiday.Jpg but not scan.jpeg, and the
    // folder sub is listed under every filter.
    QTest::newRow("jpg lists every case, not jpeg") << 2 << QStringList{"PHOTO.JPG", "holiday.Jpg", "sub"};
    QTest::newRow("emf") << 3 << QStringList{"drawing.EMF", "sub"};
    QTest::newRow("0: first pair, bitmaps") << 0 << QStringList{"a.bmp", "sub"};
}

void tst_CommonDialog::patternsIgnoreCase()
{
    QFETCH(int, filterIndex);
    QFETCH(QStringList, listed);
    QTemporaryDir dir;
    for (const char *name : {"PHOTO.JPG", "holiday.Jpg", "scan.jpeg", "a.bmp", "drawing.EMF", "notes.txt"})
        QVERIFY(touch(dir.filePath(QString::fromLatin1(name))));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));

    FileDialogRequest request;
    request.filter = QStringLiteral("Bitmap images (*.bmp)|*.bmp|JPG images (*.jpg)|*.jpg|Metafiles|*.emf");
    request.filterIndex = filterIndex;
    request.initialDir = dir.path();
    const std::unique_ptr<QFileDialog> dialog = platform::makeFileDialog(nullptr, request);
    // The list fills only once the folder has been read after showing, so the names are polled
    // until they match.
    dialog->show();
    QTRY_COMPARE(listedNames(*dialog), listed);
}

// Under the French interface the dialog's own words are French, and so are
// the types it gives its files and folders.
void tst_CommonDialog::dialogSpeaksFrench()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Photos")));
    QVERIFY(touch(dir.filePath(QStringLiteral("lancer.sh"))));
    // The shell script type's comment is checked first, so the type column below can only show
    // French when the MIME data gives French texts.
    QCOMPARE(QMimeDatabase().mimeTypeForName(QStringLiteral("application/x-shellscript")).comment(),
             QStringLiteral("script shell"));

    FileDialogRequest request;
    request.filter = QStringLiteral("Tous les fichiers|*");
    request.initialDir = dir.path();
    const std::unique_ptr<QFileDialog> dialog = platform::makeFileDialog(nullptr, request);
    // The detail view puts each entry's type in column 2, read below beside the name in column 0.
    dialog->setViewMode(QFileDialog::Detail);
    dialog->resize(700, 400);
    dialog->show();
    auto *details = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
    QVERIFY(details && details->model());
    const auto types = [details] {
        QStringList out;
        const QModelIndex root = details->rootIndex();
        for (int row = 0; row < details->model()->rowCount(root); ++row)
            out << details->model()->index(row, 0, root).data().toString() + QLatin1Char(':')
                       + details->model()->index(row, 2, root).data().toString();
        out.sort();
        return out;
    };
    // Polled, since the rows appear only after the folder is read.
    QTRY_COMPARE(types(), (QStringList{"Photos:Dossier", "lancer.sh:script shell"}));
    QCOMPARE(details->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nom"));
    QCOMPARE(details->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Taille"));
    QCOMPARE(dialog->labelText(QFileDialog::FileType), QStringLiteral("Fichiers de type :"));
    testsupport::saveOutputImage(testsupport::grabWidget(dialog.get()), QStringLiteral("file-dialog-french.png"));
}

// The real dialog, answered as a user would: the pair and the file chosen
// come back, the chosen file's folder becomes the one chosen last; a cancel
// gives nothing.
void tst_CommonDialog::realDialogChoiceAndCancel_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("chosen") << true;
    QTest::newRow("cancelled") << false;
}

void tst_CommonDialog::realDialogChoiceAndCancel()
{
    QFETCH(bool, accept);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("b.bmp"));
    QVERIFY(touch(file));
    FileDialogRequest request;
    request.filter = QStringLiteral("Textes|*.txt|Images|*.bmp;*.jpg");
    request.initialDir = dir.path();
    bool decorated = false;
    // The decorate callback gets the built dialog; the zero-delay timer runs once control is back
    // in the event loop, by then inside the dialog's wait, and its parent is the dialog so it dies
    // with it.
    const FileChoice choice = platform::chooseFile(nullptr, request, [&](QFileDialog &dialog) {
        decorated = true;
        QTimer::singleShot(0, &dialog, [&dialog, accept, file] {
            if (!accept) {
                dialog.reject();
                return;
            }
            // Selecting the second pair by its Qt text must come back as filterIndex 2, counted
            // from 1.
            dialog.selectNameFilter(QStringLiteral("Images (*.bmp *.jpg)"));
            dialog.selectFile(file);
            static_cast<QDialog &>(dialog).accept(); // as the Open button
        });
    });
    QVERIFY(decorated);
    QCOMPARE(choice.cancelled(), !accept);
    if (accept) {
        QCOMPARE(choice.path, file);
        QCOMPARE(choice.filterIndex.value_or(-1), 2);
        // With nothing given, the start folder is now the folder of the file just chosen.
        QCOMPARE(platform::fileDialogStartFolder(QString(), QString()), dir.path());
    } else {
        // A cancel reports no pair.
        QVERIFY(!choice.filterIndex);
    }
}

// The dialog object's own part: what it hands over and where the choice goes.
void tst_CommonDialog::fileChoiceAndCancel_data()
{
    QTest::addColumn<bool>("save");
    QTest::addColumn<QVariant>("answer");
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("filterIndex");
    // A plain path keeps FilterIndex at its old 2; a map sets it, a pair 0 being stored as 1; a
    // cancel keeps both FileName and FilterIndex as they were.
    QTest::newRow("open, a path keeps the pair") << false << QVariant(QStringLiteral("/a/c.txt")) << true
                                                 << "/a/c.txt" << 2;
    QTest::newRow("save, path and filter")
        << true << QVariant(QVariantMap{{"path", "/x/y.bmp"}, {"filterIndex", 1}}) << true << "/x/y.bmp" << 1;
    QTest::newRow("a pair 0 counts as the first")
        << false << QVariant(QVariantMap{{"path", "/x/y.bmp"}, {"filterIndex", 0}}) << true << "/x/y.bmp" << 1;
    QTest::newRow("cancelled") << true << QVariant(QString()) << false << "start" << 2;
}

void tst_CommonDialog::fileChoiceAndCancel()
{
    QFETCH(bool, save);
    QFETCH(QVariant, answer);
    QFETCH(bool, chosen);
    QFETCH(QString, fileName);
    QFETCH(int, filterIndex);
    QVariantMap seen;
    QString seenKind;
    platform::dialogs::ScopedHandler handler([&](const QString &kind, const QVariantMap &request) {
        seenKind = kind;
        seen = request;
        return std::optional<QVariant>(answer);
    });
    CommonDialog dlg;
    dlg.DialogTitle = QStringLiteral("Titre");
    dlg.Filter = QStringLiteral("Textes|*.txt|Images (bmp)|*.bmp;*.jpg");
    dlg.FilterIndex = 2;
    dlg.InitDir = QStringLiteral("/start/dir");
    dlg.FileName = QStringLiteral("start");
    dlg.Flags = 4;
    // ShowSave or ShowOpen returns true on a choice, and Cancelled() says the opposite.
    QCOMPARE(save ? dlg.ShowSave() : dlg.ShowOpen(), chosen);
    QCOMPARE(dlg.Cancelled(), !chosen);
    QCOMPARE(seenKind, save ? QStringLiteral("saveFile") : QStringLiteral("openFile"));
    QCOMPARE(seen.value(QStringLiteral("title")).toString(), QStringLiteral("Titre"));
    QCOMPARE(seen.value(QStringLiteral("filter")).toString(), dlg.Filter);
    QCOMPARE(seen.value(QStringLiteral("filterIndex")).toInt(), 2);
    QCOMPARE(seen.value(QStringLiteral("initialDir")).toString(), QStringLiteral("/start/dir"));
    QCOMPARE(seen.value(QStringLiteral("flags")).toInt(), 4);
    // FileName goes out as initialFile and InitDir as initialDir unchanged, though /start/dir does
    // not exist.
    QCOMPARE(seen.value(QStringLiteral("initialFile")).toString(), QStringLiteral("start"));
    QCOMPARE(dlg.FileName, fileName);
    QCOMPARE(dlg.FilterIndex, filterIndex);
}

void tst_CommonDialog::printerChoiceAndCancel_data()
{
    QTest::addColumn<QVariant>("answer");
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<QString>("printer");
    QTest::addColumn<int>("copies");
    // A plain text answer names the printer and leaves one copy; a map can give copies too; a
    // cancel keeps the previous name, Avant.
    QTest::newRow("a name") << QVariant(QStringLiteral("Bureau")) << true << "Bureau" << 1;
    QTest::newRow("name and copies") << QVariant(QVariantMap{{"printerName", "Salon"}, {"copies", 3}}) << true
                                     << "Salon" << 3;
    QTest::newRow("cancelled") << QVariant(QString()) << false << "Avant" << 1;
}

void tst_CommonDialog::printerChoiceAndCancel()
{
    QFETCH(QVariant, answer);
    QFETCH(bool, chosen);
    QFETCH(QString, printer);
    QFETCH(int, copies);
    QString seenKind;
    QVariantMap seen;
    platform::dialogs::ScopedHandler handler([&](const QString &kind, const QVariantMap &request) {
        seenKind = kind;
        seen = request;
        return std::optional<QVariant>(answer);
    });
    CommonDialog dlg;
    dlg.PrinterName = QStringLiteral("Avant");
    QCOMPARE(dlg.ShowPrinter(), chosen);
    QCOMPARE(dlg.Cancelled(), !chosen);
    QCOMPARE(seenKind, QStringLiteral("printer"));
    // The request starts on the PrinterName already set.
    QCOMPARE(seen.value(QStringLiteral("printerName")).toString(), QStringLiteral("Avant"));
    QCOMPARE(dlg.PrinterName, printer);
    QCOMPARE(dlg.Copies, copies);
}

// The printer chosen is the one printing uses, whichever printer is
// installed; the next dialog starts on it.
void tst_CommonDialog::printerChoiceReachesPrinting_data()
{
    QTest::addColumn<QVariant>("answer");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("toFile");
    QTest::newRow("a printer") << QVariant(QStringLiteral("Bureau")) << "Bureau" << false;
    QTest::newRow("a printer in a map") << QVariant(QVariantMap{{"printerName", "Salon"}}) << "Salon" << false;
    // Choosing the PDF file leaves the printer's name as the environment's test printer and
    // empties PrinterName; a cancel changes nothing.
    QTest::newRow("the PDF file") << QVariant(QVariantMap{{"toFile", true}}) << "Imprimante de test" << true;
    QTest::newRow("cancelled") << QVariant() << "Imprimante de test" << false;
}

void tst_CommonDialog::printerChoiceReachesPrinting()
{
    QFETCH(QVariant, answer);
    QFETCH(QString, name);
    QFETCH(bool, toFile);
    platform::Printer &printing = platform::currentPrinter();
    // currentPrinter must be the printer the test environment installs, so the choice is checked
    // on the object printing uses.
    QVERIFY(&printing == &m_env->printer());
    QList<QVariantMap> seen;
    platform::dialogs::ScopedHandler handler([&](const QString &, const QVariantMap &request) {
        seen << request;
        return std::optional<QVariant>(answer);
    });
    CommonDialog dlg;
    // ShowPrinter succeeds exactly when the handler answers with a valid value; an invalid
    // QVariant is a cancel.
    QCOMPARE(dlg.ShowPrinter(), answer.isValid());
    QCOMPARE(printing.name(), name);
    QCOMPARE(printing.fileChosen(), toFile);
    QCOMPARE(dlg.PrinterName, answer.isValid() && !toFile ? name : QString());

    // A second dialog shows what the first left behind, so each handler call is collected in seen.
    CommonDialog next;
    next.ShowPrinter();
    QCOMPARE(seen.size(), 2);
    // The first request starts on the test printer, not printing to file.
    QCOMPARE(seen[0].value(QStringLiteral("printerName")).toString(), QStringLiteral("Imprimante de test"));
    QCOMPARE(seen[0].value(QStringLiteral("toFile")).toBool(), false);
    // The second names the printer just chosen, or no name with toFile set when the PDF file was
    // chosen.
    QCOMPARE(seen[1].value(QStringLiteral("printerName")).toString(), toFile ? QString() : name);
    QCOMPARE(seen[1].value(QStringLiteral("toFile")).toBool(), toFile);
}

AMBRELO_TEST_CLASS(tst_CommonDialog)
#include "tst_CommonDialog.moc"
