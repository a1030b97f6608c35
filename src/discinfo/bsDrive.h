#pragma once
// Facts about one drive named by a letter: type, total, free and available
// bytes, volume label, serial and file system (platform::volumes). Every
// property can only be read; GetInfo refreshes them all.
//
// Optical media carry no volume serial here, so DriveSerial is "0000-0000"
// after every GetInfo, and no volume label can be written (SetDriveLabel
// answers false).

#include "platform/ControlError.h"
#include "platform/PropertyBag.h"

#include <QString>
#include <QtGlobal>

#include <utility>

namespace discinfo {

class bsDrive {
public:
    qint16 DriveType() const { return m_type; }
    double DriveSpaceFree() const { return m_free; }
    double DriveSpaceTotal() const { return m_total; }
    double DriveSpaceAvailable() const { return m_available; }
    QString DriveLabel() const { return m_label; }
    QString DriveSerial() const { return m_serial; }
    QString DriveFileSystem() const { return m_fileSystem; }
    QString Drive() const { return m_drive; }

    // Refreshes every field for that letter. A text that is not one
    // character long gives error 8001 and changes nothing.
    platform::ControlError GetInfo(const QString &DriveLetter);

    // Writing any property is refused (error 382, the value is not stored).
    platform::ControlError setDriveType(qint16 New_DriveType);
    platform::ControlError setDriveSpaceFree(double New_DriveSpaceFree);
    platform::ControlError setDriveSpaceTotal(double New_DriveSpaceTotal);
    platform::ControlError setDriveSpaceAvailable(double New_DriveSpaceAvailable);
    platform::ControlError setDriveLabel(const QString &New_DriveLabel);
    platform::ControlError setDriveSerial(const QString &New_DriveSerial);
    platform::ControlError setDriveFileSystem(const QString &New_DriveFileSystem);
    platform::ControlError setDrive(const QString &New_Drive);

    // Volume labels cannot be written here: always false.
    bool SetDriveLabel(const QString &newLabel);

    // The documentation string of a member ("" for an unknown name).
    static QString documentation(const QString &member);

    void ReadProperties(const platform::PropertyBag &bag);
    void WriteProperties(platform::PropertyBag &bag) const;

private:
    qint16 m_type = 0;
    double m_free = 0;
    double m_total = 0;
    double m_available = 0;
    QString m_label;
    QString m_serial;
    QString m_fileSystem;
    QString m_drive = QStringLiteral("C");
};

} // namespace discinfo
