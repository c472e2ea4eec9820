#include "GbkPrinting.h"
#include "RecordPrinting.h"

#include "ExamFixture.h"
#include "FileBytes.h"
#include "bank/RowStore.h"
#include "exam/ExamChange.h"
#include "exam/ExamDraw.h"
#include "exam/ExamSession.h"
#include "exam/ExamStore.h"
#include "exam/HandInConfirmation.h"
#include "exam/HandInRecording.h"
#include "practice/RandomSource.h"

#include <QTest>

#include <functional>
#include <memory>
#include <optional>

using namespace lunvexa;

using lunvexa::ExamSession;

namespace {

// What a store was given; it outlives the store, which the session owns.
struct StoreLog
{
    std::vector<std::string> papers;
    std::vector<std::string> changes;
    bool removed = false;
};

class LoggingStore final : public ExamStore
{
public:
    explicit LoggingStore(StoreLog& log)
        : m_log(log)
    {
    }

    void savePaper(std::string paper) override
    {
        m_log.papers.push_back(std::move(paper));
        m_log.changes.clear();
    }
    void saveChange(std::string change) override { m_log.changes.push_back(std::move(change)); }
    void remove() override { m_log.removed = true; }

private:
    StoreLog& m_log;
};

class LoggingConfirmation final : public HandInConfirmation
{
public:
    std::vector<std::string> asked;
    int withdrawn = 0;

    void ask(const std::string& question) override { asked.push_back(question); }
    void withdraw() override { ++withdrawn; }
};

class LoggingRecording final : public HandInRecording
{
public:
    std::vector<std::vector<AnswerEntry>> answers;
    std::vector<ExamResult> results;

    void recordHandIn(std::vector<AnswerEntry> given, ExamResult result) override
    {
        answers.push_back(std::move(given));
        results.push_back(std::move(result));
    }
};

// The state an exam in progress keeps, as text: "current 1, 60000 ms left, ticks 10000 00000, flags 01".
std::string stateOf(const ExamProgress& progress)
{
    std::string ticks;
    std::string flags;
    for (const ExamQuestion& question : progress.questions) {
        for (int box = 1; box <= 5; ++box)
            ticks += (question.ticks >> (box - 1)) & 1 ? '1' : '0';
        ticks += ' ';
        flags += question.flagged ? '1' : '0';
    }
    return "current " + std::to_string(progress.current) + ", " + std::to_string(progress.timeLeftMs)
        + " ms left, ticks " + ticks + "flags " + flags;
}

std::string stateOf(const MockExam& exam)
{
    return stateOf(*ExamProgress::fromBytes(exam.snapshot()));
}

// What the store holds, replayed, or "<none>".
std::string keptState(const StoreLog& log)
{
    const std::optional<ExamProgress> kept
        = log.papers.empty() ? std::nullopt : ExamProgress::fromBytes(log.papers.back(), log.changes);
    return kept ? stateOf(*kept) : "<none>";
}

// A paper by type of a true/false question worth a point, shown 正确 first though stored the
// other way round, and two multiple choice ones worth 1.5 points, the first shown backwards.
ExamPaper typedPaper()
{
    ExamPaper paper {{PaperMode::byType, {1, 0, 2}, {2, 2, 3}}, {}};
    paper.questions = {{{"9", "判断", "错误     正确", "正确"}, 0, false, 2, {1, 0}},
        {fiveOptionQuestion(1, "甲|丙"), 0, false, 3, {4, 3, 2, 1, 0}}, {fiveOptionQuestion(2, "乙|丁"), 0, false, 3}};
    return paper;
}

// A session on a fake clock with a store, a confirmation and a recording that keep what they get.
struct SessionFixture
{
    FakeClock clock;
    LoggingConfirmation confirmation;
    LoggingRecording recording;
    StoreLog log;
    ExamSession session {confirmation, recording, clock.clock()};

    void begin(ExamPaper paper = typedPaper(), ExamSettings settings = {3, 10, 60},
        std::optional<ExamForecast> forecast = std::nullopt)
    {
        std::optional<PreparedExam> prepared = PreparedExam::begin(std::move(paper), settings, "安全管理", forecast);
        QVERIFY(prepared);
        session.begin(std::move(*prepared), std::make_unique<LoggingStore>(log));
        QVERIFY(session.isRunning());
    }

