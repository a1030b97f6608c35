#pragma once
// Table-of-contents reader that sends READ TOC/PMA/ATIP straight to the drive
// (SCSI pass-through over SG_IO): format 0 for the table of contents, format 5
// for CD-Text, into zeroed buffers of the sizes the disc maths expects. The
// answers are read only as far as the drive says it returned them.
//
// The device is opened read-only for each command and closed at once, so
// nothing is left open after a reading, a failed one included. The CDDB
// client makes a fresh reader for each reading.

#include "discinfo/mMisc.h"

#include <QString>

#include <array>

namespace discinfo {

class cSPTI {
public:
    // The drive text ("D:"). True when the table of contents was read; the
    // TOC string (possibly "" for a disc without position data) and the
    // CD-Text string ("" when the drive gave none) are then available.
    bool InitMediaToc(const QString &drive);
    QString GetTOC() const { return m_toc; }
    QString GetTEXT() const { return m_text; }
    // The errno of the drive's device when it would not open for the table
    // of contents; 0 when it opened or no device was tried.
    int OpenError() const { return m_openError; }

    // Exposed for tests: whether the reader would open devices for writing.
    bool writeAccess() const { return m_writeAccess; }

private:
    bool EnvoyerReadToc(const QString &drive, int format);
    bool VerifierSysteme();

    bool m_writeAccess = false;
    int m_openError = 0;
    QString m_toc;
    QString m_text;
    std::array<char, kTocBufferSize> m_tocBuffer{};
    std::array<char, kCdTextBufferSize> m_cdTextBuffer{};
    int m_tocLength = 0;    // bytes the drive returned into each buffer
    int m_cdTextLength = 0;
};

} // namespace discinfo
