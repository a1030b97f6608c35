#include "TestSupport.h"

#include "platform/ControlCharacters.h"

#include <QTest>

using platform::ControlsKept;

Q_DECLARE_METATYPE(platform::ControlsKept)

// The cleaner of text read from outside, for each kind of text: an album
// field, a whole CDDB reply, a language file's text.
class tst_ControlCharacters : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void withoutControlCharacters_data();
    void withoutControlCharacters();
};

void tst_ControlCharacters::withoutControlCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<ControlsKept>("kept");
    QTest::addColumn<QString>("expected");
    const QString nul(QChar(0));
    const auto none = ControlsKept::None, lines = ControlsKept::LineBreaks, tabs = ControlsKept::Tabs;
    QTest::newRow("clean text unchanged") << QStringLiteral("Déjà vu — “ok”") << none << QStringLiteral("Déjà vu — “ok”");
    QTest::newRow("byte-order letters and a NUL") << QStringLiteral("ÿþ") + nul + QStringLiteral("nul") << none
                                                  << QStringLiteral("ÿþnul");
    QTest::newRow("tab becomes a blank") << "a\tb" << none << "a b";
    QTest::newRow("C0, DEL and C1 go") << QStringLiteral("a\x01\x1b[31mb\x7f\u0085\u009fc") << none << "a[31mbc";
    QTest::newRow("line breaks go in a value") << "a\r\nb\nc\rd" << none << "abcd";
    QTest::newRow("line breaks stay in a reply") << "a\r\nb\nc\rd\x07" << lines << "a\r\nb\ncd";
    QTest::newRow("tab becomes a blank in a reply") << "a\tb\n" << lines << "a b\n";
    // A language file's text: its tabs stay where they stand, the rest goes.
    QTest::newRow("tabs stay in a language text") << QStringLiteral("\tPr\u00e9f\x01\x07\x1b\x7f-A\t\tB")
                                                  << tabs << QStringLiteral("\tPréf-A\t\tB");
    QTest::newRow("line breaks go in a language text") << "a\r\nb\x01\tc" << tabs << "ab\tc";
    QTest::newRow("only control characters") << QStringLiteral("\x01\x1b\x7f\u0081") << tabs << QString();
}

void tst_ControlCharacters::withoutControlCharacters()
{
    QFETCH(QString, text);
    QFETCH(ControlsKept, kept);
    QFETCH(QString, expected);
    QCOMPARE(platform::WithoutControlCharacters(text, kept), expected);
    // A text given away is filtered where it lies; one it shares stays as it was.
    const QString before(text.constData(), text.size());
    QString given = text;
    QCOMPARE(platform::WithoutControlCharacters(std::move(given), kept), expected);
    QCOMPARE(text, before);
    QCOMPARE(platform::WithoutControlCharacters(QString(before.constData(), before.size()), kept), expected);
}

AMBRELO_TEST_CLASS(tst_ControlCharacters)
#include "tst_ControlCharacters.moc"
