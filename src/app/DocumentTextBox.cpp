#include "DocumentTextBox.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTimer>

#include <algorithm>

namespace lunvexa {

DocumentTextBox::DocumentTextBox(QPlainTextEdit* box)
    : QObject(box)
    , m_box(box)
{
    connect(m_box, &QPlainTextEdit::textChanged, this, &DocumentTextBox::onEdited);
}

void DocumentTextBox::showDocument(QString text)
{
    const quint64 fill = ++m_fill;
    m_filling = true;
    m_box->setReadOnly(true);
    // Nothing to undo: the document replaces what was typed, and the pieces take no memory twice.
    m_box->setUndoRedoEnabled(false);
    m_box->clear();
    m_document = std::move(text);
    m_filledUpTo = 0;
    fillNextPiece(fill);
}

QString DocumentTextBox::text() const
{
    return m_document.isNull() ? m_box->toPlainText() : m_document;
}

void DocumentTextBox::fillNextPiece(quint64 fill)
{
    if (fill != m_fill)
        return;
    const qsizetype end = std::min(m_document.size(), shownLimit);
    if (m_filledUpTo < end) {
        const qsizetype next = std::min(m_filledUpTo + piece, end);
        QTextCursor cursor(m_box->document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(m_document.mid(m_filledUpTo, next - m_filledUpTo));
        m_filledUpTo = next;
    }
    if (m_filledUpTo < end) {
        QTimer::singleShot(0, this, [this, fill] { fillNextPiece(fill); });
        return;
    }
    if (m_document.size() > shownLimit) {
        m_box->appendPlainText(QStringLiteral("……(文档很长, 此处只显示前 %1 个字; 识别读取全文)").arg(shownLimit));
    }
    m_box->moveCursor(QTextCursor::Start);
    m_box->setUndoRedoEnabled(true);
    m_box->setReadOnly(false);
    m_filling = false;
    emit filled();
}

void DocumentTextBox::onEdited()
{
    // The pieces going in change the box too; only the user's changes part it from the document.
    if (!m_filling)
        m_document = QString();
}

} // namespace lunvexa
