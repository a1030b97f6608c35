#include "RtfReader.h"

#include "platform/TextFile.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <vector>

namespace lanceva {

namespace {

// Where characters go. Skip discards everything, and nested groups inherit it because the pushed
// State is a copy.
enum class Destination { Body, FontTable, ColourTable, Skip };

struct State {
    Destination destination = Destination::Body;
    int colour = 0;
    int halfPoints = 24;
    int unicodeSkip = 1;
};

// Past 256 nested groups, braces are only counted, and the content inside them keeps the state of
// the 256th level.
constexpr int kMaxDepth = 256;

// Returns -1 for any non-hex character, which callers treat as a bad escape.
int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// Only ASCII letters form a control word, so a digit or "-" right after the letters starts its
// parameter.
bool isAsciiLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}

class Parser {
public:
    explicit Parser(const QString &source) : m_src(source) {}

    RtfDocument run()
    {
        std::vector<State> stack;
        State state;
        bool groupStart = false; // the next control word is the first of a group
        int ignoredDepth = 0;    // groups beyond kMaxDepth
        int skipChars = 0;       // characters left to skip after \uN
        const qsizetype n = m_src.size();
        qsizetype i = 0;
        while (i < n) {
            const QChar c = m_src.at(i);
            if (c == QLatin1Char('{')) {
                ++i;
                if (stack.size() >= kMaxDepth) {
                    ++ignoredDepth;
                    continue;
                }
                // A copy is pushed, so whatever the group changes is undone at its "}".
                stack.push_back(state);
                groupStart = true;
                // A group boundary cancels any replacement characters still pending.
                skipChars = 0;
                continue;
            }
            if (c == QLatin1Char('}')) {
                ++i;
                if (ignoredDepth > 0) {
                    --ignoredDepth;
                    continue;
                }
                // A colour table closed without its final ";" must flush its entry before the
                // state of the enclosing group is restored.
                endTableEntry(state);
                // An extra "}" with an empty stack keeps the current state instead of popping.
                if (!stack.empty()) {
                    state = stack.back();
                    stack.pop_back();
                }
                groupStart = false;
                skipChars = 0;
                continue;
            }
            // Raw line breaks in the source are layout only and never become text.
            if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
                ++i;
                continue;
            }
            if (c != QLatin1Char('\\')) {
                ++i;
                groupStart = false;
                if (skipChars > 0) {
                    --skipChars;
                    continue;
                }
                text(state, QString(c));
                continue;
            }
            // A control word or symbol.
            ++i;
            // A lone backslash at the very end stops parsing.
            if (i >= n)
                break;
            const QChar s = m_src.at(i);
            if (isAsciiLetter(s)) {
                const qsizetype start = i;
                // A word is cut at 32 letters.
                while (i < n && isAsciiLetter(m_src.at(i)) && i - start < 32)
                    ++i;
                const QString word = m_src.mid(start, i - start);
                while (i < n && isAsciiLetter(m_src.at(i)))
                    ++i; // an overlong word is cut, its tail skipped
                bool hasParam = false;
                bool negative = false;
                qint64 param = 0;
                // "-" is a sign only when a digit follows it, so "\fs-" has no parameter.
                if (i < n && m_src.at(i) == QLatin1Char('-') && i + 1 < n && m_src.at(i + 1).isDigit()) {
                    negative = true;
                    ++i;
                }
                while (i < n && m_src.at(i).unicode() >= '0' && m_src.at(i).unicode() <= '9') {
                    hasParam = true;
                    // Accumulation stops once param reaches 100000000, so the value fits an int.
                    // "\fs999999999999" gives 999999999, and the remaining digits are still
                    // consumed.
                    if (param < 100000000)
                        param = param * 10 + (m_src.at(i).unicode() - '0');
                    ++i;
                }
                // Only one space is the delimiter; a second space is text.
                if (i < n && m_src.at(i) == QLatin1Char(' '))
                    ++i; // the delimiter belongs to the word
                const int value = int(negative ? -param : param);
                controlWord(state, word, hasParam, value, groupStart, skipChars);
                groupStart = false;
                continue;
            }
            ++i;
            // After "\*", groupStart stays true, so a known destination word still counts as the
            // group's first word and replaces the Skip: "{\*\fonttbl" is read as a font table. Any
            // other symbol clears groupStart.
            groupStart = groupStart && s == QLatin1Char('*');
            switch (s.unicode()) {
            case '\'': {
                // Two hexadecimal digits; a cut or bad escape is dropped.
                const int hi = i < n ? hexDigit(m_src.at(i)) : -1;
                const int lo = i + 1 < n ? hexDigit(m_src.at(i + 1)) : -1;
                if (hi < 0 || lo < 0) {
                    // On a bad escape, any hex digits that follow are swallowed. "\'4z" drops the
                    // "4" and keeps "z" as text; "\'g" keeps "g".
                    while (i < n && hexDigit(m_src.at(i)) >= 0 && i < n)
                        ++i;
                    break;
                }
                i += 2;
                if (skipChars > 0) {
                    --skipChars;
                    break;
                }
                // Two digits make one byte: "\'e9" is 0xE9, decoded as é.
                text(state, platform::Cp1252::decode(QByteArray(1, char(hi * 16 + lo))));
                break;
            }
            case '*':
                state.destination = Destination::Skip;
                break;
            case '\\':
            case '{':
            case '}':
                text(state, QString(s));
                break;
            case '~':
                text(state, QString(QChar(0x00A0)));
                break;
            // A backslash followed by a raw line break acts as \par.
            case '\r':
            case '\n':
                endParagraph(state);
                break;
            default:
                break; // other control symbols mean nothing here
            }
        }
        // The last paragraph is kept only if it has runs. Paragraphs ended by \par are kept even
        // when empty, which gives blank lines.
        if (!m_current.runs.isEmpty())
            m_doc.paragraphs.append(m_current);
        return m_doc;
    }

private:
    void controlWord(State &state, const QString &word, bool hasParam, int value, bool groupStart, int &skipChars)
    {
        // Destination words count only as the first word of a group. Anywhere else they fall
        // through and have no effect.
        if (groupStart) {
            if (word == QLatin1String("fonttbl")) {
                state.destination = Destination::FontTable;
                return;
            }
            if (word == QLatin1String("colortbl")) {
                state.destination = Destination::ColourTable;
                // Resetting the components lets the first ";" with no component set become the
                // default entry.
                m_red = m_green = m_blue = -1;
                return;
            }
            static const QStringList skipped = {
                QStringLiteral("stylesheet"), QStringLiteral("info"),   QStringLiteral("pict"),
                QStringLiteral("header"),     QStringLiteral("footer"), QStringLiteral("object"),
                QStringLiteral("filetbl"),    QStringLiteral("listtable"), QStringLiteral("generator")};
            if (skipped.contains(word)) {
                state.destination = Destination::Skip;
                return;
            }
        }
        if (state.destination == Destination::ColourTable) {
            // Each component is clamped to 0–255. A word without a number has value 0.
            const int component = qBound(0, value, 255);
            if (word == QLatin1String("red"))
                m_red = component;
            else if (word == QLatin1String("green"))
                m_green = component;
            else if (word == QLatin1String("blue"))
                m_blue = component;
            return;
        }
        // Inside the font table or a skipped group, control words have no effect.
        if (state.destination != Destination::Body)
            return;
        if (word == QLatin1String("par")) {
            endParagraph(state);
        } else if (word == QLatin1String("line")) {
            text(state, QStringLiteral("\n"));
        } else if (word == QLatin1String("tab")) {
            text(state, QStringLiteral("\t"));
        } else if (word == QLatin1String("cf")) {
            // \cf without a number selects the default colour.
            state.colour = hasParam ? value : 0;
        } else if (word == QLatin1String("fs")) {
            // \fs30 gives 15 points. Zero, a negative number or no number gives 24 half points (12
            // pt), and the size is capped at 2000 half points.
            state.halfPoints = hasParam && value > 0 ? qMin(value, 2000) : 24;
        } else if (word == QLatin1String("plain")) {
            state.colour = 0;
            state.halfPoints = 24;
        } else if (word == QLatin1String("uc")) {
            state.unicodeSkip = qBound(0, value, 10);
        } else if (word == QLatin1String("u") && hasParam) {
            const int code = value < 0 ? value + 65536 : value;
            if (code > 0 && code < 0x10000 && !QChar(char16_t(code)).isSurrogate())
                text(state, QString(QChar(char16_t(code))));
            skipChars = state.unicodeSkip;
        }
        // \pard and every other word: no effect on what is shown.
    }

