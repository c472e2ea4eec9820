#include "app/DocumentTextBox.h"

#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

using namespace lunvexa;

// The box of the page "文档导入" showing a document read from a file.
class TestDocumentTextBox final : public QObject
{
    Q_OBJECT

private slots:
    void putsTheTextInPieces();
    void showsTheStartOfAHugeDocument();
    void readsTheBoxOnceItIsEdited();
    void aNewDocumentStopsTheFill();
};

namespace {

QString linesOf(qsizetype characters)
{
    QString text;
    for (int line = 1; text.size() < characters; ++line)
        text += QStringLiteral("%1. 第%1题（ ）\n").arg(line);
    return text.left(characters);
}

} // namespace

// The window never waits for more than a piece: the rest goes in from the event loop.
void TestDocumentTextBox::putsTheTextInPieces()
{
    QPlainTextEdit box;
    DocumentTextBox shown(&box);
    QSignalSpy filled(&shown, &DocumentTextBox::filled);
    const QString document = linesOf(5 * DocumentTextBox::piece + 7);

    shown.showDocument(document);
    QCOMPARE(box.toPlainText().size(), DocumentTextBox::piece);
    QVERIFY(box.isReadOnly());
    QCOMPARE(shown.text(), document);

    QVERIFY(filled.wait());
    QCOMPARE(box.toPlainText(), document);
    QVERIFY(!box.isReadOnly());
}

void TestDocumentTextBox::showsTheStartOfAHugeDocument()
{
    QPlainTextEdit box;
    DocumentTextBox shown(&box);
    QSignalSpy filled(&shown, &DocumentTextBox::filled);
    const QString document = linesOf(DocumentTextBox::shownLimit + 1);

    shown.showDocument(document);
    QVERIFY(filled.wait(60'000));
    const QString inTheBox = box.toPlainText();
    QVERIFY(inTheBox.startsWith(document.left(DocumentTextBox::shownLimit)));
    QVERIFY(inTheBox.endsWith(QStringLiteral("识别读取全文)")));
    QCOMPARE(shown.text(), document);
}

void TestDocumentTextBox::readsTheBoxOnceItIsEdited()
{
    QPlainTextEdit box;
    DocumentTextBox shown(&box);
    shown.showDocument(QStringLiteral("1. 甲\n"));
    QVERIFY(!box.isReadOnly()); // a piece or less is in at once
    QCOMPARE(shown.text(), QStringLiteral("1. 甲\n"));
    box.appendPlainText(QStringLiteral("2. 乙"));
    QCOMPARE(shown.text(), box.toPlainText());
}

void TestDocumentTextBox::aNewDocumentStopsTheFill()
{
    QPlainTextEdit box;
    DocumentTextBox shown(&box);
    QSignalSpy filled(&shown, &DocumentTextBox::filled);
    shown.showDocument(linesOf(10 * DocumentTextBox::piece));
    shown.showDocument(QStringLiteral("1. 新的文档\n"));
    QCOMPARE(filled.size(), 1);
    QTest::qWait(50); // a piece of the first document would come in now
    QCOMPARE(box.toPlainText(), QStringLiteral("1. 新的文档\n"));
    QCOMPARE(filled.size(), 1);
}

QTEST_MAIN(TestDocumentTextBox)
#include "TestDocumentTextBox.moc"