    void tickBoxes(int question, std::initializer_list<int> boxes)
    {
        session.goTo(question);
        for (const int box : boxes)
            session.setTicked(box, true);
    }
};

std::string withByte(std::string bytes, size_t at, char value)
{
    bytes[at] = value;
    return bytes;
}

} // namespace

Q_DECLARE_METATYPE(ExamRequest)
Q_DECLARE_METATYPE(std::function<bool(ExamSession&)>)

class TestExamSession final : public QObject
{
    Q_OBJECT

private slots:
    void drawsThePaperAsked_data();
    void drawsThePaperAsked();
    void keepsThePaperOnce();
    void keepsEachChange_data();
    void keepsEachChange();
    void keepsTheTimeLeftEveryFifteenSeconds();
    void asksBeforeHandingIn_data();
    void asksBeforeHandingIn();
    void handsInWhenTheTimeIsUp();
    void recordsTheHandIn();
    void recordsTheForecastMadeAtTheStart();
    void resumesFromThePaperAndItsChanges();
    void resumesAnExamKeptWhole();
    void dropsALeftExamItCannotRead_data();
    void dropsALeftExamItCannotRead();
    void aNewExamTakesThePlaceOfTheLeftOne();
};

// Today's paper drawn at random, or a paper by type; the options shuffled when asked.
void TestExamSession::drawsThePaperAsked_data()
{
    QTest::addColumn<ExamRequest>("request");
    QTest::addColumn<std::string>("types"); // the questions' types in the paper's order, a letter each
    QTest::addColumn<bool>("shuffled");

    ExamRequest random;
    random.settings.questionCount = 3;
    ExamRequest byType;
    byType.composition = {PaperMode::byType, {1, 0, 2}, {2, 2, 4}};
    ExamRequest shuffledByType = byType;
    shuffledByType.shuffledOptions = true;
    QTest::newRow("at random") << random << std::string("???") << false;
    QTest::newRow("by type") << byType << std::string("JMM") << false;
    QTest::newRow("by type, shuffled") << shuffledByType << std::string("JMM") << true;
}

void TestExamSession::drawsThePaperAsked()
{
    QFETCH(ExamRequest, request);
    QFETCH(std::string, types);
    QFETCH(bool, shuffled);

    const Rows bank = {fiveOptionQuestion(1, "甲|乙"), {"2", "判断", "正确     错误", "错误"},
        fiveOptionQuestion(3, "丙"), fiveOptionQuestion(4, "丁|戊"), {"5", "判断", "对     错", "对"}};
    RandomSource random([] { return 7u; });
    const ExamPaper paper = drawPaper(RowStore(bank), request, random);

    QCOMPARE(paper.questions.size(), types.size());
    QCOMPARE(paper.composition.mode, request.composition.mode);
    for (size_t index = 0; index < types.size(); ++index) {
        const ExamQuestion& question = paper.questions[index];
        if (types[index] != '?')
            QCOMPARE("JSM"[static_cast<int>(questionTypeOf(question.row))], types[index]);
        QCOMPARE(!question.order.empty(), shuffled);
    }
}

void TestExamSession::keepsThePaperOnce()
{
    SessionFixture f;
    f.begin();

    QCOMPARE(f.log.papers.size(), size_t {1});
    QCOMPARE(f.log.changes, Texts());
    QCOMPARE(keptState(f.log), stateOf(*f.session.exam()));
    QCOMPARE(f.session.exam()->composition(), typedPaper().composition);
    QCOMPARE(f.session.exam()->options(0), Texts({"正确", "错误"}));
}

// Each change is kept as it is made, and the paper and the changes give the exam as it stands;
// what changes nothing keeps nothing.
void TestExamSession::keepsEachChange_data()
{
    using Step = std::function<bool(ExamSession&)>;
    QTest::addColumn<Step>("before"); // brings the exam to where the step starts
    QTest::addColumn<Step>("step");
    QTest::addColumn<bool>("kept");

    const Step nothing = [](ExamSession&) { return false; };
    const Step tickFirst = [](ExamSession& s) { return s.setTicked(1, true); };
    QTest::newRow("a tick") << nothing << Step([](ExamSession& s) { return s.setTicked(2, true); }) << true;
    QTest::newRow("a flag") << nothing << Step([](ExamSession& s) { return s.toggleFlag(); }) << true;
    QTest::newRow("another question") << nothing << Step([](ExamSession& s) { return s.goTo(2); }) << true;
    QTest::newRow("a tick taken back") << tickFirst << Step([](ExamSession& s) { return s.setTicked(1, false); })
                                       << true;
    QTest::newRow("a box without an option")
        << nothing << Step([](ExamSession& s) { return s.setTicked(3, true); }) << false;
    QTest::newRow("a box ticked again") << tickFirst << tickFirst << false;
    QTest::newRow("the question shown") << nothing << Step([](ExamSession& s) { return s.goTo(0); }) << false;
}

