/*
 * Implements ExamPage with public fields that a test sets before calling the routine under test
 * and reads afterwards. Each override reads or writes exactly one field, so nothing reaches a
 * window. Option boxes are addressed by tag starting at 1 and are mapped onto the fixed array
 * through option(). The defaults describe a fresh page: no-repeat draw order, number box "1",
 * hidden and unticked boxes, and a cleared answer colour. A test can set order to std::nullopt to
 * make drawOrder report that no order is chosen.
 */
#pragma once

#include "common/ExamPage.h"

#include <array>
#include <string>
#include <vector>

namespace lunvexa {

// The exam page as plain fields, for testing the import, draw and judge routines without
// a window. Draws asked for are counted, not run.
class FakeExamPage final : public ExamPage
{
public:
    struct Option
    {
        bool visible = false;
        bool ticked = false;
        std::string caption = "选择框";
    };

    std::optional<DrawOrder> order = DrawOrder::noRepeat;
    std::string numberBox = "1";
    std::string progress = "第      题,";
    std::string question;
    std::array<Option, optionBoxCount> options;
    bool shuffled = false;
    std::string submit = "提交";
    std::string answerText;
    Rgb answerBackground = AnswerColour::cleared;
    std::string score;
    int drawsStarted = 0;

    // Tag 1 maps to options[0]. at() throws std::out_of_range for tag 0 or a tag above
    // optionBoxCount, so a bad tag fails loudly instead of touching another box.
    Option& option(int tag) { return options.at(static_cast<size_t>(tag - 1)); }
    // Captions of the visible option boxes, in tag order.
    std::vector<std::string> visibleCaptions() const;
    void tick(std::initializer_list<int> tags);

    std::optional<DrawOrder> drawOrder() override { return order; }
    std::string numberBoxText() override { return numberBox; }
    void setNumberBoxText(const std::string& text) override { numberBox = text; }
    void setProgressText(const std::string& text) override { progress = text; }
    void setQuestionText(const std::string& text) override { question = text; }
    void setOptionVisible(int tag, bool visible) override { option(tag).visible = visible; }
    std::string optionCaption(int tag) override { return option(tag).caption; }
    void setOptionCaption(int tag, const std::string& caption) override { option(tag).caption = caption; }
    bool isOptionTicked(int tag) override { return option(tag).ticked; }
    void setOptionTicked(int tag, bool ticked) override { option(tag).ticked = ticked; }
    bool shufflesOptions() override { return shuffled; }
    std::string submitCaption() override { return submit; }
    void setSubmitCaption(const std::string& caption) override { submit = caption; }
    void setAnswerLabel(const std::string& text, Rgb background) override;
    void setScoreText(const std::string& text) override { score = text; }
    void startDraw() override { ++drawsStarted; }
};

} // namespace lunvexa
