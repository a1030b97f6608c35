#pragma once
// Picture fitting: a picture is scaled to fill a frame up to a fixed margin,
// keeping its proportions, and centred in it. All sizes are twips.
//
// CadrerImage places the image relative to the frame's own origin (an image
// inside the frame); CadrerImageDecalee also shifts it by an offset (an image
// beside the frame in the same container, shifted by the frame's position).
//
// The operations work on any objects that offer what they use:
//   frame:  Width(), Height()
//   image:  setVisible(bool), setStretch(bool), setPicture(QImage),
//           setBounds(left, top, width, height), raise()
//   source: Width(), Height(), Picture()

#include <QImage>

#include <optional>

constexpr double kMargeCadrage = 100;

// Where the fitted picture goes, in twips.
struct Cadrage {
    double Left = 0;
    double Top = 0;
    double Width = 0;
    double Height = 0;
};

// The fitting itself. When the frame is relatively wider than the picture
// (frame height / frame width < picture height / picture width) the height
// limits: height = frame height - margin, width = frame height x W / H (from
// the full frame height). Otherwise the width limits: width = frame width -
// margin, height = that width x H / W. The image is centred (differences made
// whole, halves to even, then halved with the remainder dropped) and shifted
// by (dx, dy). No result when a size is zero or negative or when the margin
// leaves no room: the caller clears the image.
std::optional<Cadrage> CalculerCadrage(double frameWidth, double frameHeight, double sourceWidth,
                                       double sourceHeight, double dx = 0, double dy = 0);

template <class Frame, class Image, class Source>
void CadrerImageDecalee(const Frame &frame, Image &image, const Source &source, double dx,
                        double dy)
{
    image.setVisible(false);
    const double w = source.Width();
    const double h = source.Height();
    image.setStretch(true);
    image.setPicture(source.Picture());
    const std::optional<Cadrage> c = CalculerCadrage(frame.Width(), frame.Height(), w, h, dx, dy);
    if (!c) {
        // Nothing sensible to show: the slot must not keep any picture.
        image.setPicture(QImage());
        return;
    }
    image.setBounds(c->Left, c->Top, c->Width, c->Height);
    image.raise();
    image.setVisible(true);
}

template <class Frame, class Image, class Source>
void CadrerImage(const Frame &frame, Image &image, const Source &source)
{
    CadrerImageDecalee(frame, image, source, 0, 0);
}
