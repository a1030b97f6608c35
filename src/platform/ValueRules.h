#pragma once
// The value rules the program's design is written in, kept in one place:
// banker's rounding, integer division, colour numbers R + 256·G + 65536·B,
// "000"-style number formats, Val-like parsing and blank trimming.

#include <QColor>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace platform::vb {

// Nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
double roundHalfEven(double value);
// Rounds to `digits` decimals, halves to even.
double roundHalfEven(double value, int digits);
// Conversion to a whole number with banker's rounding, clamped to the 64-bit
// range (NaN gives 0).
qint64 toLong(double value);
// Conversion to a 32-bit whole number with banker's rounding, clamped.
int toInt(double value);

// Integer division as the design uses it: both operands rounded to whole
// numbers (halves to even) and the quotient truncated towards zero.
// Division by zero gives 0 and sets *ok to false when ok is given.
qint64 intDiv(double a, double b, bool *ok = nullptr);

// Colour numbers: R + 256·G + 65536·B (0x00BBGGRR).
constexpr quint32 rgb(int r, int g, int b)
{
    return quint32(r & 0xFF) | (quint32(g & 0xFF) << 8) | (quint32(b & 0xFF) << 16);
}
constexpr int red(quint32 colour) { return int(colour & 0xFF); }
constexpr int green(quint32 colour) { return int((colour >> 8) & 0xFF); }
constexpr int blue(quint32 colour) { return int((colour >> 16) & 0xFF); }
inline QColor toQColor(quint32 colour) { return QColor(red(colour), green(colour), blue(colour)); }
inline quint32 fromQColor(const QColor &c) { return rgb(c.red(), c.green(), c.blue()); }

// Formats a number with a "0"/"#" pattern as the design writes them:
// "000" pads to three digits, "00.00" gives two decimals, "#0" at least one digit.
// Decimals are rounded half to even; the decimal separator is a point unless
// decimalComma is true.
QString format(double value, const QString &pattern, bool decimalComma = false);

// Val: reads the number at the start of text. Blanks, tabs and line feeds are
// skipped anywhere; "&H" and "&O" prefixes give hexadecimal and octal; the
// decimal separator is "."; reading stops at the first character that does not
// fit. Text without a number gives 0.
double val(const QString &text);

// The one reader of stored numbers (settings, layout options, colours): Val
// applied to a text that starts with a number (blanks, a sign, a digit or a
// point and digit, "&H" or "&O"); nothing when the text holds no number at its
// start, so that callers can tell "0" from "not a number".
std::optional<double> lireNombre(const QString &text);
// "0" and "False" false, any other number and "True" true; text without a
// number gives fallback.
bool lireVerite(const QString &text, bool fallback);
// A colour number 0..&HFFFFFF, or nothing for anything else.
std::optional<quint32> lireCouleurStockee(const QString &text);
// The same with a fallback for a text that is no colour number.
quint32 lireCouleur(const QString &text, quint32 fallback);

// Trim as the design uses it: removes spaces only, not tabs.
QString trimBlanks(const QString &text);

} // namespace platform::vb
