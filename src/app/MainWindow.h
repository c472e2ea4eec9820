#pragma once

#include "DocumentImportControls.h"
#include "MockExamPage.h"
#include "PracticePages.h"
#include "StatisticsControls.h"
#include "TopRowControls.h"

#include <QWidget>

class QCheckBox;
class QTabWidget;

namespace lunvexa {

class QuestionTable;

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

    // The controls by the area they stand in, one struct per tab page, each placed by its page's
    // own function (a new page adds its struct here and a row to the list in buildTabs()).
    struct Controls
    {
        TopRow top;
        QTabWidget* tabs = nullptr;
        ExamTab exam;
        SearchTab search;
        BankTab bank;
        WrongAnswerTab wrongAnswers;
        MockExamTab mockExam;
        StatisticsTab statistics;
        DocumentImportTab documentImport;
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
    void buildTabs();
    void watchControls();
    void styleIndicators();

    Controls m_controls;
    QuestionTable* m_bankTable = nullptr;
    QuestionTable* m_searchTable = nullptr;
    QuestionTable* m_wrongAnswerTable = nullptr;
    bool m_activatedOnce = false;
    bool m_centredOnce = false;
};

} // namespace lunvexa
