/*
 * Drives scanners through the SANE library, which is loaded with QLibrary at its first use and
 * kept loaded, while each public call wraps its work in a SaneSession so SANE is initialised and
 * left around it. The chooser lists devices and asks the dialog seam, or else a SourceDialog, for
 * a device, mode and resolution, then stores the result in a mutex-guarded global choice. The
 * acquisition reads that choice and runs scanImage on a worker thread. scanImage opens the device,
 * applies the choice and feeds each frame's bytes to an ImageAssembler, while the calling thread
 * polls an atomic percentage for progress and finally puts the picture on the clipboard.
 */
#include "Scanner.h"

#include "DialogSeam.h"
#include "Modules.h"
#include "ScanImage.h"
#include "platform/ProcessState.h"

#include <QClipboard>
#include <QComboBox>
#include <QLibrary>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QMutex>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <sane/sane.h>
#include <sane/saneopts.h>

#include <algorithm>
#include <atomic>

namespace platform {

namespace {

// SANE is loaded at the first scan, not linked: the program's start does not
// pay for it and for the device libraries it brings.
struct Sane {
    // Filled by sane() from the library's exported symbols; a table is handed out only when every
    // entry resolved, so callers that got a non-null sane() call these without further checks.
    SANE_Status (*init)(SANE_Int *, SANE_Auth_Callback) = nullptr;
    void (*exit)() = nullptr;
    SANE_Status (*get_devices)(const SANE_Device ***, SANE_Bool) = nullptr;
    SANE_Status (*open)(SANE_String_Const, SANE_Handle *) = nullptr;
    void (*close)(SANE_Handle) = nullptr;
    const SANE_Option_Descriptor *(*get_option_descriptor)(SANE_Handle, SANE_Int) = nullptr;
    SANE_Status (*control_option)(SANE_Handle, SANE_Int, SANE_Action, void *, SANE_Int *) = nullptr;
    SANE_Status (*get_parameters)(SANE_Handle, SANE_Parameters *) = nullptr;
    SANE_Status (*start)(SANE_Handle) = nullptr;
    SANE_Status (*read)(SANE_Handle, SANE_Byte *, SANE_Int, SANE_Int *) = nullptr;
    void (*cancel)(SANE_Handle) = nullptr;
    SANE_String_Const (*strstatus)(SANE_Status) = nullptr;
};

// The SANE library, loaded at its first use; nullptr when it is not
// installed. The variable AMBRELO_SANE_LIBRARY names another file to load in
// its place (tests name a missing one to play a machine without SANE); each
// file is tried once.
const Sane *sane()
{
    // The lock makes lookup and insertion one step, so two threads asking at once (the
    // acquisition's worker calls sane() too) load a given file only once.
    static QMutex lock;
    // Maps the variable's value (empty for the default library) to its table or to nullptr; it is
    // never freed, like the tables it points to.
    static auto *const loaded = new QHash<QString, const Sane *>;
    // Read on every call, so a change of the variable between calls selects another file and its
    // own cached result.
    const QString file = qEnvironmentVariable("AMBRELO_SANE_LIBRARY");
    QMutexLocker locker(&lock);
    if (const auto it = loaded->constFind(file); it != loaded->constEnd())
        return *it;
    // Never unloaded: a device library may keep threads of its own.
    auto *library = file.isEmpty() ? new QLibrary(QStringLiteral("sane"), 1) : new QLibrary(file);
    auto *s = new Sane;
    // Each resoudre call runs only if the load and every earlier call succeeded; one missing
    // symbol makes the whole table unusable.
    const bool complete = library->load() && resoudre(*library, "sane_init", s->init)
        && resoudre(*library, "sane_exit", s->exit) && resoudre(*library, "sane_get_devices", s->get_devices)
        && resoudre(*library, "sane_open", s->open) && resoudre(*library, "sane_close", s->close)
        && resoudre(*library, "sane_get_option_descriptor", s->get_option_descriptor)
        && resoudre(*library, "sane_control_option", s->control_option)
        && resoudre(*library, "sane_get_parameters", s->get_parameters)
        && resoudre(*library, "sane_start", s->start) && resoudre(*library, "sane_read", s->read)
        && resoudre(*library, "sane_cancel", s->cancel) && resoudre(*library, "sane_strstatus", s->strstatus);
    // A partial table and its library object are discarded, and the failure itself is cached as
    // nullptr below, so that file is never tried again.
    if (!complete) {
        delete s;
        s = nullptr;
        delete library;
    }
    loaded->insert(file, s);
    return s;
}

// One use of SANE: initialised on construction, left on destruction.
class SaneSession {
public:
    // Without the library, UNSUPPORTED stands in as the status: ok() is then false, and statusText
    // gives the not-installed message instead of asking SANE for text.
    SaneSession() { m_status = sane() ? sane()->init(nullptr, nullptr) : SANE_STATUS_UNSUPPORTED; }
    ~SaneSession()
    {
        // sane_exit is paired only with an init that succeeded; a failed or missing init leaves
        // nothing to undo.
        if (m_status == SANE_STATUS_GOOD)
            sane()->exit();
    }
    SaneSession(const SaneSession &) = delete;
    SaneSession &operator=(const SaneSession &) = delete;
    bool ok() const { return m_status == SANE_STATUS_GOOD; }
    SANE_Status status() const { return m_status; }

private:
    SANE_Status m_status;
};

// An open device, closed on destruction.
class SaneDevice {
public:
    explicit SaneDevice(const QString &name)
    {
        // Every caller holds a session that started, so sane() is non-null here; the UTF-8
        // temporary lives until open returns.
        m_status = sane()->open(name.toUtf8().constData(), &m_handle);
        // Clearing the handle on failure keeps the destructor from closing a device that never
        // opened, while status() still reports why.
        if (m_status != SANE_STATUS_GOOD)
            m_handle = nullptr;
    }
    ~SaneDevice()
    {
        if (m_handle)
            sane()->close(m_handle);
    }
    SaneDevice(const SaneDevice &) = delete;
    SaneDevice &operator=(const SaneDevice &) = delete;
    SANE_Handle handle() const { return m_handle; }
    SANE_Status status() const { return m_status; }

private:
    SANE_Handle m_handle = nullptr;
    SANE_Status m_status;
};

const QString kSaneAbsente = QStringLiteral("La bibliothèque SANE n'est pas installée");

QString statusText(SANE_Status status)
{
    // Without the library there is no strstatus to ask, so every status becomes the not-installed
    // text.
    if (!sane())
        return kSaneAbsente;
    return QString::fromUtf8(sane()->strstatus(status));
}

// What the chooser says above its list.
QString chooserText(const SaneSession &session, bool noDevice)
{
    // The cases are checked in order: library missing, then SANE failing to start, then whether
    // any device was found.
    if (!sane())
        return kSaneAbsente + QStringLiteral(" : les scanners ne peuvent pas être utilisés. Installez le paquet "
                                             "« libsane1 » puis relancez Ambrelo.");
    if (!session.ok())
        return QStringLiteral("SANE n'a pas pu démarrer : %1.").arg(statusText(session.status()));
    return noDevice ? QStringLiteral("Aucun scanner n'a été trouvé.") : QStringLiteral("Scanners et appareils :");
}

QString text(SANE_String_Const s) { return s ? QString::fromUtf8(s) : QString(); }

// The option of that name, with its index; nullptr when the device has none.
const SANE_Option_Descriptor *findOption(SANE_Handle h, const char *name, SANE_Int *index)
{
    SANE_Int count = 0;
    // SANE's option 0 holds the number of options, itself included, so the search runs from 1 to
    // count − 1; the 10000 bound limits the walk whatever count the device reports.
    if (sane()->control_option(h, 0, SANE_ACTION_GET_VALUE, &count, nullptr) != SANE_STATUS_GOOD)
        return nullptr;
    for (SANE_Int i = 1; i < count && i < 10000; ++i) {
        const SANE_Option_Descriptor *d = sane()->get_option_descriptor(h, i);
        // Only an active option matches; an inactive one of that name is passed over and the
        // search goes on, so the first active one wins.
        if (d && d->name && qstrcmp(d->name, name) == 0 && SANE_OPTION_IS_ACTIVE(d->cap)) {
            *index = i;
            return d;
        }
    }
    return nullptr;
}

// The resolution option, when the device has one SANE can read as a number.
const SANE_Option_Descriptor *resolutionOption(SANE_Handle h, SANE_Int *index)
{
    const auto *d = findOption(h, SANE_NAME_SCAN_RESOLUTION, index);
    // The value must be a number at least one word long, because callers read or write exactly one
    // SANE_Word.
    if (d && (d->type == SANE_TYPE_INT || d->type == SANE_TYPE_FIXED) && d->size >= int(sizeof(SANE_Word)))
        return d;
    return nullptr;
}

int resolutionDpi(const SANE_Option_Descriptor *d, SANE_Word w)
{
    // Fixed-point values are rounded to the nearest whole dpi, so 299.7 gives 300; an integer
    // option is taken as is.
    return d->type == SANE_TYPE_FIXED ? int(SANE_UNFIX(w) + 0.5) : int(w);
}

// The device's resolution now (dots per inch); 0 when it does not say.
int currentResolution(SANE_Handle h)
{
    SANE_Int index = 0;
    const auto *d = resolutionOption(h, &index);
    if (!d)
        return 0;
    // One word more than the option's size in words, so a size that is not a whole number of words
    // still fits; only the first word is used.
    std::vector<SANE_Word> value(size_t(d->size) / sizeof(SANE_Word) + 1);
    if (sane()->control_option(h, index, SANE_ACTION_GET_VALUE, value.data(), nullptr) != SANE_STATUS_GOOD)
        return 0;
    return resolutionDpi(d, value[0]);
}

std::vector<ScannerDevice> devicesNow()
{
    std::vector<ScannerDevice> devices;
    const SANE_Device **list = nullptr;
    // SANE_FALSE asks for network devices as well as local ones. A failure or a null list gives an
    // empty result rather than an error.
    if (sane()->get_devices(&list, SANE_FALSE) != SANE_STATUS_GOOD || !list)
        return devices;
    // The list ends at a null entry, and the walk also stops at 1000 entries; null fields become
    // empty strings through text().
    for (int i = 0; list[i] && i < 1000; ++i)
        devices.push_back({text(list[i]->name), text(list[i]->vendor), text(list[i]->model), text(list[i]->type)});
    return devices;
}

std::optional<ScannerOptions> optionsNow(const QString &name)
{
    SaneDevice device(name);
    if (!device.handle())
        return std::nullopt;
    ScannerOptions options;
    SANE_Int index = 0;
    if (const auto *d = findOption(device.handle(), SANE_NAME_SCAN_MODE, &index);
        d && d->type == SANE_TYPE_STRING && d->size > 0) {
        // Modes are listed only when the device constrains them to a null-terminated string list;
        // a free-text mode yields no list but still has its current value read.
        if (d->constraint_type == SANE_CONSTRAINT_STRING_LIST && d->constraint.string_list)
            for (int i = 0; d->constraint.string_list[i] && i < 100; ++i)
                options.modes << text(d->constraint.string_list[i]);
        // The buffer holds d->size zeroed bytes, and fromUtf8 on constData stops at the first NUL
        // the device leaves.
        QByteArray value(d->size, '\0');
        if (sane()->control_option(device.handle(), index, SANE_ACTION_GET_VALUE, value.data(), nullptr)
            == SANE_STATUS_GOOD)
            options.currentMode = QString::fromUtf8(value.constData());
    }
    if (const auto *d = resolutionOption(device.handle(), &index)) {
        const auto toDpi = [d](SANE_Word w) { return resolutionDpi(d, w); };
        if (d->constraint_type == SANE_CONSTRAINT_WORD_LIST && d->constraint.word_list) {
            // A word list's first element is its length, clamped here to 0..1000; the values
            // follow from index 1.
            const SANE_Word n = std::clamp<SANE_Word>(d->constraint.word_list[0], 0, 1000);
            for (SANE_Word i = 1; i <= n; ++i)
                options.resolutions.push_back(toDpi(d->constraint.word_list[i]));
        } else if (d->constraint_type == SANE_CONSTRAINT_RANGE && d->constraint.range) {
            // A range is offered as the standard values inside it: 100 to 1200 gives 100, 150,
            // 200, 300, 400, 600 and 1200, while a range holding none of them, such as 25 to 40,
            // offers its minimum, 25, alone.
            const int lo = toDpi(d->constraint.range->min), hi = toDpi(d->constraint.range->max);
            for (int dpi : {50, 75, 100, 150, 200, 300, 400, 600, 1200, 2400})
                if (dpi >= lo && dpi <= hi)
                    options.resolutions.push_back(dpi);
            if (options.resolutions.empty() && lo > 0)
                options.resolutions.push_back(lo);
        }
        // Looked up again on its own, so it is filled even when the option has neither a list nor
        // a range.
        options.currentResolution = currentResolution(device.handle());
    }
    return options;
}

// Applies the chosen mode and resolution; a choice the device refuses is an
// error, so the user does not get a picture other than the one asked for.
SANE_Status applyChoice(SANE_Handle h, const ScannerChoice &choice)
{
    // Shared by both lookups; each findOption overwrites it before it is used.
    SANE_Int index = 0;
    if (!choice.mode.isEmpty()) {
        const auto *d = findOption(h, SANE_NAME_SCAN_MODE, &index);
        // A mode that the device cannot take as a settable string is refused as UNSUPPORTED
        // instead of being skipped, so scanImage stops with that status.
        if (!d || d->type != SANE_TYPE_STRING || !SANE_OPTION_IS_SETTABLE(d->cap))
            return SANE_STATUS_UNSUPPORTED;
        QByteArray value = choice.mode.toUtf8();
        // The string and its terminating NUL must fit: a 7-byte mode needs an option size of at
        // least 8, and it is then zero-padded to exactly that size.
        if (value.size() >= d->size)
            return SANE_STATUS_INVAL;
        value.resize(d->size, '\0');
        if (const SANE_Status s = sane()->control_option(h, index, SANE_ACTION_SET_VALUE, value.data(), nullptr);
            s != SANE_STATUS_GOOD)
            return s;
    }
    if (choice.resolution > 0) {
        const auto *d = findOption(h, SANE_NAME_SCAN_RESOLUTION, &index);
        if (!d || !SANE_OPTION_IS_SETTABLE(d->cap) || (d->type != SANE_TYPE_INT && d->type != SANE_TYPE_FIXED))
            return SANE_STATUS_UNSUPPORTED;
        // A fixed-point option takes the dpi through SANE_FIX; an integer option takes it
        // directly.
        SANE_Word value = d->type == SANE_TYPE_FIXED ? SANE_FIX(choice.resolution) : choice.resolution;
        if (const SANE_Status s = sane()->control_option(h, index, SANE_ACTION_SET_VALUE, &value, nullptr);
            s != SANE_STATUS_GOOD)
            return s;
    }
    return SANE_STATUS_GOOD;
}

// Any format without a matching kind gives no value, and scanImage then stops with its
// unsupported-format message.
std::optional<scan::FrameKind> frameKind(SANE_Frame f)
{
    switch (f) {
    case SANE_FRAME_GRAY:
        return scan::FrameKind::Gray;
    case SANE_FRAME_RGB:
        return scan::FrameKind::Rgb;
    case SANE_FRAME_RED:
        return scan::FrameKind::Red;
    case SANE_FRAME_GREEN:
        return scan::FrameKind::Green;
    case SANE_FRAME_BLUE:
        return scan::FrameKind::Blue;
    default:
        return std::nullopt;
    }
}

// Guards g_choice, which the chooser writes and the acquisition reads through the two accessors
// below.
QMutex g_choiceLock;
std::optional<ScannerChoice> g_choice;

void tellUser(QWidget *owner, const QString &message) { dialogs::tell(owner, QStringLiteral("Scanner"), message); }

// The chooser window: the device list, then the chosen device's mode and
// resolution.
class SourceDialog : public QDialog {
public:
    // Rows are added in the order of devices, so a row number indexes m_devices directly in
    // choice() and deviceChosen().
    SourceDialog(QWidget *owner, const std::vector<ScannerDevice> &devices, const QString &text)
        : QDialog(owner), m_devices(devices)
    {
        setWindowTitle(QStringLiteral("Choisir la source"));
        auto *layout = new QVBoxLayout(this);
        auto *label = new QLabel(text, this);
        label->setWordWrap(true);
        layout->addWidget(label);
        m_list = new QListWidget(this);
        for (const ScannerDevice &d : devices)
            m_list->addItem(QStringLiteral("%1 %2 (%3)").arg(d.vendor, d.model, d.name));
        layout->addWidget(m_list);
        auto *form = new QFormLayout;
        m_mode = new QComboBox(this);
        m_resolution = new QComboBox(this);
        form->addRow(QStringLiteral("Mode :"), m_mode);
        form->addRow(QStringLiteral("Résolution (ppp) :"), m_resolution);
        layout->addLayout(form);
        m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        m_buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Choisir"));
        m_buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annuler"));
        layout->addWidget(m_buttons);
        connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        // Each change of row reopens the selected device to fill both lists, so it relies on the
        // SANE session held by whoever runs the dialog.
        connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) { deviceChosen(row); });
        connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
        // Selecting row 0 fires deviceChosen through currentRowChanged; with no devices nothing
        // would fire it, so it is called with −1 to clear the lists and disable the OK button.
        if (!devices.empty())
            m_list->setCurrentRow(0);
        else
            deviceChosen(-1);
    }

