// Starts the program on the sample banks under whatever platform Qt is given (offscreen in
// scripts/screenshot.sh), answers the first question right and saves a picture of the window.
// Given a second picture, it then starts a mock exam of 20 questions, answers the first seven,
// flags one and saves a picture of the exam page. A local server stands in for the time server,
// so the status line shows a real stamp.

#include "LocalHttpServer.h"
#include "app/Program.h"
#include "common/AppState.h"
#include "common/TextPrimitives.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace lunvexa;

namespace {

// Calls the step once the program has nothing running and the control, if one is given, is shown.
void whenIdle(Program& program, std::function<void()> step, const QWidget* shown = nullptr)
{
    auto* poll = new QTimer(&program.window());
    QObject::connect(poll, &QTimer::timeout, &program.window(), [&program, poll, step, shown] {
        if (!program.isIdle() || (shown && !shown->isVisible()))
            return;
        poll->deleteLater();
        step();
    });
    poll->start(50);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    if (argc != 3 && argc != 4) {
        std::fprintf(
            stderr, "usage: lunvexa_screenshot <folder with the bank files> <picture.png> [<exam picture.png>]\n");
        return 2;
    }
    const QString bankDir = QString::fromLocal8Bit(argv[1]);
    const QString picture = QString::fromLocal8Bit(argv[2]);
    const QString examPicture = argc == 4 ? QString::fromLocal8Bit(argv[3]) : QString();

    LocalHttpServer timeServer;
    if (!timeServer.start())
        return 1;
    LocalHttpServer::Response dated;
    dated.headers = {"Date: Sun, 11 Dec 2022 01:30:00 GMT"};
    timeServer.setRoute("/", dated);

    AppState state;
    Program program(state, bankDir, {timeServer.url("/"), LocalHttpServer::unusedAddress(), {}});
    program.onWindowCreated();
    program.window().show();

    int exitCode = 1;
    whenIdle(program, [&] {
        // Tick the boxes whose option is part of the answer: option k is in box k.
        const std::vector<std::string> answer = splitText(state.currentAnswer, "|");
        const std::vector<std::string> options = splitText(state.currentOptions, "     ");
        for (int tag = 1; tag <= std::min<int>(options.size(), optionBoxCount); ++tag) {
            if (std::find(answer.begin(), answer.end(), options[static_cast<size_t>(tag - 1)]) != answer.end())
                program.window().optionBox(tag)->click();
        }
        program.window().controls().exam.submitButton->click();
        whenIdle(program, [&] {
            exitCode = program.window().grab().save(picture) ? 0 : 1;
            if (exitCode != 0 || examPicture.isEmpty()) {
                QApplication::quit();
                return;
            }
            const MainWindow::Controls& controls = program.window().controls();
            const MockExamTab& exam = controls.mockExam;
            controls.tabs->setCurrentWidget(exam.page);
            exam.questionCount->setValue(20);
            exam.startButton->click();
            whenIdle(
                program,
                [&] {
                    for (int question = 1; question <= 7; ++question) {
                        exam.optionBoxes[static_cast<size_t>(question % 2)]->click();
                        if (question == 4)
                            exam.flagButton->click();
                        exam.nextButton->click();
                    }
                    exitCode = program.window().grab().save(examPicture) ? 0 : 1;
                    QApplication::quit();
                },
                exam.sitting);
        });
    });
    QApplication::exec();
    program.shutDown(1000);
    return exitCode;
}
