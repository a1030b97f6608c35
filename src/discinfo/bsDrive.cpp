/*
 * Holds drive facts that GetInfo copies from platform::volumes and refuses every property write
 * with error 382. It saves and restores its fields through a property bag. ReadProperties and
 * WriteProperties use the same eight names and the same defaults, so a bag written by one reads
 * back into equal fields. documentation answers from a fixed table.
 */
#include "discinfo/bsDrive.h"

#include "platform/DriveVolumes.h"

#include <array>

namespace discinfo {

namespace {

// Builds the error that every setter returns: code 382, a source of "bsDrive." plus the property
// (for example "bsDrive.DriveLabel"), and a French message saying the property cannot be set at
// run time.
platform::ControlError refused(const char *property)
{
    return {382, QStringLiteral("bsDrive.") + QLatin1String(property),
            QStringLiteral("Cette propriété ne peut pas être définie lors de l'exécution")};
}

struct Documentation {
    const char *member;
    const char *text;
};

// Looked up by exact, case-sensitive name, so a member is found only under its full name: "Drive"
// does not find "DriveType".
constexpr std::array<Documentation, 10> kDocumentation{{
    {"DriveType", "A constant value representing the drive's type."},
    {"GetInfo", "Defines the drive to get statistics for."},
    {"DriveSpaceFree", "Returns the amount of free space on the current drive, in bytes."},
    {"DriveSpaceTotal", "Returns the drive's total capacity, in bytes."},
    {"DriveSpaceAvailable", "Returns the amount of free drive space available to the current user,in bytes."},
    {"DriveLabel", "Returns the drive's label."},
    {"DriveSerial", "Returns the drive's serial number."},
    {"DriveFileSystem", "Returns a string containing the drive's file system type."},
    {"Drive", "Returns the drive letter used to get information from."},
    {"SetDriveLabel", "Attempts to change the current drive's label, returns 0 if unsuccessful."},
}};

} // namespace

platform::ControlError bsDrive::GetInfo(const QString &DriveLetter)
{
    // Only the length is checked: any single character, letter or not, is passed on to
    // volumeForLetter.
    if (DriveLetter.size() != 1)
        return {8001, QStringLiteral("bsDrive.GetInfo()"), QStringLiteral("Drive letter must be a single character.")};
    const platform::volumes::Volume v = platform::volumes::volumeForLetter(DriveLetter);
    m_type = v.type;
    m_available = double(v.available);
    m_total = double(v.total);
    m_free = double(v.free);
    m_label = v.label;
    m_fileSystem = v.fileSystem;
    // No serial can be read for the volumes named here.
    m_serial = QStringLiteral("0000-0000");
    m_drive = DriveLetter;
    return {};
}

platform::ControlError bsDrive::setDriveType(qint16) { return refused("DriveType"); }
platform::ControlError bsDrive::setDriveSpaceFree(double) { return refused("DriveSpaceFree"); }
platform::ControlError bsDrive::setDriveSpaceTotal(double) { return refused("DriveSpaceTotal"); }
platform::ControlError bsDrive::setDriveSpaceAvailable(double) { return refused("DriveSpaceAvailable"); }
platform::ControlError bsDrive::setDriveLabel(const QString &) { return refused("DriveLabel"); }
platform::ControlError bsDrive::setDriveSerial(const QString &) { return refused("DriveSerial"); }
platform::ControlError bsDrive::setDriveFileSystem(const QString &) { return refused("DriveFileSystem"); }
platform::ControlError bsDrive::setDrive(const QString &) { return refused("Drive"); }

// The label is ignored and nothing is written.
bool bsDrive::SetDriveLabel(const QString &) { return false; }

QString bsDrive::documentation(const QString &member)
{
    for (const Documentation &d : kDocumentation)
        if (member == QLatin1String(d.member))
            return QString::fromLatin1(d.text);
    return {};
}

void bsDrive::ReadProperties(const platform::PropertyBag &bag)
{
    // The bounds passed match the range of qint16, -32768 to 32767, which is the type m_type is
    // cast to.
    m_type = qint16(bag.readInteger(QStringLiteral("DriveType"), 0, -32768, 32767));
    m_free = bag.readNumber(QStringLiteral("DriveSpaceFree"), 0.0);
    m_total = bag.readNumber(QStringLiteral("DriveSpaceTotal"), 0.0);
    m_available = bag.readNumber(QStringLiteral("DriveSpaceAvailable"), 0.0);
    m_label = bag.readText(QStringLiteral("DriveLabel"));
    m_serial = bag.readText(QStringLiteral("DriveSerial"));
    m_fileSystem = bag.readText(QStringLiteral("DriveFileSystem"));
    // Drive defaults to "C", the same default that m_drive's initializer and WriteProperties use.
    m_drive = bag.readText(QStringLiteral("Drive"), QStringLiteral("C"));
}

void bsDrive::WriteProperties(platform::PropertyBag &bag) const
{
    // The third argument is each property's default, matching the one ReadProperties uses for the
    // same name.
    bag.WriteProperty(QStringLiteral("DriveType"), int(m_type), 0);
    bag.WriteProperty(QStringLiteral("DriveSpaceFree"), m_free, 0.0);
    bag.WriteProperty(QStringLiteral("DriveSpaceTotal"), m_total, 0.0);
    bag.WriteProperty(QStringLiteral("DriveSpaceAvailable"), m_available, 0.0);
    bag.WriteProperty(QStringLiteral("DriveLabel"), m_label, QString());
    bag.WriteProperty(QStringLiteral("DriveSerial"), m_serial, QString());
    bag.WriteProperty(QStringLiteral("DriveFileSystem"), m_fileSystem, QString());
    bag.WriteProperty(QStringLiteral("Drive"), m_drive, QStringLiteral("C"));
}

} // namespace discinfo
