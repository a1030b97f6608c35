#include "vaVavodeGlossyImage.h"

#include "ButtonDrawing.h"

#include <QColor>

#include <algorithm>
#include <cmath>

namespace widgets {

namespace {

// --- The bands, written RRGGBB ------------------------------------------------------

struct Bands {
    quint32 centre;
    std::array<quint32, 18> left;   // x = 0 .. 17
    std::array<quint32, 17> right;  // x = W-17 .. W-1
    std::array<quint32, 12> top;    // y = 0 .. 11
    std::array<quint32, 11> bottom; // y = H-11 .. H-1
};

constexpr Bands kNormalBands{
    0xE8E7EA,
    {0xF7F7F7, 0xA0A0A0, 0x999999, 0xC3C3C3, 0xC9C9C9, 0xD5D5D5, 0xD7D7D7, 0xDFDFDF, 0xE0E0E0, 0xE0E0E0,
     0xE4E4E4, 0xE6E8E6, 0xE7E7E8, 0xE8E7EA, 0xE8E7EA, 0xE8E7EA, 0xE8E7EA, 0xE8E7EA},
    {0xE8E7EA, 0xE8E7EA, 0xE8E7EA, 0xE8E7EA, 0xE7E7E7, 0xE6E6E6, 0xE4E4E4, 0xE0E0E0, 0xE0E0E0, 0xDEDEDE,
     0xD9D9D9, 0xD3D3D3, 0xCCCCCC, 0xC3C3C3, 0xA3A3A3, 0x9C9C9C, 0xF6F6F6},
    {0x6A6967, 0xF6F4F5, 0xF4F2F3, 0xEEEEEE, 0xEBEBEB, 0xEAE8EB, 0xEAE8EB, 0xEAEAEA, 0xE1E1E1, 0xE3E2E5, 0xE8E7EA,
     0xE9EBE8},
    {0xE9EBE8, 0xEFF1EE, 0xF2F2F2, 0xF5F5F5, 0xFEFEFF, 0xFFFFFF, 0xFDFDFD, 0xFEFEFE, 0xFBFBFB, 0x545454, 0xC5C5C5},
};

constexpr Bands kHotBands{
    0x6AA6E2,
    {0xF7F7F7, 0x9EA0B0, 0x132E71, 0x145FBD, 0x2773D1, 0x317FD4, 0x3D8CD9, 0x4B94D9, 0x4F94D7, 0x559CDC,
     0x579BDC, 0x62A3E3, 0x65A2E3, 0x67A3E2, 0x65A1E0, 0x6AA6E3, 0x6AA6E3, 0x6AA6E2},
    {0x6AA6E2, 0x6AA6E2, 0x64A4E1, 0x63A3E0, 0x63A3E0, 0x61A1E1, 0x5B9FE0, 0x5598DE, 0x5297DC, 0x4B93DB,
     0x398DD6, 0x2D7FD1, 0x2674D6, 0x135DC0, 0x14357C, 0x989BAB, 0xF6F6F6},
    {0x080645, 0xC9D4F1, 0xBDC8E5, 0xA1C0E8, 0x98B8E0, 0x8EB4E3, 0x8BB1E0, 0x7FB4E9, 0x6399CE, 0x64A0DD, 0x6AA6E2,
     0x76ACE6},
    {0x76ACE6, 0x81B6F1, 0x8ABDF3, 0x92C5FC, 0x97CEF8, 0x9ED5FE, 0xA3DDF7, 0xADE6FF, 0xC5E2E9, 0x405D63, 0xC5C5C5},
};

constexpr Bands kDownBands{
    0x6A9BCC,
    {0xF7F7F7, 0x9B9DA9, 0x172D63, 0x1D5AA6, 0x2E6CB9, 0x3877BC, 0x4282C1, 0x4E89C2, 0x528AC1, 0x5791C5,
     0x5991C5, 0x6398CC, 0x6596CC, 0x6797CB, 0x6595C9, 0x6A9ACC, 0x6A9ACC, 0x6A9BCC},
    {0x6A9BCC, 0x6A9BCC, 0x6498CA, 0x6397C9, 0x6397C9, 0x6295CA, 0x5D94C9, 0x578EC6, 0x558CC4, 0x4E88C3,
     0x3E82BE, 0x3476B9, 0x2D6DBD, 0x1C58A8, 0x19336D, 0x9497A4, 0xF6F6F6},
    {0x0A093C, 0xBEC7DE, 0xB2BCD3, 0x9AB3D4, 0x92ACCC, 0x8AA8CF, 0x87A5CC, 0x7DA7D2, 0x628EB9, 0x6494C6, 0x6A9BCC,
     0x75A1D0},
    {0x75A1D0, 0x7FAADA, 0x87B0DC, 0x8EB8E4, 0x93BFE1, 0x99C6E7, 0x9DCCE2, 0xA6D5E9, 0xBAD2D7, 0x3E565A, 0xC5C5C5},
};

// The dark upper edge in the top row of the top left block, x = 6 .. 17.
constexpr std::array<quint32, 12> kNormalTopEdge{0xFEFEFE, 0xE6E6E6, 0xACACAC, 0x7A7A7A, 0x6C6C6C, 0x6B6B6B,
                                                 0x6F6F6F, 0x6F6F71, 0x707072, 0x666867, 0x6B6D6C, 0x6A6967};
constexpr std::array<quint32, 12> kHotTopEdge{0xFEFEFE, 0xE5E5E6, 0xA5A5A9, 0x5E5E6C, 0x292748, 0x0C0D37,
                                              0x060737, 0x050636, 0x06063A, 0x070841, 0x070745, 0x080645};
// The neutral shadow in the bottom row of the bottom left block, x = 5 .. 17;
// the same in all three images.
constexpr std::array<quint32, 13> kShadowRow{0xFCFCFC, 0xF5F5F5, 0xEBEBEB, 0xE1E1E1, 0xD6D6D6, 0xCECECE, 0xC9C9C9,
                                             0xC7C7C7, 0xC7C7C7, 0xC6C6C6, 0xC6C6C6, 0xC5C5C5, 0xC5C5C5};

// --- Colour arithmetic on real channels -------------------------------------------

struct Rgb {
    double r = 0, g = 0, b = 0;
};

Rgb fromHex(quint32 rrggbb)
{
    return {double((rrggbb >> 16) & 0xFF), double((rrggbb >> 8) & 0xFF), double(rrggbb & 0xFF)};
}

quint32 toHex(const Rgb &c)
{
    auto ch = [](double v) { return quint32(std::clamp(int(std::lround(v)), 0, 255)); };
    return (ch(c.r) << 16) | (ch(c.g) << 8) | ch(c.b);
}

Rgb mix(const Rgb &a, const Rgb &b, double t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// A colour profile read at a fractional index (clamped to its ends).
template <size_t N>
Rgb sample(const std::array<quint32, N> &profile, double t)
{
    t = std::clamp(t, 0.0, double(N - 1));
    const int i = int(std::floor(t));
    const int j = std::min(i + 1, int(N) - 1);
    return mix(fromHex(profile[size_t(i)]), fromHex(profile[size_t(j)]), t - i);
}

// The pressed look of a hot colour: the same hue with nine tenths of its
// saturation and brightness; neutral greys are kept.
quint32 dimmed(quint32 rrggbb)
{
    QColor c = QColor::fromRgb(int((rrggbb >> 16) & 0xFF), int((rrggbb >> 8) & 0xFF), int(rrggbb & 0xFF));
    if (c.hsvSaturation() < 26)
        return rrggbb;
    c.setHsv(c.hsvHue(), c.hsvSaturation() * 9 / 10, c.value() * 9 / 10);
    return (quint32(c.red()) << 16) | (quint32(c.green()) << 8) | quint32(c.blue());
}

// --- The corner blocks ------------------------------------------------------------------
//
// A corner is worked out in local coordinates: u counts columns inwards from
// the side edge (u = 0 is x = 0 on the left, x = W-1 on the right), v counts
// rows inwards from the top or bottom edge. Along a straight side the colour
// is that side's band at depth u; along a straight end it is the end band at
// depth v. Round the corner the dark edge follows a quarter ellipse: a pixel
// takes both bands at its depth below that curve, weighted by the direction
// to the corner's centre, so the shading turns with the outline. Pixels more
// than the side's fringe outside the curve fade to the fringe colour; pixels
// outside the outline are left out.

struct CornerShape {
    bool right = false;
    bool bottom = false;
    // Radii of the dark edge's quarter ellipse (columns, rows).
    double ru = 0, rv = 0;
    // Pixels left out at the outer end of each row, from the edge inwards.
    std::array<int, 8> leftOut{};
    // Rows in the block (v = 0 .. rows-1).
    int rows = 0;
};

// Depth of the dark edge line from the surface edge: the sides have two
// fringe columns outside it, the bottom one shadow row; the top none.
constexpr int kSideEdge = 2;

class CornerModel {
public:
    CornerModel(const Bands &bands, const CornerShape &shape) : m_bands(bands), m_shape(shape)
    {
        m_endEdge = shape.bottom ? 1 : 0;
        m_uInner = shape.right ? 16 : 17;
        m_cu = kSideEdge + shape.ru;
        m_cv = m_endEdge + shape.rv;
    }

    // Side band at depth u (fractional), u = 0 the outermost column.
    Rgb side(double u) const
    {
        if (m_shape.right) {
            std::array<quint32, 17> inward{};
            for (size_t i = 0; i < 17; ++i)
                inward[i] = m_bands.right[16 - i];
            return sample(inward, u);
        }
        return sample(m_bands.left, u);
    }

    // End band at depth v (fractional), v = 0 the outermost row.
    Rgb end(double v) const
    {
        if (m_shape.bottom) {
            std::array<quint32, 11> inward{};
            for (size_t i = 0; i < 11; ++i)
                inward[i] = m_bands.bottom[10 - i];
            if (v < 0) // beyond the shadow row: fade to the fringe
                return mix(fromHex(inward[0]), side(0), std::min(1.0, -v));
            return sample(inward, v);
        }
        if (v < 0)
            return side(v + kSideEdge);
        return sample(m_bands.top, v);
    }

    Rgb colourAt(int u, int v) const
    {
        if (u < m_cu && v < m_cv) {
            // Round the corner: signed distance below the elliptic dark edge
            // (first-order estimate), and the direction to the centre.
            const double qx = (m_cu - u) / m_shape.ru;
            const double qy = (m_cv - v) / m_shape.rv;
            const double m = std::hypot(qx, qy);
            const double g = std::sqrt(qx * qx / (m_shape.ru * m_shape.ru) + qy * qy / (m_shape.rv * m_shape.rv));
            const double depth = g > 0 ? (1.0 - m) * m / g : 0.0;
            const double towardsSide = (qx * qx) / std::max(1e-9, qx * qx + qy * qy);
            return mix(end(depth + m_endEdge), side(depth + kSideEdge), towardsSide);
        }
        if (v < m_cv)
            return end(v);
        if (u < m_cu)
            return side(u);
        // Inside both straight parts: a soft mitre from the corner's centre
        // to the block's inner corner (m_uInner, 10).
        const double fu = (u - m_cu) / std::max(1e-9, m_uInner - m_cu);
        const double fv = m_cv < 10 ? (v - m_cv) / (10 - m_cv) : 1.0;
        const double t = std::clamp(0.5 + 3.0 * (fv - fu), 0.0, 1.0);
        return mix(end(v), side(u), t);
    }

    // The block as a grid [v][u]; -1 marks a pixel left out.
    std::vector<std::vector<qint64>> grid() const
    {
        const int cols = m_uInner + 1;
        std::vector<std::vector<qint64>> g(size_t(m_shape.rows), std::vector<qint64>(size_t(cols), -1));
        for (int v = 0; v < m_shape.rows; ++v) {
            const int skip = v < int(m_shape.leftOut.size()) ? m_shape.leftOut[size_t(v)] : 0;
            for (int u = skip; u < cols; ++u) {
                quint32 c;
                if (v >= 10)
                    c = toHex(side(u)); // the side bands continue the block
                else if (u == m_uInner)
                    c = toHex(end(v)); // the end bands continue the block
                else
                    c = toHex(colourAt(u, v));
                g[size_t(v)][size_t(u)] = c;
            }
        }
        return g;
    }

private:
    const Bands &m_bands;
    CornerShape m_shape;
    int m_endEdge = 0;
    int m_uInner = 17;
    double m_cu = 0, m_cv = 0;
};

enum class Look { Normal, Hot, Down };

// Turns a grid in local coordinates into block pixels in drawing order.
std::vector<GlossyPixel> toPixels(const std::vector<std::vector<qint64>> &grid, bool right, bool bottom)
{
    std::vector<GlossyPixel> pixels;
    const int rows = int(grid.size());
    for (int r = 0; r < rows; ++r) {
        // Top to bottom: the bottom blocks start at their innermost row.
        const int v = bottom ? rows - 1 - r : r;
        const auto &row = grid[size_t(v)];
        const int cols = int(row.size());
        for (int c = 0; c < cols; ++c) {
            const int u = right ? cols - 1 - c : c;
            const qint64 colour = row[size_t(u)];
            if (colour < 0)
                continue;
            GlossyPixel p;
            p.dx = qint8(right ? 16 - u : u);
            p.dy = qint8(bottom ? v + 1 : v);
            p.colour = RgbHex(quint32(colour));
            pixels.push_back(p);
        }
    }
    return pixels;
}

GlossyImage buildImage(Look look)
{
    const Bands &bands = look == Look::Normal ? kNormalBands : look == Look::Hot ? kHotBands : kDownBands;
    const bool normal = look == Look::Normal;

    GlossyImage image;
    image.centre = RgbHex(bands.centre);
    for (size_t i = 0; i < bands.left.size(); ++i)
        image.leftColumns[i] = RgbHex(bands.left[i]);
    for (size_t i = 0; i < bands.right.size(); ++i)
        image.rightColumns[i] = RgbHex(bands.right[i]);
    for (size_t i = 0; i < bands.top.size(); ++i)
        image.topRows[i] = RgbHex(bands.top[i]);
    for (size_t i = 0; i < bands.bottom.size(); ++i)
        image.bottomRows[i] = RgbHex(bands.bottom[i]);

    // The normal image's top blocks reach two rows into the side bands, the
    // other images' bottom blocks do; the bands paint over those rows.
    const int topRows = normal ? 13 : 11;
    const int bottomRows = normal ? 10 : 12;
    const CornerShape topLeft{false, false, 9.8, 8.0, {6, 5, 3, 3, 2, 1, 1, 1}, topRows};
    const CornerShape topRight{true, false, 10.3, 8.0, {7, 5, 4, 3, 2, 1, 1, 1}, topRows};
    const CornerShape bottomLeft{false, true, 6.0, 5.5, {5, 3, 2, 2, 1, 1, 0, 0}, bottomRows};
    const CornerShape bottomRight{true, true, 7.0, 6.5, {5, 4, 3, 2, 1, 1, 1, 0}, bottomRows};

    auto tl = CornerModel(bands, topLeft).grid();
    auto tr = CornerModel(bands, topRight).grid();
    auto bl = CornerModel(bands, bottomLeft).grid();
    auto br = CornerModel(bands, bottomRight).grid();

    // The drawn top edge, mirrored on the right; the pressed image dims the
    // hot one. The innermost pixel is the top band's own colour.
    for (int i = 0; i < 12; ++i) {
        const int x = 6 + i;
        quint32 c = normal ? kNormalTopEdge[size_t(i)] : kHotTopEdge[size_t(i)];
        if (look == Look::Down)
            c = x == 17 ? bands.top[0] : dimmed(c);
        tl[0][size_t(x)] = c;
        if (x >= 7 && x <= 16)
            tr[0][size_t(x)] = c;
    }
    tr[0][16] = bands.top[0];
    // The shadow under the bottom edge, mirrored on the right.
    for (int i = 0; i < 13; ++i) {
        const int x = 5 + i;
        bl[0][size_t(x)] = kShadowRow[size_t(i)];
        if (x <= 16)
            br[0][size_t(x)] = kShadowRow[size_t(i)];
    }
    br[0][16] = bands.bottom[10];

    if (normal) {
        // Twelve pixels of the near-white lower rows are left undrawn.
        // (u, v): columns from the side edge, rows from the bottom edge.
        const int left[][2] = {{9, 4}, {11, 5}, {13, 5}, {15, 5}};
        const int right[][2] = {{16, 5}, {14, 5}, {13, 5}, {12, 5}, {12, 3}, {11, 4}, {9, 5}, {9, 4}};
        for (const auto &p : left)
            bl[size_t(p[1])][size_t(p[0])] = -1;
        for (const auto &p : right)
            br[size_t(p[1])][size_t(p[0])] = -1;
    }

    image.topLeft = toPixels(tl, false, false);
    image.bottomLeft = toPixels(bl, false, true);
    image.topRight = toPixels(tr, true, false);
    image.bottomRight = toPixels(br, true, true);
    return image;
}

} // namespace

const GlossyImage &GlossyNormalImage()
{
    static const GlossyImage image = buildImage(Look::Normal);
    return image;
}

const GlossyImage &GlossyHotImage()
{
    static const GlossyImage image = buildImage(Look::Hot);
    return image;
}

const GlossyImage &GlossyDownImage()
{
    static const GlossyImage image = buildImage(Look::Down);
    return image;
}

} // namespace widgets
