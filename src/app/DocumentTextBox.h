#pragma once

#include <QObject>
#include <QString>

class QPlainTextEdit;

namespace lunvexa {

// The box of the page "文档导入" as it shows a document read from a file. The text goes in piece
// by piece from the event loop, so a document of any size never holds up the window for long,
// and only its start up to a bound is shown (a box of millions of lines helps nobody and costs
// memory); the box is read-only until the pieces are in. While the box still shows the document
// unchanged, recognition reads the document's whole text; once the user edits the box, the box.
class DocumentTextBox final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DocumentTextBox)

public:
    // Characters shown at most, and put in at a time.
    static constexpr qsizetype shownLimit = 2'000'000;
    static constexpr qsizetype piece = 20'000;

    explicit DocumentTextBox(QPlainTextEdit* box);

    // Replaces what the box shows with the document's text; a fill under way stops.
    void showDocument(QString text);
    // The text to recognise.
    QString text() const;
    bool isFilling() const { return m_filling; }

signals:
    // The document is in the box, as far as it is shown.
    void filled();

private:
    void fillNextPiece(quint64 fill);
    void onEdited();

    QPlainTextEdit* m_box;
    QString m_document; // the document read, while the box shows it unchanged
    qsizetype m_filledUpTo = 0;
    quint64 m_fill = 0; // the latest fill asked for
    bool m_filling = false;
};

} // namespace lunvexa
