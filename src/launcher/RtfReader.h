#pragma once
// Reader of the small rich-text subset the catalogue's descriptions are
// written in: the font and colour tables, \pard, \par, \line, \tab, \cfN
// (colour N of the table, 0 the default), \fsN (size in half points), \plain,
// \'hh (a Windows-1252 byte), \uN with its \ucN replacement characters, and
// the escaped "\\", "\{", "\}" and "\~". Unknown control words and groups
// that start with "\*" are skipped. The text is never trusted: unbalanced
// braces, cut escapes and colours past the table give a best-effort result,
// never a crash.

#include <QColor>
#include <QList>
#include <QString>

class QTextDocument;

namespace lanceva {

struct RtfRun {
    QString text;
    QColor colour;         // invalid: the default colour
    double points = 12.0;  // font size
};

struct RtfParagraph {
    QList<RtfRun> runs;
    QString text() const;
};

struct RtfDocument {
    QString fontName;           // font 0 of the table, "" without one
    QList<QColor> colours;      // the table; entry 0 is the default (invalid)
    QList<RtfParagraph> paragraphs;
};

RtfDocument lireRtf(const QString &source);

// Fills doc with the paragraphs, in the document's font (or fallbackFont)
// and colours, the default colour being defaultColour.
void remplirDocument(QTextDocument &doc, const RtfDocument &rtf, const QColor &defaultColour,
                     const QString &fallbackFont = QStringLiteral("Verdana"));

} // namespace lanceva