void TestExamSession::keepsEachChange()
{
    QFETCH(std::function<bool(ExamSession&)>, before);
    QFETCH(std::function<bool(ExamSession&)>, step);
    QFETCH(bool, kept);

    SessionFixture f;
    f.begin();
    before(f.session);
    const std::string keptBefore = keptState(f.log);
    const size_t changes = f.log.changes.size();
    f.clock.now += 5'000;
    QCOMPARE(step(f.session), kept);

    // A change keeps the time left with it.
    QCOMPARE(f.log.changes.size(), changes + (kept ? 1 : 0));
    QCOMPARE(keptState(f.log), kept ? stateOf(*f.session.exam()) : keptBefore);
}

void TestExamSession::keepsTheTimeLeftEveryFifteenSeconds()
{
    SessionFixture f;
    f.begin();
    f.clock.now += ExamSession::saveEveryMs - 1;
    QVERIFY(!f.session.tick());
    QCOMPARE(f.log.changes.size(), size_t {0});

    f.clock.now += 1;
    QVERIFY(!f.session.tick());
    QCOMPARE(f.log.changes.size(), size_t {1});
    QCOMPARE(keptState(f.log), stateOf(*f.session.exam()));

    // A change restarts the wait; the end of the program keeps the time left whenever it comes.
    f.clock.now += 10'000;
    f.session.toggleFlag();
    f.clock.now += ExamSession::saveEveryMs - 1;
    f.session.tick();
    QCOMPARE(f.log.changes.size(), size_t {2});
    f.session.saveTimeLeft();
    QCOMPARE(f.log.changes.size(), size_t {3});
    QCOMPARE(keptState(f.log), stateOf(*f.session.exam()));
}

void TestExamSession::asksBeforeHandingIn_data()
{
    QTest::addColumn<int>("answered");
    QTest::addColumn<std::string>("question");

    QTest::newRow("none answered") << 0 << std::string("还有 3 题未作答, 确定交卷吗?");
    QTest::newRow("one left") << 2 << std::string("还有 1 题未作答, 确定交卷吗?");
    QTest::newRow("all answered") << 3 << std::string("所有题目都已作答, 确定交卷吗?");
}

void TestExamSession::asksBeforeHandingIn()
{
    QFETCH(int, answered);
    QFETCH(std::string, question);

    SessionFixture f;
    f.begin();
    for (int index = 0; index < answered; ++index)
        f.tickBoxes(index, {1});
    f.session.askToHandIn();
    f.session.askToHandIn(); // once at a time
    QCOMPARE(f.confirmation.asked, Texts({question}));

    f.session.answerHandIn(false);
    QVERIFY(f.session.isRunning());
    QVERIFY(!f.log.removed);
    QVERIFY(f.recording.results.empty());

    f.session.askToHandIn();
    QCOMPARE(f.confirmation.asked.size(), size_t {2});
    f.session.answerHandIn(true);
    QVERIFY(!f.session.isRunning());
    QCOMPARE(f.session.handedIn(), std::optional(ExamSession::HandIn::byCandidate));
    QVERIFY(f.session.handInText().starts_with(" 模拟考试已交卷, 得分"));
    QVERIFY(f.log.removed);
    QCOMPARE(f.recording.results.size(), size_t {1});
    QCOMPARE(f.confirmation.withdrawn, 0);

    // Handed in, the exam changes no more and asks nothing.
    QVERIFY(!f.session.setTicked(1, true));
    f.session.askToHandIn();
    QCOMPARE(f.confirmation.asked.size(), size_t {2});
}