    // Reads the widgets as they stand: an empty mode list gives an empty mode, and an empty
    // resolution list gives invalid data that toInt turns into 0, so applyChoice leaves both
    // settings to the device.
    ScannerChoice choice() const
    {
        ScannerChoice c;
        const int row = m_list->currentRow();
        if (row >= 0 && row < int(m_devices.size()))
            c.device = m_devices[size_t(row)].name;
        c.mode = m_mode->currentText();
        c.resolution = m_resolution->currentData().toInt();
        return c;
    }

private:
    // OK is enabled for any valid row; a device that cannot be opened leaves both lists empty with
    // OK still enabled.
    void deviceChosen(int row)
    {
        m_mode->clear();
        m_resolution->clear();
        const bool valid = row >= 0 && row < int(m_devices.size());
        m_buttons->button(QDialogButtonBox::Ok)->setEnabled(valid);
        if (!valid)
            return;
        const auto options = optionsNow(m_devices[size_t(row)].name);
        if (!options)
            return;
        m_mode->addItems(options->modes);
        m_mode->setCurrentText(options->currentMode);
        for (int dpi : options->resolutions)
            m_resolution->addItem(QString::number(dpi), dpi);
        // 150 ppp suits a jacket picture; otherwise the device's own value.
        int at = m_resolution->findData(150);
        if (at < 0)
            at = m_resolution->findData(options->currentResolution);
        m_resolution->setCurrentIndex(std::max(at, 0));
    }

