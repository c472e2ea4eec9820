#pragma once

#include "LocalHttpServer.h"
#include "ProgramDriving.h"

#include "app/Program.h"
#include "common/AppState.h"

#include <QColor>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <string>

class QLabel;

namespace lunvexa {

// The program on its real window under the offscreen platform, with a time server and a
// version notice on 127.0.0.1 and its bank files in a temporary folder. A window test derives
// from it and calls setUpServer from initTestCase, setUpFolder from init and tearDown from
// cleanup.
class ProgramFixture
{
protected:
    // The time server's Date as the status line shows it.
    static inline const QString& stamp = ProgramDriving::servedStamp;

    // Qt's cross-thread warnings are collected from here on; the time server starts.
    void setUpServer();
    // A new folder and state; the time server answers with the date of `stamp`.
    void setUpFolder();
    // Shuts the program down and checks that no cross-thread warning was caught.
    void tearDown();

    void serveDate();
    Endpoints endpoints() const;
    void startProgram();
    // Closes the program and starts it again on the same folder, with a new state.
    void restartProgram();
    // Imports again in sequence from the first question, so the second one is shown.
    void importInSequence();
    void writeBank(const std::string& caption, const std::string& bytes);
    std::string bankBytes(const std::string& caption) const;
    void waitUntilIdle();
    void click(const QString& name);
    void tickOption(int tag);
    // Makes the window the active one, so that its keys work, and puts the focus on the control.
    void focusOn(const QString& name);
    void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    template <typename Control> Control* control(const char16_t* name)
    {
        return m_program->window().findChild<Control*>(QString::fromUtf16(name));
    }
    QLabel* statusLabel();
    QString statusText();
    QString answerText();
    QColor answerColour();
    QString submitCaption();
    QString question();
    QStringList visibleOptions();

    LocalHttpServer m_server;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<AppState> m_state;
    std::unique_ptr<Program> m_program;
    // The learning record's clock for the programs started from here on.
    LearningRecord::Clock m_recordClock = LearningRecord::systemClock;
};

} // namespace lunvexa
