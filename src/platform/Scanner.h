#pragma once
// Scanners and cameras, over SANE (libsane), behind the two calls the scanner
// page makes of a scanning library:
//
//  - TWAIN_SelectImageSource: our device chooser. It lists the devices SANE
//    finds (vendor, model, name) with the chosen device's "mode" and
//    "resolution" choices, the counterpart of a scanner's own settings
//    window. It answers 1 when a device was chosen, 0 otherwise (also with no
//    device at all: the list is empty and the user cancels). The choice is
//    kept for the next acquisition.
//  - TWAIN_AcquireToClipboard: opens the chosen device, applies the choices,
//    reads one image and leaves it on the clipboard. It answers 1 on success
//    and 0 on failure, after telling the user SANE's own status text, as a
//    scanner's window would.
//
// SANE is loaded at the first use (without it, the chooser says that SANE is
// not installed), then initialised and left around each use (the chooser,
// then the reading), so a device plugged in between two uses is found. The
// reading blocks for seconds: it runs on a worker thread while the caller
// waits inside the call, with repaints and timers going on but no user
// input; only the finished picture (or the failure) crosses back.
//
// Dialog seam (platform/DialogSeam.h):
//  - "scannerSource": request {devices: list of {name, vendor, model, type},
//    text: what the chooser says above its list (the devices, or why there
//    are none: no scanner found, SANE not installed)}; answer a map
//    {device, mode, resolution} or a device name; an empty or unknown name,
//    or anything else, is a cancel.
//  - "message": request {title, text} when an acquisition fails; any answer
//    stands for the user's "OK".

#include <QImage>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace platform {

struct ScannerDevice {
    QString name;   // SANE's device name, as sane_open takes it
    QString vendor;
    QString model;
    QString type;
};

// What the chooser settled: the device and its settings (an empty mode or a
// resolution of 0 leaves the device's own).
struct ScannerChoice {
    QString device;
    QString mode;
    int resolution = 0;
};

// The "mode" and "resolution" choices a device offers.
struct ScannerOptions {
    QStringList modes;
    QString currentMode;
    std::vector<int> resolutions;
    int currentResolution = 0;
};

// Shows the progress of a reading: begin(total steps), step(n), end().
struct ScanProgress {
    std::function<void(int)> begin;
    std::function<void(int)> step;
    std::function<void()> end;
    // How often the waiting caller looks at the reading's progress (ms).
    int pollMilliseconds = 100;
};

// The devices SANE finds now (sane_init ... sane_exit around the call).
std::vector<ScannerDevice> listScanners();
// A device's choices; nothing when the device cannot be opened.
std::optional<ScannerOptions> scannerOptions(const QString &device);

// The choice kept between the chooser and the acquisition.
std::optional<ScannerChoice> currentScannerChoice();
void setScannerChoice(std::optional<ScannerChoice> choice);

// Reads one image from the device with the given choices, on the calling
// thread (the acquisition runs it on its worker). The image carries the
// resolution the device scanned at. On failure the image is empty and error
// holds the reason (SANE's status text).
struct ScanResult {
    QImage image;
    QString error;
    bool cancelled = false;
};
ScanResult scanImage(const ScannerChoice &choice, std::function<void(int percent)> progress = {});

// The chooser: 1 when a device was chosen.
int TWAIN_SelectImageSource(QWidget *owner);
// The acquisition to the clipboard: 1 on success, 0 on failure. pixelTypes
// is accepted for the caller's sake; the chooser's mode decides.
int TWAIN_AcquireToClipboard(QWidget *owner, int pixelTypes, const ScanProgress &progress = {});

} // namespace platform
