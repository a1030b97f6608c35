/*
 * Implements the dialog object's operations. It builds the filter text from the file-type bit set,
 * copies Style into the dialog module's StyleDialogue, and passes the stored properties to
 * modCMDialog's open, colour and font procedures.
 */
#include "clsCommDlg.h"

#include "modCMDialog.h"

#include "platform/ValueRules.h"

#include <QPalette>
#include <QWidget>

#include <array>

namespace {

struct FileType {
    qint32 bit;
    const char *description;
    const char *pattern;
};

constexpr std::array<FileType, 11> kFileTypes = {{
    {2, "Bitmap images (*.bmp)", "*.bmp"},
    {4, "Word documents (*.doc)", "*.doc"},
    {8, "Enhanced Metafile (*.emf)", "*.emf"},
    {16, "Applications (*.exe)", "*.exe"},
    {32, "GIF images (*.gif)", "*.gif"},
    {64, "Icon images (*.ico)", "*.ico"},
    {128, "JPG images (*.jpg)", "*.jpg"},
    {256, "MIDI sequence (*.mid)", "*.mid"},
    {512, "Text documents (*.txt)", "*.txt"},
    {1024, "Wave audio files (*.wav)", "*.wav"},
    {2048, "Windows Metafile (*.wmf)", "*.wmf"},
}};

} // namespace

QString clsCommDlg::filterForTypes(qint32 value)
{
    const QChar nul(0);
    QString text;
    // Only the exact value 1 gives the all-files pair; 3 goes to the loop, where bit 1 matches
    // nothing.
    if (value == 1) {
        text = nul + QStringLiteral("All files (*.*)") + nul + QStringLiteral("*.*");
    } else {
        for (const FileType &type : kFileTypes) {
            if (value & type.bit)
                text += nul + QLatin1String(type.description) + nul + QLatin1String(type.pattern);
        }
    }
    // Each pair begins with a NUL, so dropping the first character leaves separators only between
    // items: 2|128 gives "Bitmap images (*.bmp)\0*.bmp\0JPG images (*.jpg)\0*.jpg", and 0 gives an
    // empty text.
    return text.mid(1);
}

void clsCommDlg::setFilter2(qint32 value)
{
    m_filter2 = value;
    m_filter = filterForTypes(value);
}

void clsCommDlg::setStyle(qint32 value)
{
    m_style = value;
    StyleDialogue = value;
}

QString clsCommDlg::ShowOpen(QWidget *FenetreProprietaire)
{
    // Flags are recomputed from Style on each call, so a value set earlier through setFlags is
    // overwritten.
    m_flags = m_style != 0 ? kFlagsExplorer : 0;
    qint32 codeErreur = 0;
    return OuvrirFichierDlg(FenetreProprietaire, codeErreur, m_filter, m_initDir, m_dialogTitle,
                            m_filterIndex, m_flags, m_fileName);
}

std::optional<quint32> clsCommDlg::ShowColor(QWidget *FenetreProprietaire)
{
    qint32 codeErreur = 0;
    // Without an owner, the dialog starts on colour 0.
    const quint32 background =
        FenetreProprietaire
            ? platform::vb::fromQColor(FenetreProprietaire->palette().color(QPalette::Window))
            : 0u;
    return ChoisirCouleurDlg(FenetreProprietaire, codeErreur, qint32(background), 0);
}

QString clsCommDlg::ShowFont(QWidget *FenetreProprietaire)
{
    return ChoisirPoliceDlg(FenetreProprietaire);
}
