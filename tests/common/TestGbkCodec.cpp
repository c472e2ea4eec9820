#include "common/GbkCodec.h"

#include <QTest>

#include <iconv.h>

using namespace lunvexa;

class TestGbkCodec final : public QObject
{
    Q_OBJECT

private slots:
    void roundTripsChinese();
    void marksWhatHasNoGbkForm();
    void convertsEveryCharacterAsIconvDoes();
    void decodesInvalidBytes();
};

void TestGbkCodec::roundTripsChinese()
{
    const std::string gbk = "第      题, 共120题√×【】，";
    QCOMPARE(fromGbk(gbk), QStringLiteral("第      题, 共120题√×【】，"));
    QCOMPARE(toGbk(QStringLiteral("安全管理")), std::string("安全管理"));
    QCOMPARE(toGbk(QString()), std::string());
}

void TestGbkCodec::marksWhatHasNoGbkForm()
{
    // An emoji (a surrogate pair) and a Hangul syllable have no GBK form: one "?" each.
    QCOMPARE(toGbk(QStringLiteral("a\U0001F600b\uD55Cc")), std::string("a?b?c"));
}

void TestGbkCodec::convertsEveryCharacterAsIconvDoes()
{
    // The codec keeps each character's form once iconv gave it: a character converted alone, and
    // again from what was kept, and all of them in one text give what iconv gives.
    const iconv_t iconvEncoder = iconv_open("GBK", "UTF-16LE");
    QVERIFY(iconvEncoder != reinterpret_cast<iconv_t>(-1));
    QString all;
    QByteArray expected;
    for (char32_t code = 0; code <= 0xFFFF; ++code) {
        const QChar c(static_cast<char16_t>(code));
        if (c.isSurrogate())
            continue;
        char16_t unit = c.unicode();
        char* in = reinterpret_cast<char*>(&unit);
        size_t inLeft = sizeof unit;
        char form[4];
        char* out = form;
        size_t outLeft = sizeof form;
        const bool converted = iconv(iconvEncoder, &in, &inLeft, &out, &outLeft) != static_cast<size_t>(-1);
        const QByteArray bytes = converted ? QByteArray(form, out - form) : QByteArray("?");
        QCOMPARE(QByteArray::fromStdString(toGbk(QString(c))), bytes);
        QCOMPARE(QByteArray::fromStdString(toGbk(QString(c))), bytes);
        all += c;
        expected += bytes;
    }
    iconv_close(iconvEncoder);
    QCOMPARE(QByteArray::fromStdString(toGbk(all)), expected);
}

void TestGbkCodec::decodesInvalidBytes()
{
    // A lone lead byte at the end and an invalid pair still decode the rest.
    const QString decoded = fromGbk("ab\xFF\xFF"
                                    "cd\x81");
    QVERIFY(decoded.startsWith(QStringLiteral("ab")));
    QVERIFY(decoded.contains(QStringLiteral("cd")));
    QVERIFY(decoded.contains(QChar(0xFFFD)));
}

QTEST_APPLESS_MAIN(TestGbkCodec)
#include "TestGbkCodec.moc"
