#pragma once

#include "DocumentText.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace lunvexa {

// Reads the reader process's answer (ReaderProtocol.h) as it arrives, in chunks of any size.
// Anything that is not such an answer is refused at once: other output, an unknown frame, a
// number out of range, text that is not UTF-8 or longer than the bound, bytes after the result.
// It holds at most one text piece besides the text, whatever the reader writes.
class ReaderReplyParser final
{
    Q_DISABLE_COPY_MOVE(ReaderReplyParser)

public:
    enum class State { reading, finished, refused };

    explicit ReaderReplyParser(qint64 maxTextLength);

    State feed(QByteArrayView bytes);
    State state() const { return m_state; }
    // The last progress reported in per mille, -1 before the first.
    int progress() const { return m_progress; }
    // The text or the fault the reader answered; meaningful once finished.
    DocumentText result() const;

private:
    bool takeFrame();
    bool takeText(qsizetype start, qint64 size);
    bool refuse();

    const qint64 m_maxTextLength;
    QByteArray m_buffer; // received, not yet taken from m_offset on
    qsizetype m_offset = 0;
    bool m_greeted = false;
    int m_progress = -1;
    QString m_text;
    DocumentFault m_fault = DocumentFault::damaged;
    State m_state = State::reading;
};

} // namespace lunvexa
