#pragma once

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QWidget;

namespace lunvexa {

class RecognitionTableModel;

// The controls of the page "文档导入": the document's text, typed, pasted or read from a file,
// and the questions recognised in it, previewed before they join the bank list.
struct DocumentImportTab
{
    QWidget* page = nullptr;
    QPushButton* openButton = nullptr;
    QPushButton* recogniseButton = nullptr;
    QPushButton* addButton = nullptr;
    QPlainTextEdit* text = nullptr;
    QLabel* summary = nullptr; // what was recognised, or how to use the page
    QTableView* results = nullptr;
    RecognitionTableModel* table = nullptr;
};

DocumentImportTab placeDocumentImportTab(QWidget* page);

} // namespace lunvexa
