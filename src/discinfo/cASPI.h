#pragma once
// Table-of-contents reader that finds the drive among the kernel's SCSI
// devices. It first reads the drive's table of contents through cMCI (the
// reference), then sends READ TOC format 0 to every CD-ROM device in address
// order and takes the first whose track starts equal the reference's; from
// that device it reads CD-Text (format 5).
//
// A device matches when its track starts, as numbers, equal the reference's
// one by one with the same count; the lead-out may differ. (Compared as the
// leading characters of the TOC strings, "150 1000 …" would match
// "150 10000 …" and a one-track reference any disc starting at 150.)

#include "discinfo/mMisc.h"

#include <QString>

#include <array>

namespace discinfo {

class cASPI {
public:
    QString GetTOC() const { return m_toc; }
    QString GetTEXT() const { return m_text; }
    // The drive text ("D:"). True when a device holding the drive's disc was
    // found and its table of contents read.
    bool InitMediaToc(const QString &drive);
    // The errno of the drive's own device when the reference reading could
    // not open it; 0 otherwise. (The generic devices searched are other
    // nodes of the machine, whose refusals say nothing of the drive.)
    int OpenError() const { return m_openError; }

private:
    bool EnvoyerCommandeAspi(const QString &node, int format);

    QString m_toc;
    QString m_text;
    int m_openError = 0;
    std::array<char, kTocBufferSize> m_tocBuffer{};
    std::array<char, kCdTextBufferSize> m_cdTextBuffer{};
    int m_tocLength = 0;
    int m_cdTextLength = 0;
};

} // namespace discinfo
