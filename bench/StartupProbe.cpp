// The program as main.cpp starts it, on the folder given as the only argument, that reports on
// its standard output when the first question is painted on the page "考试题", and then ends.
// The benchmark starts it as a process and times it from the start to that line. Its addresses
// point to a closed port on this machine: a start reaches no server (none is needed before the
// first question anyway).

#include "app/Program.h"
#include "common/AppState.h"

#include <QApplication>
#include <QEvent>
#include <QPlainTextEdit>

#include <cstdio>
#include <cstdlib>

using namespace lunvexa;

namespace {

// Reports the first paint of the question box that shows a question.
class FirstQuestionPainted final : public QObject
{
public:
    explicit FirstQuestionPainted(QPlainTextEdit* question)
        : QObject(question)
        , m_question(question)
    {
        question->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_question->toPlainText().isEmpty()) {
            std::puts("first question painted");
            std::fflush(stdout);
            std::_Exit(EXIT_SUCCESS);
        }
        return false;
    }

private:
    QPlainTextEdit* m_question;
};

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder with the bank files>\n", argv[0]);
        return EXIT_FAILURE;
    }
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));

    AppState state;
    const std::string closedPort = "http://127.0.0.1:1/";
    Program program(state, QString::fromLocal8Bit(argv[1]), Endpoints {closedPort, closedPort, closedPort});
    new FirstQuestionPainted(program.window().controls().exam.question);
    program.onWindowCreated();
    program.window().show();
    return QApplication::exec();
}
