/*
 * Splits and joins the "@@" track lists held in the record's fields 4 and 5.
 */
#include "model/AlbumRecord.h"

QStringList separerListe(const QString &text)
{
    if (text.isEmpty())
        return {};
    return text.split(kSeparateurListe);
}

QString joindreListe(const QStringList &pieces)
{
    return pieces.join(kSeparateurListe);
}
