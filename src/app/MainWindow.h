#pragma once

#include "MockExamPage.h"
#include "bank/Category.h"
#include "common/ExamPage.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QAbstractItemModel;
class QTabWidget;
class QTableView;

namespace lunvexa {

class DailyChart;
class NumberBox;
class ProgressLabel;
class QuestionTable;
class TextTableModel;

// The one window of the program with every control at its fixed place. The window builds its
// controls once and hands them out typed through controls(); each keeps its name as its
// objectName ("按钮1", "超级列表框1") for the layout test and for screen readers. The window only
// lays out and reports events; the actions are wired up by Program.
class MainWindow final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MainWindow)

public:
    static constexpr QSize designSize {1300, 710};

    // The controls by the area they stand in, one struct per tab page, each filled by the page's
    // own build function (a new page adds both; see buildTabs()).
    struct Controls
    {
        struct TopRow
        {
            QPushButton* importButton = nullptr;
            // In the order of `categories`; the first is selected when the window opens.
            std::array<QRadioButton*, categories.size()> categoryButtons {};
            QPushButton* openButton = nullptr; // opens the bank file
            QPushButton* captureButton = nullptr;
            QPushButton* saveButton = nullptr;
            QComboBox* drawOrder = nullptr;
            ProgressLabel* progress = nullptr;
            NumberBox* numberBox = nullptr; // lies over the room in the progress label
            QLabel* score = nullptr; // the counts of right and wrong answers
            QLabel* status = nullptr; // the status line
        };
        struct ExamTab
        {
            QWidget* page = nullptr;
            QPlainTextEdit* question = nullptr;
            std::array<QCheckBox*, optionBoxCount> optionBoxes {}; // the box with tag t at t - 1
            QPushButton* submitButton = nullptr; // also "next question"
            QLabel* answer = nullptr;
        };
        struct SearchTab
        {
            QWidget* page = nullptr;
            QPushButton* searchButton = nullptr;
            QPlainTextEdit* searchBox = nullptr;
            QTableView* results = nullptr;
        };
        struct BankTab
        {
            QWidget* page = nullptr;
            QLineEdit* capturePattern = nullptr; // never shown
            QTableView* list = nullptr;
        };
        struct WrongAnswerTab
        {
            QWidget* page = nullptr;
            QTableView* list = nullptr;
            QPushButton* clearButton = nullptr;
        };
        // The learning record at a glance; filled by StatisticsPage.
        struct StatisticsTab
        {
            QWidget* page = nullptr;
            QTableView* categoryList = nullptr; // one row per bank category
            TextTableModel* categoryTable = nullptr;
            DailyChart* chart = nullptr; // the last 30 days
            QTableView* mostWrongList = nullptr; // the questions answered wrong most often
            TextTableModel* mostWrongTable = nullptr;
            QTableView* examResultList = nullptr; // the mock exams, newest first
            TextTableModel* examResultTable = nullptr;
        };
        // Parked out of sight until a newer version is published.
        struct DownloadPanel
        {
            QFrame* panel = nullptr;
            QPushButton* downloadButton = nullptr;
        };

        TopRow top;
        QTabWidget* tabs = nullptr;
        ExamTab exam;
        SearchTab search;
        BankTab bank;
        WrongAnswerTab wrongAnswers;
        MockExamTab mockExam; // its own files: MockExamPage
        StatisticsTab statistics;
        DownloadPanel download;
    };

    explicit MainWindow(QWidget* parent = nullptr);

    const Controls& controls() const { return m_controls; }

    // The option check box whose tag reads the number, or nullptr outside 1 to 5.
    QCheckBox* optionBox(int tag) const;

    QuestionTable* bankTable() const { return m_bankTable; }
    QuestionTable* searchTable() const { return m_searchTable; }
    QuestionTable* wrongAnswerTable() const { return m_wrongAnswerTable; }

signals:
    void firstActivated();
    // A right mouse button released over an option box.
    void optionRightClicked(int tag);
    // Enter in the search box, before the box takes the key: plain Enter puts no line break into
    // the box, Shift+Enter does.
    void searchRequested();
    // A right mouse button released over the search box.
    void searchBoxRightClicked();
    // A left mouse button released over the results list, once the list has taken the click.
    void searchResultsClicked();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildTopRow();
    void buildTabs();
    void buildExamTab(QWidget* page);
    void buildSearchTab(QWidget* page);
    void buildBankTab(QWidget* page);
    void buildWrongAnswerTab(QWidget* page);
    void buildMockExamTab(QWidget* page);
    void buildStatisticsTab(QWidget* page);
    void buildDownloadPanel();
    void nameUncaptionedControls();
    QTableView* addTableView(QWidget* page, const QString& name, QAbstractItemModel* model, const QRect& place,
        int fontPixels, std::initializer_list<int> columnWidths);

    Controls m_controls;
    QuestionTable* m_bankTable = nullptr;
    QuestionTable* m_searchTable = nullptr;
    QuestionTable* m_wrongAnswerTable = nullptr;
    bool m_activatedOnce = false;
    bool m_centredOnce = false;
};

} // namespace lunvexa