// At 00:00 the exam is handed in by itself, also while the confirmation is open, which goes.
void TestExamSession::handsInWhenTheTimeIsUp()
{
    SessionFixture f;
    f.begin(typedPaper(), {3, 1, 60});
    f.session.askToHandIn();
    f.clock.now += 59'999;
    QVERIFY(!f.session.tick());

    f.clock.now += 1;
    QVERIFY(f.session.tick());
    QCOMPARE(f.session.handedIn(), std::optional(ExamSession::HandIn::timeIsUp));
    QCOMPARE(f.session.handInText(), std::string(" 考试时间到, 已自动交卷, 得分0分, 不合格"));
    QCOMPARE(f.confirmation.withdrawn, 1);
    QVERIFY(f.log.removed);
    QCOMPARE(f.recording.results.size(), size_t {1});
    QCOMPARE(f.recording.results.front().secondsUsed, 60);
    // The answer that comes after changes nothing.
    f.session.answerHandIn(true);
    QVERIFY(!f.session.tick());
    QCOMPARE(f.recording.results.size(), size_t {1});
}

// Every answer, as practice keeps it: the ticked options in the order the question stores them,
// whatever the boxes showed; then the result, with what the paper was made of and its points.
void TestExamSession::recordsTheHandIn()
{
    SessionFixture f;
    f.begin();
    f.tickBoxes(0, {1}); // 正确: right, 1 point
    f.tickBoxes(1, {3, 5}); // 丙 and 甲, shown backwards: right, 1.5 points
    f.tickBoxes(2, {2}); // 乙 of 乙|丁: wrong
    f.clock.now += 61'000;
    f.session.askToHandIn();
    f.session.answerHandIn(true);

    const std::vector<AnswerEntry>& answers = f.recording.answers.front();
    QCOMPARE(answers.size(), size_t {3});
    const Texts ticked = {"正确", "甲|丙", "乙"};
    const bool right[] = {true, true, false};
    for (size_t index = 0; index < answers.size(); ++index) {
        QCOMPARE(answers[index].category, std::string("安全管理"));
        QCOMPARE(answers[index].question, typedPaper().questions[index].row);
        QCOMPARE(answers[index].ticked, ticked[index]);
        QCOMPARE(answers[index].correct, right[index]);
        QVERIFY(answers[index].place == AnswerPlace::exam);
    }
    const ExamResult result {"安全管理", 3, 2, "62.5", true, 60, 61, {true, {1, 0, 2}, {2, 2, 3}, 5, 8}};
    QCOMPARE((std::vector<RecordedExamResult> {{0, f.recording.results.front()}}),
        (std::vector<RecordedExamResult> {{0, result}}));
}

// The forecast made as the exam began goes with its result, also after the exam was resumed.
void TestExamSession::recordsTheForecastMadeAtTheStart()
{
    const ExamForecast forecast {583, 375, 750, 412};
    SessionFixture first;
    first.begin(typedPaper(), {3, 10, 60}, forecast);
    SessionFixture later;
    QVERIFY(later.session.offerLeft(
        PreparedExam::left(first.log.papers.back(), first.log.changes), std::make_unique<LoggingStore>(later.log)));
    QVERIFY(later.session.resumeLeft());

    for (SessionFixture* sitting : {&first, &later}) {
        sitting->session.askToHandIn();
        sitting->session.answerHandIn(true);
        QCOMPARE(sitting->recording.results.size(), size_t {1});
        QVERIFY(sitting->recording.results.front().forecast == forecast);
    }
}

// A later run resumes from the paper and the changes: the exam as it was left, with the time it
// had; the time the offer waits does not count, and later changes follow the earlier ones.
void TestExamSession::resumesFromThePaperAndItsChanges()
{
    SessionFixture first;
    first.begin();
    first.tickBoxes(1, {2, 4});
    first.session.toggleFlag();
    first.tickBoxes(2, {1});
    first.clock.now += 42'000;
    first.session.saveTimeLeft();
    const std::string left = stateOf(*first.session.exam());

    SessionFixture later;
    later.log = first.log;
    QVERIFY(later.session.offerLeft(
        PreparedExam::left(first.log.papers.back(), first.log.changes), std::make_unique<LoggingStore>(later.log)));
    QCOMPARE(stateOf(*later.session.leftExam()), left);
    later.clock.now += 3'600'000;
    QVERIFY(later.session.resumeLeft());
    QVERIFY(!later.session.leftExam());
    QCOMPARE(stateOf(*later.session.exam()), left);
    QCOMPARE(later.session.exam()->timeLeftMs(), 10 * 60'000 - 42'000);
    QCOMPARE(later.session.exam()->composition(), typedPaper().composition);

    later.session.setTicked(2, true);
    QCOMPARE(later.log.papers.size(), size_t {1});
    QCOMPARE(later.log.changes.size(), first.log.changes.size() + 1);
    QCOMPARE(keptState(later.log), stateOf(*later.session.exam()));
}

