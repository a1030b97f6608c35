#include "CommonDialog.h"

#include "DialogSeam.h"
#include "ImpressionSysteme.h"
#include "Printer.h"
#include "ProgramFolder.h"
#include "platform/ProcessState.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTreeView>

namespace platform {

namespace {

// The folder in which a file was chosen last: a file dialog starts there when
// it is given neither a folder nor a path.
QString &folderChosenLast()
{
    static QString folder;
    return folder;
}

// A fresh start has chosen no file yet.
AMBRELO_STATE_RESET([] { folderChosenLast().clear(); });

void rememberChosenFile(const QString &path)
{
    const QFileInfo info(path);
    if (info.isAbsolute())
        folderChosenLast() = info.absolutePath();
}

QVariantMap seamRequest(const FileDialogRequest &request)
{
    QVariantMap fields{{QStringLiteral("title"), request.title},
                       {QStringLiteral("filter"), request.filter},
                       {QStringLiteral("filters"), fileNameFilters(request.filter)},
                       {QStringLiteral("filterIndex"), request.filterIndex},
                       {QStringLiteral("initialDir"), request.initialDir},
                       {QStringLiteral("initialFile"), request.initialFile},
                       {QStringLiteral("directory"),
                        fileDialogStartFolder(request.initialDir, request.initialFile)},
                       {QStringLiteral("flags"), request.flags}};
    fields.insert(request.extra);
    return fields;
}

FileChoice readSeamAnswer(const QVariant &answer)
{
    FileChoice choice;
    if (answer.typeId() == QMetaType::QVariantMap) {
        const QVariantMap map = answer.toMap();
        choice.path = map.value(QStringLiteral("path")).toString();
        bool ok = false;
        const int index = map.value(QStringLiteral("filterIndex")).toInt(&ok);
        if (ok)
            choice.filterIndex = index;
    } else if (answer.canConvert<QString>()) {
        choice.path = answer.toString();
    }
    return choice;
}

// The chosen path as every caller gets it; a cancel carries no filter.
FileChoice settle(FileChoice choice)
{
    if (choice.path.isEmpty())
        return {};
    choice.path = QDir::cleanPath(choice.path);
    rememberChosenFile(choice.path);
    return choice;
}

// Where a description's closing list of file patterns begins ("Images
// [*.bmp;*.jpg]", "Images (*.bmp, *.jpg)", "Images {*.bmp *.jpg}"), or -1
// when it ends otherwise. Every item of the list must be a pattern (holding
// "*" or "?"): "Images (bmp)" lists no patterns.
qsizetype shownPatternsStart(const QString &description)
{
    static const QRegularExpression listed(
        QStringLiteral(R"(\s*(?:\(([^()]*)\)|\[([^\[\]]*)\]|\{([^{}]*)\})\s*$)"));
    const QRegularExpressionMatch match = listed.match(description);
    if (!match.hasMatch())
        return -1;
    const QString inside = match.captured(1) + match.captured(2) + match.captured(3);
    static const QRegularExpression separators(QStringLiteral("[;,\\s]+"));
    const QStringList items = inside.split(separators, Qt::SkipEmptyParts);
    if (items.isEmpty())
        return -1;
    for (const QString &item : items)
        if (!item.contains(QLatin1Char('*')) && !item.contains(QLatin1Char('?')))
            return -1;
    return match.capturedStart(0);
}

} // namespace

QStringList fileNameFilters(const QString &filter)
{
    QStringList result;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts.at(i).trimmed();
        if (description.isEmpty())
            break;
        QStringList patterns = parts.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString &one : patterns)
            one = one.trimmed();
        patterns.removeAll(QString());
        if (patterns.isEmpty())
            continue;
        const QString suffix = QLatin1Char('(') + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
        if (description.endsWith(suffix, Qt::CaseInsensitive)) {
            result << description;
            continue;
        }
        // A description that already lists patterns at its end, in whatever
        // brackets and separators: the list is the one the dialog reads, so it
        // is written once, as the dialog reads it, and holds the real patterns.
        if (const qsizetype listed = shownPatternsStart(description); listed >= 0)
            description.truncate(listed);
        description = description.trimmed();
        description.replace(QLatin1Char('('), QLatin1Char('[')).replace(QLatin1Char(')'), QLatin1Char(']'));
        result << description + QLatin1Char(' ') + suffix;
    }
    return result;
}

int filterRowForIndex(int filterIndex, int pairCount)
{
    if (filterIndex >= 1 && filterIndex <= pairCount)
        return filterIndex - 1;
    return 0;
}

QString fileDialogStartFolder(const QString &initialDir, const QString &initialFile)
{
    const auto exists = [](const QString &folder) { return !folder.isEmpty() && QFileInfo(folder).isDir(); };
    if (!initialDir.isEmpty()) {
        const QFileInfo info(initialDir);
        const QString folder = info.isFile() ? info.absolutePath() : initialDir;
        if (exists(folder))
            return folder;
    }
    if (initialFile.contains(QLatin1Char('/'))) {
        const QString folder = QFileInfo(initialFile).absolutePath();
        if (exists(folder))
            return folder;
    }
    if (exists(folderChosenLast()))
        return folderChosenLast();
    // A folder of the program's that is missing (not made, or a program
    // folder that cannot be written) is not replaced by the program folder
    // itself: the user could not save there either.
    if (initialDir.isEmpty() && exists(ProgramFolder::path()))
        return ProgramFolder::path();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (exists(documents))
        return documents;
    return QDir::homePath();
}

