/*
 * Measures how long a page of a list takes to draw while it is scrolled from top to end: once for
 * the recognition preview filled from 10,000 generated questions, once for a bank table holding
 * the same rows. The text is recognised once, its rows are copied into the bank, and then the
 * recognised questions are moved into the preview model. scrollThrough places each model in a view
 * of the same size and returns the mean and the longest page time, which are printed as a table.
 */
#include "PreviewBench.h"

#include "app/PlacedControls.h"
#include "app/RecognitionTableModel.h"
#include "bank/QuestionTable.h"
#include "documents/QuestionRecognition.h"

#include <QElapsedTimer>
#include <QImage>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>
#include <cstdio>

namespace lunvexa {

namespace {

// The generated text holds this many questions, and therefore the preview and the bank list hold
// them as well.
constexpr int questionCount = 10'000;

// Page draw times in milliseconds, and the number of pages drawn from the top to the end.
struct Scrolling
{
    double meanMs = 0;
    double longestMs = 0;
    int pages = 0;
};

// Scrolls the list from its top to its end a page at a time, each page drawn before the next.
Scrolling scrollThrough(QAbstractItemModel* model)
{
    QWidget page;
    // Both lists are measured in the same window size, so their page counts match.
    page.resize(1300, 570);
    QTableView* view
        = placeTableView(&page, QStringLiteral("列表"), model, {18, 238, 1258, 315}, 16, {50, 70, 430, 380, 110, 200});
    page.show();
    // Drawn into a picture as the screen would take it: the offscreen platform draws nothing itself.
    QImage picture(view->viewport()->size(), QImage::Format_RGB32);
    // One draw before the timed loop, so the first timed page is not the view's first draw.
    view->viewport()->render(&picture);
    QScrollBar* bar = view->verticalScrollBar();
    Scrolling scrolling;
    double total = 0;
    // Each step moves a page step, clamped to the maximum so the last page lands exactly on the
    // end; the loop breaks after drawing that page, and a list that needs no scrolling draws one
    // page.
    for (int value = 0;; value = std::min(value + bar->pageStep(), bar->maximum())) {
        QElapsedTimer timer;
        timer.start();
        bar->setValue(value);
        view->viewport()->render(&picture);
        // Nanoseconds to milliseconds.
        const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        total += ms;
        scrolling.longestMs = std::max(scrolling.longestMs, ms);
        ++scrolling.pages;
        if (value == bar->maximum())
            break;
    }
    // At least one page is always drawn, so the division has a nonzero count.
    scrolling.meanMs = total / scrolling.pages;
    return scrolling;
}

} // namespace

void benchPreview()
{
    QString text;
    for (int question = 1; question <= questionCount; ++question) {
        // The number appears twice, so every question's text differs from every other.
        text += QStringLiteral("%1. 进入有限空间作业前，必须先（ ）第%1题\nA.通风 B.检测 C.作业 D.离开\n答案：B\n")
                    .arg(question);
    }
    std::vector<RecognisedQuestion> questions = recogniseQuestions(text);
    std::vector<QuestionRow> rows;
    // The rows are copied before the questions are moved into the preview.
    for (const RecognisedQuestion& question : questions)
        rows.push_back(question.row);
    RecognitionTableModel preview(nullptr);
    preview.setQuestions(std::move(questions));
    QuestionTable bank(QuestionTable::Layout::Standard);
    bank.appendRows(std::move(rows));

    const Scrolling previewed = scrollThrough(&preview);
    const Scrolling listed = scrollThrough(&bank);
    std::printf("\nThe preview of %d questions recognised, scrolled page by page (%d pages) beside the bank list "
                "of the same questions in a list of the same size\n\n",
        questionCount, previewed.pages);
    std::printf("| List | A page drawn, mean | Longest |\n|---|---|---|\n");
    std::printf(
        "| Preview of the page \"document import\" | %.2f ms | %.2f ms |\n", previewed.meanMs, previewed.longestMs);
    std::printf("| Bank list | %.2f ms | %.2f ms |\n", listed.meanMs, listed.longestMs);
}

} // namespace lunvexa