// An exam the program kept whole before, one snapshot and no changes, resumes as it was.
void TestExamSession::resumesAnExamKeptWhole()
{
    const std::string snapshot = fileBytes(QStringLiteral(LUNVEXA_TEST_DATA "/exams/in-progress-v1.snapshot"));
    SessionFixture f;
    QVERIFY(f.session.offerLeft(PreparedExam::left(snapshot, {}), std::make_unique<LoggingStore>(f.log)));
    QVERIFY(f.session.resumeLeft());

    QCOMPARE(f.session.exam()->questionCount(), 3);
    QCOMPARE(f.session.exam()->currentIndex(), 1);
    QCOMPARE(f.session.exam()->timeLeftMs(), 90 * 60'000 - 754'321);
    QVERIFY(f.session.goTo(2));
    QCOMPARE(keptState({{snapshot}, f.log.changes, false}), stateOf(*f.session.exam()));
}

void TestExamSession::dropsALeftExamItCannotRead_data()
{
    QTest::addColumn<std::string>("paper");
    QTest::addColumn<Texts>("changes");

    // Question 1 of the paper shows five options, question 0 two.
    const std::string paper = PreparedExam::begin(typedPaper(), {3, 10, 60}, "安全管理")->takePaper();
    const auto change = [](ExamChange::Kind kind, int question, int value, std::int64_t timeLeftMs = 1000) {
        return ExamChange {kind, question, value, timeLeftMs}.toBytes();
    };
    const std::string aTick = change(ExamChange::Kind::ticks, 1, 0b10001);
    QTest::newRow("ticks beyond the fifth box") << paper << Texts({change(ExamChange::Kind::ticks, 1, 0b100000)});
    QTest::newRow("a paper cut short") << paper.substr(0, paper.size() - 1) << Texts();
    QTest::newRow("a question it does not have") << paper << Texts({aTick, change(ExamChange::Kind::flag, 3, 1)});
    QTest::newRow("a tick on a box without an option") << paper << Texts({change(ExamChange::Kind::ticks, 0, 0b100)});
    QTest::newRow("a flag neither set nor cleared") << paper << Texts({change(ExamChange::Kind::flag, 0, 2)});
    QTest::newRow("shown past the last question") << paper << Texts({change(ExamChange::Kind::current, 3, 0)});
    QTest::newRow("more time than the limit") << paper << Texts({change(ExamChange::Kind::time, 0, 0, 600'001)});
    QTest::newRow("negative time") << paper << Texts({change(ExamChange::Kind::time, 0, 0, -1)});
    QTest::newRow("an unknown kind") << paper << Texts({withByte(aTick, 0, 9)});
    QTest::newRow("a change cut short") << paper << Texts({aTick.substr(0, aTick.size() - 1)});
    QTest::newRow("a byte too many") << paper << Texts({aTick + '\0'});
}

void TestExamSession::dropsALeftExamItCannotRead()
{
    QFETCH(std::string, paper);
    QFETCH(Texts, changes);

    const std::string valid = PreparedExam::begin(typedPaper(), {3, 10, 60}, "安全管理")->takePaper();
    const std::string aTick = ExamChange {ExamChange::Kind::ticks, 1, 0b10001, 1000}.toBytes();
    QVERIFY(PreparedExam::left(valid, Texts({aTick})));

    SessionFixture f;
    QVERIFY(!f.session.offerLeft(PreparedExam::left(paper, changes), std::make_unique<LoggingStore>(f.log)));
    QVERIFY(f.log.removed);
    QVERIFY(!f.session.leftExam());
    QVERIFY(!f.session.resumeLeft());
}

// A new exam takes the place of the one left in progress, in the store too; a discarded one goes
// from its store.
void TestExamSession::aNewExamTakesThePlaceOfTheLeftOne()
{
    const std::string paper = PreparedExam::begin(typedPaper(), {3, 10, 60}, "安全管理")->takePaper();
    for (const bool discarded : {true, false}) {
        SessionFixture f;
        StoreLog left;
        QVERIFY(f.session.offerLeft(PreparedExam::left(paper, {}), std::make_unique<LoggingStore>(left)));
        if (discarded)
            f.session.discardLeft();
        else
            f.begin();
        QVERIFY(left.removed);
        QVERIFY(!f.session.leftExam());
        QCOMPARE(f.session.resumeLeft(), false);
    }
}

QTEST_APPLESS_MAIN(TestExamSession)
#include "TestExamSession.moc"
