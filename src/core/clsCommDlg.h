#pragma once
// The common dialogs for opening a file, choosing a colour and choosing a font
// behind one property-and-method object: the caller sets properties, calls a
// Show... operation and reads the result. The dialogs themselves are the
// procedures of modCMDialog.

#include <QString>
#include <QtGlobal>

#include <optional>

class QWidget;

class clsCommDlg {
public:
    // Filter2: a bit set of file types. Setting it rebuilds Filter: 1 alone
    // gives "All files (*.*)"; otherwise one pair per bit set, in this order:
    // 2 bmp, 4 doc, 8 emf, 16 exe, 32 gif, 64 ico, 128 jpg, 256 mid, 512 txt,
    // 1024 wav, 2048 wmf. Bit 1 with other bits adds nothing.
    static QString filterForTypes(qint32 value);

    qint32 FontType() const { return m_fontType; }
    void setFontType(qint32 value) { m_fontType = value; }

    // The face name of the chosen font, or an empty text.
    QString ShowFont(QWidget *FenetreProprietaire);

    qint32 Filter2() const { return m_filter2; }
    void setFilter2(qint32 value);

    // 0 plain dialog, 1 picture dialog with the preview panel. Also copied to
    // the module's StyleDialogue, which the hook reads.
    qint32 Style() const { return m_style; }
    void setStyle(qint32 value);

    // Shows nothing and changes nothing.
    void ShowSave() {}

    // The open dialog: the chosen path, or FileName after a cancel. Sets Flags
    // first (Explorer dialog with hook, long names, file and path must exist,
    // no read-only box when Style is not 0; none when it is 0) and updates
    // FilterIndex to the pair the user chose.
    QString ShowOpen(QWidget *FenetreProprietaire);

    qint16 MaxFileSize() const { return m_maxFileSize; }
    void setMaxFileSize(qint16 value) { m_maxFileSize = value; }

    QString InitDir() const { return m_initDir; }
    void setInitDir(const QString &value) { m_initDir = value; }

    QString HelpKey() const { return m_helpKey; }
    void setHelpKey(const QString &value) { m_helpKey = value; }
    QString HelpFile() const { return m_helpFile; }
    void setHelpFile(const QString &value) { m_helpFile = value; }
    qint32 HelpContext() const { return m_helpContext; }
    void setHelpContext(qint32 value) { m_helpContext = value; }
    qint16 HelpCommand() const { return m_helpCommand; }
    void setHelpCommand(qint16 value) { m_helpCommand = value; }

    qint32 Flags() const { return m_flags; }
    void setFlags(qint32 value) { m_flags = value; }

    // Index of the filter pair, counted from 1 (0 starts on the first pair).
    qint16 FilterIndex() const { return m_filterIndex; }
    void setFilterIndex(qint16 value) { m_filterIndex = value; }

    // Pairs of description and pattern, all separated by the character 0.
    QString Filter() const { return m_filter; }
    void setFilter(const QString &value) { m_filter = value; }

    QString FileTitle() const { return m_fileTitle; }
    void setFileTitle(const QString &value) { m_fileTitle = value; }

    // Initial file name of the open dialog (ShowOpen does not update it).
    QString FileName() const { return m_fileName; }
    void setFileName(const QString &value) { m_fileName = value; }

    QString DialogTitle() const { return m_dialogTitle; }
    void setDialogTitle(const QString &value) { m_dialogTitle = value; }

    QString DefaultExt() const { return m_defaultExt; }
    void setDefaultExt(const QString &value) { m_defaultExt = value; }

    // Stored only: a cancel never raises an error.
    bool CancelError() const { return m_cancelError; }
    void setCancelError(bool value) { m_cancelError = value; }

    // Stored only: it starts no dialog.
    qint16 Action() const { return m_action; }
    void setAction(qint16 value) { m_action = value; }

    // The colour dialog, starting on the owner's background colour: the chosen
    // colour number, or nothing after a cancel.
    std::optional<quint32> ShowColor(QWidget *FenetreProprietaire);

    // The flags ShowOpen gives a dialog of style other than 0.
    static constexpr qint32 kFlagsExplorer = 2627620; // 0x281824

private:
    qint32 m_fontType = 0;
    qint32 m_filter2 = 0;
    qint32 m_style = 0;
    qint16 m_maxFileSize = 0;
    QString m_initDir;
    QString m_helpKey;
    QString m_helpFile;
    qint32 m_helpContext = 0;
    qint16 m_helpCommand = 0;
    qint32 m_flags = 0;
    qint16 m_filterIndex = 0;
    QString m_filter;
    QString m_fileTitle;
    QString m_fileName;
    QString m_dialogTitle;
    QString m_defaultExt;
    bool m_cancelError = false;
    qint16 m_action = 0;
};
