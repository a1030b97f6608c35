#pragma once
// Answers the question dialog as a person at the screen does, for tests of
// what a person sees: no answerer and no seam stand in for the dialog, so it
// is shown modally and its callers wait in their own event loops. A timer of
// those loops looks at the screen every `pollMs` milliseconds; each time the
// dialog shows a message, it notes what the dialog shows and where it stands
// (and keeps and saves a picture of it when given a name), then clicks the
// button of the next answer:
// "OK" / "Oui" (the positive button), "Non", "Fermer" (the close button of
// the title band); "OK" when none is left.
//
// Made after the test's environment and fixture: it takes the answerer away.

#include "TestSupport.h"

#include "core/FrmQuestion.h"
#include "widgets/vaVavode.h"

#include <QApplication>
#include <QImage>
#include <QRect>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <deque>
#include <vector>

namespace testsupport {

class QuestionOnScreen {
public:
    struct Seen {
        QString text;
        QString okCaption;
        bool nonVisible = false;
        bool modal = false; // the window that takes the input
        QRect geometry;     // where the dialog stands on the screen
        QImage picture;     // what it shows, when the pictures are kept
    };

    explicit QuestionOnScreen(int pollMs, const QString &pictureName = QString()) : m_pictureName(pictureName)
    {
        setQuestionAnswerer({});
        QObject::connect(&m_timer, &QTimer::timeout, [this] { look(); });
        m_timer.start(pollMs);
    }

    std::deque<QString> answers;
    std::vector<Seen> seen;

    // The texts shown, in order.
    QStringList texts() const
    {
        QStringList out;
        for (const Seen &s : seen)
            out << s.text;
        return out;
    }

private:
    void look()
    {
        // Never loads the dialog: only one a caller has put on screen counts.
        if (m_clicking || !FrmQuestion::estCharge())
            return;
        FrmQuestion &q = FrmQuestion::instance();
        if (!q.isVisible() || !q.isEnabled())
            return;
        m_clicking = true;
        seen.push_back({q.texteMessage(), q.OK->Caption(), q.Non->isVisibleTo(&q),
                        QApplication::activeModalWidget() == &q, q.frameGeometry(), QImage()});
        if (!m_pictureName.isEmpty()) {
            seen.back().picture = grabWidget(&q);
            saveOutputImage(seen.back().picture, m_pictureName + QLatin1Char('-') + QString::number(seen.size()));
        }
        QString answer = QStringLiteral("OK");
        if (!answers.empty()) {
            answer = answers.front();
            answers.pop_front();
        }
        vaVavode *button = answer == QLatin1String("Non")      ? q.Non
                           : answer == QLatin1String("Fermer") ? q.picClose
                                                               : q.OK;
        QTest::mouseClick(button, Qt::LeftButton);
        m_clicking = false;
    }

    QString m_pictureName;
    QTimer m_timer;
    bool m_clicking = false;
};

} // namespace testsupport
