/*
 * Rounding, whole-number conversion, integer division, number formatting and number parsing, all
 * built on one rule. roundHalfEven is the base: toLong rounds with it and clamps, toInt and intDiv
 * go through toLong, and format rounds its decimals with the digits overload. val parses the
 * leading number of a text. lireNombre first checks that a number really starts the text and then
 * lets val read it. lireVerite and lireCouleurStockee build on lireNombre.
 */
#include "ValueRules.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform::vb {

double roundHalfEven(double value)
{
    // NaN and infinities come back unchanged.
    if (!std::isfinite(value))
        return value;
    // This relies on the floating-point rounding mode being the default one.
    return std::nearbyint(value); // default rounding mode: to nearest, ties to even
}

double roundHalfEven(double value, int digits)
{
    // Zero or negative digits both round to a whole number; negative digits never round to tens.
    if (digits <= 0)
        return roundHalfEven(value);
    const double scale = std::pow(10.0, digits);
    const double scaled = value * scale;
    // Keep values that are a hair off a half because of binary fractions
    // (2.675 is 2.67499999...) where they are written.
    const double snapped = std::round(scaled * 1e6) / 1e6;
    return roundHalfEven(snapped) / scale;
}

qint64 toLong(double value)
{
    if (std::isnan(value))
        return 0;
    const double r = roundHalfEven(value);
    // This bound is 2^63. A double at or beyond it cannot be cast to qint64, so it clamps to the
    // range ends.
    if (r >= 9.2233720368547758e18)
        return std::numeric_limits<qint64>::max();
    if (r <= -9.2233720368547758e18)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(r);
}

