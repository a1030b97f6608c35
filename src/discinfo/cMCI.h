#pragma once
// Table-of-contents reader in the manner of the CD player service: the number
// of tracks, each track's start and the last track's length, all in
// minute-second-frame form, read over the CD-ROM ioctls. The lead-out is the
// last start plus that length plus one frame, which gives the drive's lead-out
// exactly, so this reader and the pass-through reader give the same TOC
// string for the same disc. It reads no CD-Text and no position-data flag.
//
// The device is open only during a reading.

#include "platform/OpticalDevice.h"

#include <QString>

#include <memory>

namespace discinfo {

class cMCI {
public:
    // The drive text ("D:"). True when the TOC string was built.
    bool InitMediaToc(const QString &drive);
    QString GetTOC() const { return m_toc; }
    // The errno of the drive's device when it would not open; 0 when it
    // opened or the drive text names no optical drive.
    int OpenError() const { return m_openError; }

private:
    bool OuvrirPeripherique(const QString &drive);
    bool LireTocMci();
    void FermerPeripherique();

    QString m_toc;
    int m_openError = 0;
    std::unique_ptr<platform::optical::OpticalDevice> m_device;
};

} // namespace discinfo
