#include "discinfo/cASPI.h"

#include "discinfo/ReadTocCommand.h"
#include "discinfo/cMCI.h"
#include "platform/ScsiDevices.h"

#include <QList>

namespace discinfo {

namespace {

// The track starts of a TOC string (every number but the lead-out); none
// when the string holds fewer than two numbers or anything else.
std::optional<QList<qint64>> trackStarts(const QString &toc)
{
    const QStringList parts = toc.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() < 2)
        return std::nullopt;
    QList<qint64> starts;
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        bool ok = false;
        const qint64 value = parts[i].toLongLong(&ok);
        if (!ok)
            return std::nullopt;
        starts << value;
    }
    return starts;
}

} // namespace

bool cASPI::EnvoyerCommandeAspi(const QString &node, int format)
{
    // SG_IO is synchronous: the command's own time-out is the wait, and no
    // late completion can write into a buffer after this returns.
    if (format == 0)
        return sendReadToc(node, 0, m_tocBuffer.data(), kTocBufferSize, m_tocLength);
    return sendReadToc(node, 5, m_cdTextBuffer.data(), kCdTextBufferSize, m_cdTextLength);
}

bool cASPI::InitMediaToc(const QString &drive)
{
    // "Layer ready": the kernel's device list can be read.
    const std::optional<QVector<platform::optical::ScsiDeviceEntry>> devices = platform::optical::scsiDevices();
    if (!devices)
        return false;

    QString reference;
    {
        cMCI mci;
        if (mci.InitMediaToc(drive))
            reference = mci.GetTOC();
        m_openError = mci.OpenError();
    }
    const std::optional<QList<qint64>> wanted = trackStarts(reference);
    if (!wanted)
        return false;

    for (const platform::optical::ScsiDeviceEntry &device : *devices) {
        if (device.type != platform::optical::kCdRomDeviceType || device.node.isEmpty())
            continue;
        if (!EnvoyerCommandeAspi(device.node, 0))
            continue;
        const std::optional<QString> toc = TocToFrameOffsets(QByteArrayView(m_tocBuffer.data(), m_tocLength));
        if (!toc)
            return false;
        m_toc = *toc;
        if (trackStarts(m_toc) != wanted)
            continue;
        QString text;
        if (EnvoyerCommandeAspi(device.node, 5)) {
            const std::optional<QString> parsed =
                ParseCdText(QByteArrayView(m_cdTextBuffer.data(), m_cdTextLength));
            if (!parsed)
                return false;
            text = *parsed;
        }
        m_text = text;
        return true;
    }
    return false;
}

} // namespace discinfo
