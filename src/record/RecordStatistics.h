#pragma once

#include "RecordEntries.h"

#include "bank/QuestionRow.h"

#include <QDate>

#include <string>
#include <vector>

namespace lunvexa {

inline constexpr int statisticsDayCount = 30; // the days of the chart, today included
inline constexpr int recentDayCount = 7; // "the last 7 days": today and the six days before
inline constexpr int mostWrongCount = 20;

// The questions of one bank file, as the caller read them.
struct BankQuestions
{
    std::string caption; // GBK
    std::vector<std::string> questions; // question texts; duplicates count once
};

// A category's standing. A question counts by its text, wherever and in whichever category
// it was answered, so a question held by two banks counts in both.
struct CategoryStatistics
{
    std::string caption;
    int bankQuestions = 0; // distinct question texts in the bank file
    int answeredQuestions = 0; // of those, answered at least once
    long long answers = 0; // answers given to them
    long long rightAnswers = 0;
    long long recentAnswers = 0; // answers of the last 7 local calendar days
    long long recentRightAnswers = 0;
    int lastWrongQuestions = 0; // questions whose last answer was wrong

    friend bool operator==(const CategoryStatistics&, const CategoryStatistics&) = default;
};

// One local calendar day of the chart.
struct DayStatistics
{
    QDate day;
    long long answers = 0;
    long long rightAnswers = 0;

    friend bool operator==(const DayStatistics&, const DayStatistics&) = default;
};

struct FrequentMistake
{
    QuestionRow question; // the four texts of its latest answer
    long long timesWrong = 0;
    long long timesAnswered = 0;

    friend bool operator==(const FrequentMistake&, const FrequentMistake&) = default;
};

// What the page "学习记录" shows.
struct RecordStatistics
{
    std::vector<CategoryStatistics> categories; // in the order of the banks given
    // The last 30 local calendar days ending today, oldest first; days without answers included.
    std::vector<DayStatistics> days;
    // The questions answered wrong most often, at most 20: most times wrong first; among equals
    // the fewer times answered first, then the one answered last first.
    std::vector<FrequentMistake> mostWrong;
    std::vector<RecordedExamResult> examResults; // newest first
};

} // namespace lunvexa