    void text(const State &state, const QString &t)
    {
        switch (state.destination) {
        case Destination::Body: {
            // The colour is looked up when the text arrives, in the table read so far. Index 0, or
            // any index past the table, gives an invalid colour, meaning the default.
            const QColor colour = state.colour > 0 && state.colour < m_doc.colours.size()
                                      ? m_doc.colours.at(state.colour)
                                      : QColor();
            const double points = state.halfPoints / 2.0;
            // Consecutive text with the same colour and size extends the last run, so a stretch of
            // one format is one run.
            if (!m_current.runs.isEmpty() && m_current.runs.last().colour == colour
                && m_current.runs.last().points == points)
                m_current.runs.last().text += t;
            else
                m_current.runs.append(RtfRun{t, colour, points});
            break;
        }
        case Destination::FontTable:
            // The name is the text of the first entry up to its ";", trimmed. An entry holding
            // only spaces does not end the search, and words such as \f0 never reach here.
            // "{\f0\fnil Verdana;}{\f1 Arial;}" gives "Verdana".
            if (m_fontDone)
                break;
            if (t == QLatin1String(";"))
                m_fontDone = !m_font.trimmed().isEmpty();
            else
                m_font += t;
            if (m_fontDone)
                m_doc.fontName = m_font.trimmed();
            break;
        case Destination::ColourTable:
            if (t == QLatin1String(";")) {
                // Only a first entry with no component set becomes the invalid default. Any later
                // empty entry becomes black, (0,0,0).
                if (m_doc.colours.isEmpty() && m_red < 0 && m_green < 0 && m_blue < 0)
                    m_doc.colours.append(QColor()); // the empty entry: the default colour
                else
                    m_doc.colours.append(QColor(qMax(m_red, 0), qMax(m_green, 0), qMax(m_blue, 0)));
                m_red = m_green = m_blue = -1;
            }
            break;
        case Destination::Skip:
            break;
        }
    }

