/*
 * Finds the window that owns a tool page's dialogs, and writes a picture as BMP data through
 * platform::writeUserFile, asking before replacing an existing file and telling the user when the
 * write fails.
 */
#include "ToolDialogs.h"

#include "platform/FileWriter.h"

#include "core/FrmQuestion.h"
#include "core/Shell.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QWidget>

QWidget *FenetreDialogues(QWidget *page)
{
    // The main window comes first; without one, the page's own window is used, and a null page
    // then gives null.
    if (auto *w = qobject_cast<QWidget *>(shell().window()))
        return w;
    return page ? page->window() : nullptr;
}

bool EnregistrerImageBmp(const QImage &image, const QString &path)
{
    // A null picture or an empty path fails silently, with no question and no message.
    if (image.isNull() || path.isEmpty())
        return false;
    if (QFileInfo::exists(path)
        && !PoserQuestion(QStringLiteral("Le fichier « %1 » existe déjà. Voulez-vous le remplacer ?")
                              .arg(QDir::toNativeSeparators(path))))
        return false;
    const platform::WriteResult written = platform::writeUserFile(path, [&image](QIODevice &device, QString &why) {
        QImageWriter writer(&device, "bmp");
        if (writer.write(image))
            return true;
        why = writer.errorString();
        return false;
    });
    if (written)
        return true;
    Informer(QStringLiteral("L'image n'a pas pu être enregistrée dans « %1 » : %2.")
                 .arg(QDir::toNativeSeparators(path), written.cause()));
    return false;
}