    std::vector<ScannerDevice> m_devices;
    QListWidget *m_list;
    QComboBox *m_mode;
    QComboBox *m_resolution;
    QDialogButtonBox *m_buttons;
};

} // namespace

// An empty list stands both for SANE being missing or failing to start and for no device being
// found; the cases are not told apart here.
std::vector<ScannerDevice> listScanners()
{
    SaneSession session;
    if (!session.ok())
        return {};
    return devicesNow();
}

// No value both when SANE cannot start and when the device cannot be opened.
std::optional<ScannerOptions> scannerOptions(const QString &device)
{
    SaneSession session;
    if (!session.ok())
        return std::nullopt;
    return optionsNow(device);
}

// Returns a copy taken under the lock, which the caller keeps even if the choice changes
// afterwards.
std::optional<ScannerChoice> currentScannerChoice()
{
    QMutexLocker lock(&g_choiceLock);
    return g_choice;
}

void setScannerChoice(std::optional<ScannerChoice> choice)
{
    QMutexLocker lock(&g_choiceLock);
    g_choice = std::move(choice);
}

// A fresh start has no scanner source chosen.
AMBRELO_STATE_RESET([] { setScannerChoice(std::nullopt); });

// For each frame it starts the device, reads the frame parameters, begins the frame in the
// assembler, reads until end of data and ends the frame, looping until the assembler reports that
// the last frame has ended.
ScanResult scanImage(const ScannerChoice &choice, std::function<void(int)> progress)
{
    ScanResult result;
    SaneSession session;
    if (!session.ok()) {
        result.error = statusText(session.status());
        return result;
    }
    SaneDevice device(choice.device);
    if (!device.handle()) {
        result.error = statusText(device.status());
        return result;
    }
    SANE_Handle h = device.handle();
    if (const SANE_Status s = applyChoice(h, choice); s != SANE_STATUS_GOOD) {
        result.error = statusText(s);
        return result;
    }
    scan::ImageAssembler assembler;
    // The resolution the device settled on, which may differ from the one asked.
    assembler.setResolution(currentResolution(h));
    // One 64 KiB buffer is reused for every read.
    std::vector<char> buffer(64 * 1024);
    int frame = 0;
    QString why;
    SANE_Status status = SANE_STATUS_GOOD;
    // At most 16 frames are started; a device that never marks a frame last ends the loop with
    // status GOOD and no reason, which yields the "not finished" message below.
    while (!assembler.complete() && frame < 16) {
        status = sane()->start(h);
        if (status != SANE_STATUS_GOOD)
            break;
        SANE_Parameters p{};
        status = sane()->get_parameters(h, &p);
        if (status != SANE_STATUS_GOOD)
            break;
        const auto kind = frameKind(p.format);
        if (!kind) {
            why = QStringLiteral("Format d'image du scanner non pris en charge.");
            break;
        }
        scan::FrameParameters fp{*kind, p.last_frame != SANE_FALSE, p.bytes_per_line, p.pixels_per_line,
                                 p.lines, p.depth};
        if (!assembler.beginFrame(fp, &why))
            break;
        // Progress is spread over three frames for a single-colour scan and over one otherwise.
        const int frames = (*kind == scan::FrameKind::Gray || *kind == scan::FrameKind::Rgb) ? 1 : 3;
        // Zero when the frame's height is unknown, and no progress is reported for such a frame.
        const qint64 expected = assembler.expectedBytes();
        qint64 received = 0;
        for (;;) {
            SANE_Int length = 0;
            // The read loop ends on any status other than GOOD; EOF, the normal end of a frame, is
            // told apart from errors after the loop.
            status = sane()->read(h, reinterpret_cast<SANE_Byte *>(buffer.data()), SANE_Int(buffer.size()), &length);
            if (status != SANE_STATUS_GOOD)
                break;
            // A length outside 0..buffer size is treated as an I/O error and never reaches the
            // assembler.
            if (length < 0 || length > SANE_Int(buffer.size())) {
                status = SANE_STATUS_IO_ERROR;
                break;
            }
            if (!assembler.append(buffer.data(), length)) {
                why = QStringLiteral("L'image envoyée par le scanner est trop grande.");
                break;
            }
            received += length;
            // In the second of three colour frames (frame = 1), half read: (50 + 100) / 3 = 50
            // percent; received is capped at expected, so an oversized frame never shows more than
            // its share.
            if (progress && expected > 0)
                progress(int((std::min(received, expected) * 100 / expected + frame * 100) / frames));
        }
        // A reason set inside the read loop takes precedence, even though the status may still be
        // GOOD.
        if (!why.isEmpty())
            break;
        // Only EOF ends a frame normally; resetting it to GOOD lets the final success test pass
        // once the last frame has ended.
        if (status != SANE_STATUS_EOF)
            break;
        status = SANE_STATUS_GOOD;
        if (!assembler.endFrame(&why))
            break;
        ++frame;
    }
    // Called on every path, success included, so the acquisition is ended before the device is
    // closed.
    sane()->cancel(h);
    if (assembler.complete() && why.isEmpty() && status == SANE_STATUS_GOOD) {
        result.image = assembler.image();
        return result;
    }
    // CANCELLED is flagged so the caller can stay silent. The error is the reason that was set,
    // else SANE's text for the status, else the message for a loop that ended without a last
    // frame.
    result.cancelled = status == SANE_STATUS_CANCELLED;
    result.error = !why.isEmpty() ? why
                   : status != SANE_STATUS_GOOD ? statusText(status)
                                                : QStringLiteral("Le scanner n'a pas terminé l'image.");
    return result;
}

