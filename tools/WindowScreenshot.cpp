// Starts the program on the bank files of a folder under whatever platform Qt is given (offscreen
// in scripts/screenshot.sh), answers the first question right and saves a picture of the window;
// then shows the page "学习记录" over a sample history of practice, with its plan and forecast for an
// exam date three weeks ahead, and saves a picture of it; then starts a mock exam of a paper by
// type (4 true/false, 10 single and 5 multiple choice questions, the options shuffled), answers
// the first seven, flags one and saves a picture of the exam page; at the end recognises a short
// document on the page "文档导入" and saves a picture of its preview. The history and the exam are
// left in the folder's record, so give it a copy
// of the banks. A local server stands in for the time server, so the status line shows a real stamp.

#include "LocalHttpServer.h"
#include "app/Program.h"
#include "app/RememberedStudyPlan.h"
#include "bank/BankFileReader.h"
#include "common/AppState.h"
#include "common/TextPrimitives.h"
#include "exam/PaperComposition.h"
#include "record/LearningRecord.h"
#include "record/RecordAnswers.h"
#include "record/RecordExams.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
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

// Four weeks of practice on the banks in the folder, a little better from week to week, with
// a day off now and then, two mock exams, and the exam date set.
void recordSampleHistory(const QString& folder)
{
    std::vector<std::pair<std::string, QuestionRow>> questions;
    for (const Category& category : categories) {
        if (category.wrongAnswers)
            continue;
        const BankLoad load = loadBank(bankFilePath(folder, category.caption));
        if (!load.bank)
            continue;
        for (size_t line = 0; line < load.bank->lineCount(); ++line)
            questions.emplace_back(category.caption, load.bank->row(line).toRow());
    }
    if (questions.empty())
        return;
    std::atomic<std::int64_t> now = 0;
    LearningRecord record(folder, {}, [&now] { return now.load(); });
    QRandomGenerator random(2463534242u); // the same history on every run
    const QDate today = QDate::currentDate();
    for (int day = 0; day < 30; ++day) {
        if (day % 6 == 4)
            continue;
        const QDateTime evening = today.addDays(day - 29).startOfDay().addSecs(19 * 3600);
        const int answers = 15 + random.bounded(50);
        const std::uint32_t rightInThousand = 550 + 10 * day;
        for (int index = 0; index < answers; ++index) {
            now = evening.addSecs(40 * index).toMSecsSinceEpoch();
            const auto& [caption, row] = questions[random.bounded(static_cast<quint32>(questions.size()))];
            const bool right = random.bounded(1000u) < rightInThousand;
            record.write(RecordAnswers::add, {caption, row, right ? row.answer : "?", right});
        }
        if (day == 21 || day == 27) {
            now = evening.addSecs(2 * 3600).toMSecsSinceEpoch();
            const bool passed = day == 27;
            const ExamForecast forecast
                = passed ? ExamForecast {823, 760, 880, 640} : ExamForecast {768, 700, 830, 260};
            const int right = passed ? 86 : 72;
            const PaperMarks marks {false, {}, {2, 2, 2}, 2 * right, 200}; // a point a question
            record.write(RecordExams::addResult,
                {"安全管理", 100, right, passed ? "86" : "72", passed, 80, 5400, marks, forecast});
        }
    }
    // The exam three weeks ahead, for the plan and the forecast.
    RememberedStudyPlan::keepExamDate(record, today.addDays(21));
}

// A page of a training centre's document: a heading, the usual forms of question and answer, one
// question whose answer was left out.
const QString sampleDocument = QStringLiteral("一、单项选择题\n"
                                              "1. 发现有人触电, 首先应当（ B ）。\n"
                                              "A. 立即用手拉开触电者 B. 迅速切断电源 C. 打电话报警 D. 泼水降温\n"
                                              "2、扑救电气火灾不宜使用的灭火器是：\n"
                                              "A、干粉灭火器\nB、二氧化碳灭火器\nC、泡沫灭火器\nD、沙土\n"
                                              "答案：C\n"
                                              "二、多项选择题\n"
                                              "3. 劳动防护用品包括（ ）。\n"
                                              "A.安全帽 B.安全带 C.防护手套 D.办公桌\n"
                                              "正确答案：A、B、C\n"
                                              "解析：办公桌不是防护用品。\n"
                                              "4. 有限空间作业前应当做到：\n"
                                              "A. 先通风 B. 再检测 C. 后作业 D. 单人进入\n"
                                              "三、判断题\n"
                                              "5. 安全带应高挂低用。（√）\n"
                                              "6. 生产经营单位可以用发放津贴代替劳动防护用品。（×）\n");

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    if (argc != 6) {
        std::fprintf(stderr,
            "usage: lunvexa_screenshot <folder with a copy of the bank files> <window.png> <statistics.png> "
            "<exam.png> <import.png>\n");
        return 2;
    }
    const QString bankDir = QString::fromLocal8Bit(argv[1]);
    const QString picture = QString::fromLocal8Bit(argv[2]);
    const QString statisticsPicture = QString::fromLocal8Bit(argv[3]);
    const QString examPicture = QString::fromLocal8Bit(argv[4]);
    const QString importPicture = QString::fromLocal8Bit(argv[5]);
    recordSampleHistory(bankDir);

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
            const MainWindow::Controls& controls = program.window().controls();
            const bool saved = program.window().grab().save(picture);
            controls.tabs->setCurrentWidget(controls.statistics.page);
            whenIdle(program, [&, saved] {
                if (!saved || !program.window().grab().save(statisticsPicture)) {
                    QApplication::quit();
                    return;
                }
                const MockExamTab& exam = controls.mockExam;
                controls.tabs->setCurrentWidget(exam.page);
                exam.paperMode->setCurrentIndex(static_cast<int>(PaperMode::byType));
                const std::array<int, 3> counts {4, 10, 5};
                for (std::size_t type = 0; type < counts.size(); ++type)
                    exam.typeCounts[type]->setValue(counts[type]);
                exam.shuffledOptions->setChecked(true);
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
                        if (!program.window().grab().save(examPicture)) {
                            QApplication::quit();
                            return;
                        }
                        const DocumentImportTab& import = controls.documentImport;
                        controls.tabs->setCurrentWidget(import.page);
                        import.text->setPlainText(sampleDocument);
                        import.recogniseButton->click();
                        whenIdle(program, [&] {
                            exitCode = program.window().grab().save(importPicture) ? 0 : 1;
                            QApplication::quit();
                        });
                    },
                    exam.sitting);
            });
        });
    });
    QApplication::exec();
    program.shutDown(1000);
    return exitCode;
}
