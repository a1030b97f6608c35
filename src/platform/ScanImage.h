#pragma once
// Builds a picture from the frames a scanner sends. A scan arrives as one
// frame (grey or interleaved red, green, blue) or as three single-colour
// frames (red, green and blue, in the order the device chooses), each a run
// of raw lines of `bytesPerLine` bytes. Samples are 1, 8 or 16 bits; 16-bit
// samples come in the machine's own byte order. A frame may announce its
// height as unknown (-1 lines, a hand scanner): it then ends where its data
// ends.
//
// Nothing here trusts the device: parameters are checked before any memory
// is taken, a frame that sends more lines than announced is cut, one that
// sends fewer is completed in white, and the total size is capped.
//
// Grey frames give a Format_Grayscale8 picture, colour frames Format_RGB888;
// 16-bit samples keep their high byte. The picture carries the scan's
// resolution when it is given, so that a file saved from it opens and prints
// at the size that was scanned.

#include <QByteArray>
#include <QImage>
#include <QString>

namespace platform::scan {

enum class FrameKind { Gray, Rgb, Red, Green, Blue };

struct FrameParameters {
    FrameKind kind = FrameKind::Gray;
    bool lastFrame = true;
    int bytesPerLine = 0;
    int pixelsPerLine = 0;
    int lines = 0; // -1: unknown
    int depth = 8;
};

// Largest raw size accepted for one frame (bytes).
constexpr qint64 kMaxFrameBytes = qint64(1) << 31;

class ImageAssembler {
public:
    explicit ImageAssembler(qint64 maxFrameBytes = kMaxFrameBytes) : m_cap(maxFrameBytes) {}

    // Starts a frame. False (with a reason in French) when its parameters
    // cannot be assembled: unknown kind of data, depth other than 1, 8 or 16,
    // lines shorter than their pixels, a size beyond the cap, or a
    // single-colour frame whose width differs from the earlier ones.
    bool beginFrame(const FrameParameters &parameters, QString *error = nullptr);
    // Bytes of the current frame, as they come. False once the frame passes
    // the size cap (the bytes beyond are dropped).
    bool append(const char *data, qsizetype size);
    // Ends the current frame and paints it into the picture.
    bool endFrame(QString *error = nullptr);
    // True once the frame marked last has ended.
    bool complete() const { return m_complete; }
    // The picture (empty until a frame has ended).
    QImage image() const { return m_image; }
    // Bytes expected for the current frame (0 when its height is unknown).
    qint64 expectedBytes() const;
    // The scan's resolution in dots per inch, kept in the picture as pixels
    // per metre; 0 or less leaves the picture's default.
    void setResolution(int dotsPerInch);

private:
    void appliquerResolution();

    qint64 m_cap;
    int m_dpi = 0;
    FrameParameters m_frame;
    QByteArray m_data;
    QImage m_image;
    bool m_inFrame = false;
    bool m_complete = false;
};

} // namespace platform::scan