std::optional<FileChoice> askFileDialogSeam(const FileDialogRequest &request)
{
    const QString kind = request.save ? QStringLiteral("saveFile") : QStringLiteral("openFile");
    const auto answer = dialogs::answer(kind, seamRequest(request));
    if (!answer)
        return std::nullopt;
    return settle(readSeamAnswer(*answer));
}

std::unique_ptr<QFileDialog> makeFileDialog(QWidget *owner, const FileDialogRequest &request)
{
    auto dialog = std::make_unique<QFileDialog>(owner);
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    if (request.save) {
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        dialog->setOption(QFileDialog::DontConfirmOverwrite, true);
    } else {
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode(request.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    }
    // Qt's own default caption would follow the installed translation; these
    // are the program's words whatever is installed.
    if (!request.title.isEmpty())
        dialog->setWindowTitle(request.title);
    else
        dialog->setWindowTitle(request.save ? QStringLiteral("Enregistrer sous") : QStringLiteral("Ouvrir"));

    const QStringList filters = fileNameFilters(request.filter);
    if (!filters.isEmpty()) {
        dialog->setNameFilters(filters);
        dialog->selectNameFilter(filters.at(filterRowForIndex(request.filterIndex, int(filters.size()))));
    }
    // Patterns match without regard to case ("*.jpg" lists "PHOTO.JPG").
    dialog->setFilter(dialog->filter() & ~QDir::CaseSensitive);
    // Size, type and date take the room their texts need; the name the rest.
    if (auto *details = dialog->findChild<QTreeView *>(QStringLiteral("treeView"))) {
        QHeaderView *header = details->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < header->count(); ++column)
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }

    dialog->setDirectory(fileDialogStartFolder(request.initialDir, request.initialFile));
    if (!request.initialFile.isEmpty())
        dialog->selectFile(QFileInfo(request.initialFile).fileName());
    return dialog;
}

FileChoice chooseFile(QWidget *owner, const FileDialogRequest &request,
                      const std::function<void(QFileDialog &)> &decorate)
{
    if (auto answer = askFileDialogSeam(request))
        return *answer;

    FileChoice choice;
    const std::unique_ptr<QFileDialog> dialog = makeFileDialog(owner, request);
    if (decorate)
        decorate(*dialog);
    if (dialog->exec() == QDialog::Accepted) {
        choice.path = dialog->selectedFiles().value(0);
        // The dialog's own list: it tidies the blanks of the texts it is given.
        const int row = int(dialog->nameFilters().indexOf(dialog->selectedNameFilter()));
        if (row >= 0)
            choice.filterIndex = row + 1;
    }
    return settle(choice);
}

bool CommonDialog::ShowOpen(QWidget *owner) { return show(owner, false); }

bool CommonDialog::ShowSave(QWidget *owner) { return show(owner, true); }

bool CommonDialog::ShowPrinter(QWidget *owner)
{
    m_cancelled = true;
    Printer &printing = currentPrinter();
    // The dialog starts on the printer asked for, else on the one printing uses.
    bool toFile = PrinterName.isEmpty() && printing.fileChosen();
    QString name = PrinterName.isEmpty() && !toFile ? printing.name() : PrinterName;
    int copies = std::max(1, Copies);
    const QVariantMap request{{QStringLiteral("title"), DialogTitle},
                              {QStringLiteral("printerName"), name},
                              {QStringLiteral("toFile"), toFile},
                              {QStringLiteral("copies"), copies},
                              {QStringLiteral("flags"), Flags}};
    if (const auto answer = dialogs::answer(QStringLiteral("printer"), request)) {
        toFile = false;
        name.clear();
        if (answer->typeId() == QMetaType::QVariantMap) {
            const QVariantMap map = answer->toMap();
            name = map.value(QStringLiteral("printerName")).toString();
            toFile = map.value(QStringLiteral("toFile")).toBool();
            copies = map.value(QStringLiteral("copies"), copies).toInt();
        } else if (answer->canConvert<QString>()) {
            name = answer->toString();
        }
        if (name.isEmpty() && !toFile)
            return false;
    } else if (ImpressionSysteme *impression = impressionSysteme()) {
        if (!impression->choisir(owner, DialogTitle, name, toFile, copies))
            return false;
    } else {
        dialogs::tell(owner, DialogTitle.isEmpty() ? QStringLiteral("Imprimer") : DialogTitle,
                      QString::fromUtf8(kSansModuleImpression));
        return false;
    }
    m_cancelled = false;
    if (toFile)
        printing.chooseFile();
    else
        printing.choosePrinter(name);
    PrinterName = toFile ? QString() : name;
    Copies = std::max(1, copies);
    return true;
}

bool CommonDialog::show(QWidget *owner, bool save)
{
    FileDialogRequest request;
    request.save = save;
    request.title = DialogTitle;
    request.filter = Filter;
    request.filterIndex = FilterIndex;
    request.initialDir = InitDir;
    request.initialFile = FileName;
    request.flags = Flags;
    const FileChoice choice = chooseFile(owner, request);
    m_cancelled = choice.cancelled();
    if (m_cancelled)
        return false;
    FileName = choice.path;
    FilterIndex = std::max(1, choice.filterIndex.value_or(FilterIndex));
    return true;
}

} // namespace platform