// The session stays up for the whole call so SourceDialog's per-device lookups run inside it;
// devices are listed only when it started.
int TWAIN_SelectImageSource(QWidget *owner)
{
    SaneSession session;
    const std::vector<ScannerDevice> devices = session.ok() ? devicesNow() : std::vector<ScannerDevice>{};
    const QString text = chooserText(session, devices.empty());
    QVariantList listed;
    for (const ScannerDevice &d : devices)
        listed << QVariantMap{{QStringLiteral("name"), d.name},
                              {QStringLiteral("vendor"), d.vendor},
                              {QStringLiteral("model"), d.model},
                              {QStringLiteral("type"), d.type}};
    ScannerChoice choice;
    // The dialog seam answers first when it has an answer; only without one is the window shown. A
    // map gives all three settings, a string gives only the device, and any other type leaves the
    // device empty, which is refused below.
    if (const auto answer = dialogs::answer(QStringLiteral("scannerSource"),
                                            QVariantMap{{QStringLiteral("devices"), listed},
                                                        {QStringLiteral("text"), text}})) {
        if (answer->typeId() == QMetaType::QVariantMap) {
            const QVariantMap m = answer->toMap();
            choice.device = m.value(QStringLiteral("device")).toString();
            choice.mode = m.value(QStringLiteral("mode")).toString();
            choice.resolution = m.value(QStringLiteral("resolution")).toInt();
        } else if (answer->typeId() == QMetaType::QString) {
            choice.device = answer->toString();
        }
    } else {
        SourceDialog dialog(owner, devices, text);
        if (dialog.exec() != QDialog::Accepted)
            return 0;
        choice = dialog.choice();
    }
    // The name must be one of the devices listed in this call, so an unknown name from the seam
    // counts as a cancel and leaves the kept choice as it was.
    const bool known = std::any_of(devices.begin(), devices.end(),
                                   [&](const ScannerDevice &d) { return d.name == choice.device; });
    if (choice.device.isEmpty() || !known)
        return 0;
    setScannerChoice(choice);
    return 1;
}

