#include "discinfo/cSPTI.h"

#include "discinfo/ReadTocCommand.h"
#include "platform/OpticalDrives.h"

namespace discinfo {

bool cSPTI::VerifierSysteme()
{
    // SG_IO is there on every Linux system; READ TOC needs no write access,
    // so the device is never opened for writing.
    m_writeAccess = false;
    return true;
}

bool cSPTI::EnvoyerReadToc(const QString &drive, int format)
{
    const QString node = platform::optical::deviceForDrive(drive);
    if (format == 0)
        return sendReadToc(node, 0, m_tocBuffer.data(), kTocBufferSize, m_tocLength, &m_openError);
    return sendReadToc(node, 5, m_cdTextBuffer.data(), kCdTextBufferSize, m_cdTextLength);
}

bool cSPTI::InitMediaToc(const QString &drive)
{
    if (!VerifierSysteme())
        return false;
    if (!EnvoyerReadToc(drive, 0))
        return false;
    const std::optional<QString> toc = TocToFrameOffsets(QByteArrayView(m_tocBuffer.data(), m_tocLength));
    if (!toc)
        return false;
    QString text;
    if (EnvoyerReadToc(drive, 5)) {
        const std::optional<QString> parsed = ParseCdText(QByteArrayView(m_cdTextBuffer.data(), m_cdTextLength));
        if (!parsed)
            return false;
        text = *parsed;
    }
    m_toc = *toc;
    m_text = text;
    return true;
}

} // namespace discinfo