    void endParagraph(const State &state)
    {
        // A \par inside a table or a skipped group ends no paragraph.
        if (state.destination != Destination::Body)
            return;
        m_doc.paragraphs.append(m_current);
        m_current = RtfParagraph();
    }

    // A colour table closed without its last ";" keeps the entry begun.
    void endTableEntry(const State &state)
    {
        // This applies only when a component was set since the last ";", so
        // "{\colortbl;\red255\green0\blue0}" still gives red as entry 1.
        if (state.destination == Destination::ColourTable && (m_red >= 0 || m_green >= 0 || m_blue >= 0)) {
            m_doc.colours.append(QColor(qMax(m_red, 0), qMax(m_green, 0), qMax(m_blue, 0)));
            m_red = m_green = m_blue = -1;
        }
    }

    // A reference: the Parser must not outlive the source string, and lireRtf uses it within a
    // single expression.
    const QString &m_src;
    RtfDocument m_doc;
    RtfParagraph m_current;
    QString m_font;
    bool m_fontDone = false;
    int m_red = -1, m_green = -1, m_blue = -1;
};

} // namespace

// Joins the runs' texts, keeping any "\n" that came from \line.
QString RtfParagraph::text() const
{
    QString out;
    for (const RtfRun &run : runs)
        out += run.text;
    return out;
}

RtfDocument lireRtf(const QString &source)
{
    return Parser(source).run();
}

void remplirDocument(QTextDocument &doc, const RtfDocument &rtf, const QColor &defaultColour,
                     const QString &fallbackFont)
{
    // After clear() the document holds one empty block. The first paragraph fills it and each
    // later one starts a new block, so N paragraphs give N blocks.
    doc.clear();
    QTextCursor cursor(&doc);
    const QString family = rtf.fontName.isEmpty() ? fallbackFont : rtf.fontName;
    bool first = true;
    for (const RtfParagraph &paragraph : rtf.paragraphs) {
        if (!first)
            cursor.insertBlock(QTextBlockFormat());
        first = false;
        for (const RtfRun &run : paragraph.runs) {
            QTextCharFormat format;
            format.setFontFamilies({family});
            format.setFontPointSize(run.points);
            format.setForeground(run.colour.isValid() ? run.colour : defaultColour);
            QString text = run.text;
            // The "\n" from \line becomes a line separator, which breaks the line within the block
            // without starting a new paragraph.
            text.replace(QLatin1Char('\n'), QChar(QChar::LineSeparator));
            cursor.insertText(text, format);
        }
    }
}

} // namespace lanceva
