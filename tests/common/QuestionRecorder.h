#pragma once
// Answers the question dialog in tests through the dialog seam (kind
// "question") and keeps what was asked: each text with its mode ("I"
// information, "R" yes/no question). Answers are taken in order from
// `answers`; when none is left, "OK".

#include "platform/DialogSeam.h"

#include <QStringList>
#include <QVariant>

#include <deque>
#include <vector>

namespace testsupport {

class QuestionRecorder {
public:
    struct Seen {
        QString text;
        QString mode;
    };

    QuestionRecorder()
        : m_handler([this](const QString &kind, const QVariantMap &request) -> std::optional<QVariant> {
              if (kind != QLatin1String("question"))
                  return std::nullopt;
              seen.push_back({request.value(QStringLiteral("text")).toString(),
                              request.value(QStringLiteral("mode")).toString()});
              if (answers.empty())
                  return QVariant(QStringLiteral("OK"));
              QVariant a = answers.front();
              answers.pop_front();
              return a;
          })
    {
    }

    std::deque<QVariant> answers;
    std::vector<Seen> seen;

    // The texts asked, in order.
    QStringList texts() const
    {
        QStringList out;
        for (const Seen &s : seen)
            out << s.text;
        return out;
    }

private:
    platform::dialogs::ScopedHandler m_handler;
};

} // namespace testsupport
