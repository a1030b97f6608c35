#include "ToolDialogs.h"

#include "core/FrmQuestion.h"
#include "core/Shell.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>
#include <QWidget>

QWidget *FenetreDialogues(QWidget *page)
{
    if (auto *w = qobject_cast<QWidget *>(shell().window()))
        return w;
    return page ? page->window() : nullptr;
}

bool EnregistrerImageBmp(const QImage &image, const QString &path)
{
    if (image.isNull() || path.isEmpty())
        return false;
    if (QFileInfo::exists(path)
        && !PoserQuestion(QStringLiteral("Le fichier « %1 » existe déjà. Voulez-vous le remplacer ?")
                              .arg(QDir::toNativeSeparators(path))))
        return false;
    QString erreur;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        erreur = file.errorString();
    } else {
        QImageWriter writer(&file, "bmp");
        if (!writer.write(image)) {
            erreur = writer.errorString();
            file.cancelWriting();
        } else if (!file.commit()) {
            erreur = file.errorString();
        }
    }
    if (erreur.isEmpty())
        return true;
    Informer(QStringLiteral("L'image n'a pas pu être enregistrée dans « %1 » : %2")
                 .arg(QDir::toNativeSeparators(path), erreur));
    return false;
}
