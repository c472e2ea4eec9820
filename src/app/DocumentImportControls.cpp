/*
 * Builds the controls of the document import page at fixed places on the page. A column of three
 * buttons sits on the left, the text box to their right, and the summary line and results table
 * below, all across the page. Fills a DocumentImportTab with the created pointers for
 * DocumentImportPage to connect.
 */
#include "DocumentImportControls.h"

#include "PlacedControls.h"
#include "RecognitionTableModel.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

namespace lunvexa {

namespace {

// The buttons are 130 by 48 at x 18 and 56 pixels apart.
QPushButton* placePageButton(QWidget* page, const QString& caption, int top)
{
    QPushButton* button = placeButton(page, caption, {18, top, 130, 48}, 24, caption);
    button->setAccessibleName(caption);
    return button;
}

} // namespace

DocumentImportTab placeDocumentImportTab(QWidget* page)
{
    DocumentImportTab tab;
    tab.page = page;
    // Below the status line, which reaches over the tab control's top on the right.
    tab.openButton = placePageButton(page, QStringLiteral("打开文件"), 42);
    tab.recogniseButton = placePageButton(page, QStringLiteral("识别"), 98);
    tab.addButton = placePageButton(page, QStringLiteral("加入题库"), 154);

    // The box starts 12 pixels right of the buttons' column and ends level with the table's right
    // edge.
    tab.text = placeControl<QPlainTextEdit>(page, QStringLiteral("文档文本"), {160, 42, 1116, 160}, 21);
    tab.text->setAccessibleName(QStringLiteral("文档文本"));
    tab.text->setPlaceholderText(QStringLiteral("在此粘贴题目 (Ctrl+V), 或打开文件 (Ctrl+O), 或把文件拖到此页"));
    tab.text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setColours(tab.text, Qt::black, pageWhite);

    // The summary line sits just under the box, whose bottom is at 202.
    tab.summary = placeCaption(page, QStringLiteral("识别结果"), {18, 208, 1258, 26}, 19, Qt::AlignLeft);

    // The model is a child of the page, so the page owns it along with the view.
    tab.table = new RecognitionTableModel(page);
    tab.results = placeTableView(
        page, QStringLiteral("识别结果列表"), tab.table, {18, 238, 1258, 315}, 16, {50, 70, 430, 380, 110, 200});
    tab.results->setAccessibleName(QStringLiteral("识别结果列表"));
    return tab;
}

} // namespace lunvexa