int toInt(double value)
{
    const qint64 v = toLong(value);
    if (v > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

// Example: intDiv(7.5, 2) rounds 7.5 to 8 and gives 4, while intDiv(-7, 2) truncates and gives -3.
qint64 intDiv(double a, double b, bool *ok)
{
    const qint64 x = toLong(a);
    const qint64 y = toLong(b);
    if (y == 0) {
        if (ok)
            *ok = false;
        return 0;
    }
    if (ok)
        *ok = true;
    // The quotient of the smallest qint64 by -1 does not fit, so it is clamped to the largest.
    if (x == std::numeric_limits<qint64>::min() && y == -1)
        return std::numeric_limits<qint64>::max();
    return x / y;
}

QString format(double value, const QString &pattern, bool decimalComma)
{
    const qsizetype dot = pattern.indexOf(QLatin1Char('.'));
    const QString intPart = dot < 0 ? pattern : pattern.left(dot);
    const QString fracPart = dot < 0 ? QString() : pattern.mid(dot + 1);
    // Only '0' counts as a required digit; '#' and any other character in the integer part are
    // ignored.
    const int minInt = int(intPart.count(QLatin1Char('0')));
    const int decimals = int(fracPart.count(QLatin1Char('0')) + fracPart.count(QLatin1Char('#')));
    const int minDecimals = int(fracPart.count(QLatin1Char('0')));

    // Example: "00.0#" with 3.1 has minInt 2, decimals 2 and minDecimals 1. This gives "3.10",
    // then whole "03", then frac trimmed to "1", so "03.1".
    const double rounded = roundHalfEven(value, decimals);
    const bool negative = rounded < 0;
    QString digits = QString::number(std::fabs(rounded), 'f', decimals);
    QString whole = digits, frac;
    if (const qsizetype p = digits.indexOf(QLatin1Char('.')); p >= 0) {
        whole = digits.left(p);
        frac = digits.mid(p + 1);
    }
    // With no required integer digit, a lone zero disappears: "#.##" with 0.5 gives ".5".
    if (whole == QLatin1String("0") && minInt == 0)
        whole.clear();
    while (whole.size() < minInt)
        whole.prepend(QLatin1Char('0'));
    while (frac.size() > minDecimals && frac.endsWith(QLatin1Char('0')))
        frac.chop(1);
    QString out = whole;
    // With "#.##" and 3 the fraction trims away and no separator is written, so the result is "3".
    if (!frac.isEmpty() || (dot >= 0 && minDecimals > 0))
        out += (decimalComma ? QLatin1Char(',') : QLatin1Char('.')) + frac;
    // The sign is written only when a non-zero digit remains, so -0.001 with "0.00" gives "0.00".
    if (negative && std::any_of(out.cbegin(), out.cend(), [](QChar c) { return c >= u'1' && c <= u'9'; }))
        out.prepend(QLatin1Char('-'));
    return out;
}

double val(const QString &text)
{
    // Keep only the characters Val looks at: it skips blanks, tabs and line feeds.
    QString s;
    s.reserve(text.size());
    // Blanks are removed anywhere, not only in front, so "1 2 3" reads as 123.
    for (QChar c : text)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            s += c;

    qsizetype i = 0;
    const qsizetype n = s.size();
    if (n >= 2 && s.at(0) == QLatin1Char('&')) {
        const QChar kind = s.at(1).toUpper();
        int base = kind == QLatin1Char('H') ? 16 : kind == QLatin1Char('O') ? 8 : 0;
        // An '&' followed by any other letter gives 0.
        if (base == 0)
            return 0;
        quint64 v = 0;
        int count = 0;
        for (i = 2; i < n; ++i) {
            const int d = s.at(i).isDigit() ? s.at(i).digitValue()
                          : (base == 16 && s.at(i).toUpper() >= QLatin1Char('A') && s.at(i).toUpper() <= QLatin1Char('F'))
                              ? s.at(i).toUpper().unicode() - 'A' + 10
                              : -1;
            if (d < 0 || d >= base)
                break;
            v = v * base + quint64(d);
            // Reading stops once more than 16 digits have been taken.
            if (++count > 16)
                break;
        }
        // Hexadecimal and octal literals of up to 16 bits are signed, as in the original runtime.
        if (count <= 4 && base == 16 && v >= 0x8000)
            return double(qint64(v) - 0x10000);
        if (count > 4 && count <= 8 && base == 16 && v >= 0x80000000ULL)
            return double(qint64(v) - 0x100000000LL);
        return double(v);
    }

    QString number;
    if (i < n && (s.at(i) == QLatin1Char('+') || s.at(i) == QLatin1Char('-')))
        number += s.at(i++);
    bool digits = false;
    // Only ASCII digits are read; any other digit ends the number.
    while (i < n && s.at(i).isDigit() && s.at(i).unicode() < 128) {
        number += s.at(i++);
        digits = true;
    }
    if (i < n && s.at(i) == QLatin1Char('.')) {
        number += s.at(i++);
        while (i < n && s.at(i).isDigit() && s.at(i).unicode() < 128) {
            number += s.at(i++);
            digits = true;
        }
    }
    // A sign or point with no digit, such as "-" or ".", gives 0.
    if (!digits)
        return 0;
    // E or D starts an exponent that is kept only when it has digits: "2D3" gives 2000 and "1e"
    // gives 1.
    if (i < n && (s.at(i).toUpper() == QLatin1Char('E') || s.at(i).toUpper() == QLatin1Char('D'))) {
        QString exp = QStringLiteral("e");
        qsizetype j = i + 1;
        if (j < n && (s.at(j) == QLatin1Char('+') || s.at(j) == QLatin1Char('-')))
            exp += s.at(j++);
        bool expDigits = false;
        while (j < n && s.at(j).isDigit() && s.at(j).unicode() < 128) {
            exp += s.at(j++);
            expDigits = true;
        }
        if (expDigits)
            number += exp;
    }
    bool ok = false;
    const double v = number.toDouble(&ok); // QString::toDouble is locale-independent
    // Something that cannot be parsed, or an overflow such as "1e999", gives 0.
    return ok && std::isfinite(v) ? v : 0;
}

QString trimBlanks(const QString &text)
{
    qsizetype start = 0, end = text.size();
    while (start < end && text.at(start) == QLatin1Char(' '))
        ++start;
    while (end > start && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(start, end - start);
}

std::optional<double> lireNombre(const QString &text)
{
    // Val reads blanks away and stops at the first character that does not
    // fit; a text that does not start with a number gives nothing. A number
    // starts, after blanks (space, tab to carriage return), with a sign and
    // blanks then a digit or a point and a digit, or with "&H" and a
    // hexadecimal digit, or "&O" and an octal one. (Read by hand: the stored
    // numbers are read from the start on, before any regular expression.)
    const auto blanc = [](QChar c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); };
    const auto chiffre = [](QChar c) { return c >= u'0' && c <= u'9'; };
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && blanc(text[i]))
        ++i;
    bool nombre = false;
    // At least three characters are needed ("&H1"); an '&' that does not start a valid literal
    // gives nothing.
    if (i + 2 < n && text[i] == u'&') {
        const QChar base = text[i + 1].toLower(), c = text[i + 2];
        nombre = (base == u'h' && (chiffre(c) || (c.toLower() >= u'a' && c.toLower() <= u'f')))
            || (base == u'o' && c >= u'0' && c <= u'7');
    } else {
        // Blanks may come between the sign and the digits, and val drops them: "- 5" gives -5.
        if (i < n && (text[i] == u'+' || text[i] == u'-')) {
            ++i;
            while (i < n && blanc(text[i]))
                ++i;
        }
        nombre = i < n && (chiffre(text[i]) || (text[i] == u'.' && i + 1 < n && chiffre(text[i + 1])));
    }
    if (!nombre)
        return std::nullopt;
    const double v = val(text);
    if (!std::isfinite(v))
        return std::nullopt;
    return v;
}

bool lireVerite(const QString &text, bool fallback)
{
    // trimmed() removes all whitespace, and either word is matched in any case; "-1" is true and
    // "abc" gives fallback.
    const QString t = text.trimmed();
    if (t.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0)
        return false;
    const std::optional<double> v = lireNombre(t);
    return v ? *v != 0 : fallback;
}

std::optional<quint32> lireCouleurStockee(const QString &text)
{
    const std::optional<double> v = lireNombre(text);
    // The range is checked before rounding: "&HFFFF" reads as -1 and is refused, while "&HFFFFFF"
    // gives 16777215.
    if (!v || *v < 0 || *v > 0xFFFFFF)
        return std::nullopt;
    return quint32(toLong(*v));
}

quint32 lireCouleur(const QString &text, quint32 fallback)
{
    return lireCouleurStockee(text).value_or(fallback);
}

} // namespace platform::vb