int TWAIN_AcquireToClipboard(QWidget *owner, int pixelTypes, const ScanProgress &progress)
{
    Q_UNUSED(pixelTypes);
    // Taken once under the lock before the worker starts; the worker uses this copy.
    const std::optional<ScannerChoice> choice = currentScannerChoice();
    if (!choice) {
        tellUser(owner, QStringLiteral("Aucun scanner n'a été choisi."));
        return 0;
    }
    ScanResult result;
    // Written by the worker and read by the timer on this thread, hence atomic; result is written
    // only by the worker and read only after wait().
    std::atomic<int> percent{0};
    // The worker captures locals by reference, which stay valid because this function waits for
    // the thread before returning.
    QThread *worker = QThread::create([&] { result = scanImage(*choice, [&](int p) { percent = p; }); });
    QEventLoop loop;
    QObject::connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    QTimer poll;
    // At least 1 ms, so a zero or negative setting still gives a running timer.
    poll.setInterval(std::max(1, progress.pollMilliseconds));
    // Starts at −1 so the first tick reports 0 as well; later ticks report only changes.
    int shown = -1;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        const int now = percent;
        if (now != shown && progress.step)
            progress.step(now);
        shown = now;
    });
    // The total is 100 because the worker reports percentages.
    if (progress.begin)
        progress.begin(100);
    worker->start();
    poll.start();
    // Repaints and timers go on while the device reads; the user's input
    // waits, as it would behind a scanner's own modal window.
    if (!worker->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Makes sure the thread has ended before its object is deleted, whether the loop ran or was
    // skipped.
    worker->wait();
    delete worker;
    poll.stop();
    if (progress.end)
        progress.end();
    // A null image marks failure; result.error then holds the reason.
    if (result.image.isNull()) {
        // A reading the user stopped on the device needs no message.
        if (!result.cancelled)
            tellUser(owner, result.error);
        return 0;
    }
    QGuiApplication::clipboard()->setImage(result.image);
    return 1;
}

} // namespace platform
