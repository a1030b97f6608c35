#include "CommonDialog.h"

#include "DialogSeam.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QVariantMap>

namespace platform {

QStringList CommonDialog::nameFilters(const QString &filter)
{
    QStringList result;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        const QString patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts).join(QLatin1Char(' '));
        // QFileDialog reads the patterns from the last parentheses of the text.
        description.replace(QLatin1Char('('), QLatin1Char('[')).replace(QLatin1Char(')'), QLatin1Char(']'));
        result << QStringLiteral("%1 (%2)").arg(description, patterns);
    }
    if (result.isEmpty())
        result << QStringLiteral("* (*)");
    return result;
}

bool CommonDialog::ShowOpen(QWidget *owner) { return show(owner, false); }

bool CommonDialog::ShowSave(QWidget *owner) { return show(owner, true); }

bool CommonDialog::ShowPrinter(QWidget *owner)
{
    m_cancelled = true;
    const QVariantMap request{{QStringLiteral("title"), DialogTitle},
                              {QStringLiteral("printerName"), PrinterName},
                              {QStringLiteral("copies"), Copies},
                              {QStringLiteral("flags"), Flags}};
    QString name;
    int copies = Copies;
    if (const auto answer = dialogs::answer(QStringLiteral("printer"), request)) {
        if (answer->typeId() == QMetaType::QVariantMap) {
            const QVariantMap map = answer->toMap();
            name = map.value(QStringLiteral("printerName")).toString();
            copies = map.value(QStringLiteral("copies"), Copies).toInt();
        } else if (answer->canConvert<QString>()) {
            name = answer->toString();
        }
    } else {
        QPrinter printer;
        if (!PrinterName.isEmpty())
            printer.setPrinterName(PrinterName);
        printer.setCopyCount(std::max(1, Copies));
        QPrintDialog dialog(&printer, owner);
        if (!DialogTitle.isEmpty())
            dialog.setWindowTitle(DialogTitle);
        if (dialog.exec() == QDialog::Accepted) {
            name = printer.printerName();
            if (name.isEmpty() && printer.outputFormat() == QPrinter::PdfFormat)
                name = printer.outputFileName();
            copies = printer.copyCount();
        }
    }
    if (name.isEmpty())
        return false;
    m_cancelled = false;
    PrinterName = name;
    Copies = std::max(1, copies);
    return true;
}

bool CommonDialog::show(QWidget *owner, bool save)
{
    m_cancelled = true;
    const QStringList filters = nameFilters(Filter);
    const QVariantMap request{{QStringLiteral("title"), DialogTitle},
                              {QStringLiteral("filter"), Filter},
                              {QStringLiteral("filters"), filters},
                              {QStringLiteral("filterIndex"), FilterIndex},
                              {QStringLiteral("initialDir"), InitDir},
                              {QStringLiteral("initialFile"), FileName},
                              {QStringLiteral("flags"), Flags}};
    QString path;
    int index = FilterIndex;
    if (const auto answer = dialogs::answer(save ? QStringLiteral("saveFile") : QStringLiteral("openFile"), request)) {
        if (answer->typeId() == QMetaType::QVariantMap) {
            const QVariantMap map = answer->toMap();
            path = map.value(QStringLiteral("path")).toString();
            index = map.value(QStringLiteral("filterIndex"), FilterIndex).toInt();
        } else if (answer->canConvert<QString>()) {
            path = answer->toString();
        }
    } else {
        // The initial folder: InitDir, or its folder when it names a file.
        QString folder = InitDir;
        if (!folder.isEmpty() && QFileInfo(folder).isFile())
            folder = QFileInfo(folder).absolutePath();
        QFileDialog dialog(owner, DialogTitle, folder);
        dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
        dialog.setOption(QFileDialog::DontUseNativeDialog, true);
        dialog.setNameFilters(filters);
        dialog.selectNameFilter(filters.value(std::max(0, FilterIndex - 1)));
        if (!FileName.isEmpty())
            dialog.selectFile(QFileInfo(FileName).fileName());
        if (dialog.exec() == QDialog::Accepted) {
            path = dialog.selectedFiles().value(0);
            index = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
        }
    }
    if (path.isEmpty())
        return false;
    m_cancelled = false;
    FileName = QDir::cleanPath(path);
    FilterIndex = std::max(1, index);
    return true;
}

} // namespace platform
