#pragma once
// Collects the log lines written while it lives, with their category, so that
// a test can check that a failure nobody is told of left its trace, in the
// category of the folder it happened in, and that a good value left none.
// The lines still reach the previous handler, so a failing test shows them.

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace logcapture {

class LogCapture {
public:
    LogCapture()
    {
        lines().clear();
        previous() = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture() { qInstallMessageHandler(previous()); }
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    // The texts of the warnings written in category.
    QStringList warnings(const char *category) const
    {
        QStringList out;
        for (const Line &line : lines())
            if (line.type == QtWarningMsg && line.category == QLatin1String(category))
                out << line.text;
        return out;
    }

private:
    struct Line {
        QtMsgType type;
        QString category;
        QString text;
    };

    static QList<Line> &lines()
    {
        static QList<Line> captured;
        return captured;
    }
    static QtMessageHandler &previous()
    {
        static QtMessageHandler handler = nullptr;
        return handler;
    }
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        lines().append({type, QString::fromLatin1(context.category ? context.category : "default"), text});
        if (previous())
            previous()(type, context, text);
    }
};

} // namespace logcapture
