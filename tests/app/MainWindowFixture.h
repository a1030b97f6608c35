#pragma once
// A main window loaded as at a fresh start of the program, in its own program
// and config folders, with the question dialog answered by the test, the end
// of the program recorded instead of ending, and web pages recorded instead
// of opened.

#include "TestSupport.h"

#include "app/FrmMain.h"
#include "core/FrmQuestion.h"
#include "platform/OuvrirDocument.h"
#include "core/Traduction.h"
#include "platform/AppInstance.h"
#include "widgets/vaVavode.h"

#include <QCoreApplication>
#include <QStringList>
#include <QUrl>

#include <deque>
#include <memory>

struct QuestionSeen {
    QString message;
    QString mode;
    QString okCaption;
    bool nonVisible = false;
};

class MainWindowFixture {
public:
    MainWindowFixture()
    {
        restart();
        setQuestionAnswerer([this](FrmQuestion &q) {
            seen.push_back({q.texteMessage(), ModeQuestion, q.OK->Caption(), q.Non->isVisibleTo(&q)});
            if (answers.empty())
                return ReponseQuestion::Non;
            const ReponseQuestion r = answers.front();
            answers.pop_front();
            return r;
        });
        setProgramEnder([this] { ++ends; });
        platform::setDocumentOpener([this](const QUrl &url) {
            opened << url;
            return true;
        });
    }
    // The environment's end takes back the window, its hooks and the lock.
    ~MainWindowFixture() = default;

    // A start of the program on the same folders: the window loads again.
    void restart()
    {
        oublierFinProgramme();
        FrmMain::destroyInstance();
        platform::AppInstance::release();
        ChargerTextesFrancais();
    }

    // The main window, loaded and with its texts applied (as at start-up).
    FrmMain &window()
    {
        const bool fresh = !FrmMain::exists();
        FrmMain &w = FrmMain::instance();
        if (fresh)
            w.Traduction();
        return w;
    }

    testsupport::TestEnvironment env;
    std::deque<ReponseQuestion> answers;
    std::vector<QuestionSeen> seen;
    int ends = 0;
    QList<QUrl> opened;
};
