/*
 * Reads one package part forward with QXmlStreamReader. Callers enter the root, then nest
 * forEachChild calls. Each handler either consumes the current child through its end tag (by skip,
 * text or a nested walk) and returns true, or returns false to walk into it. Elements match by
 * local name and namespace suffix. Malformed XML, an early end or nesting that is too deep throws
 * DocumentFailure, and progress goes to an optional meter as the part's read position.
 */
#include "XmlWalk.h"

#include "DocumentFailure.h"
#include "ProgressMeter.h"

#include <QIODevice>

namespace lunvexa {

namespace {

// Tables in tables in text boxes: real documents nest a few levels; a crafted one could nest
// deep enough to exhaust the stack.
constexpr int maxNesting = 100;
constexpr qint64 tokensPerProgress = 4096;

QStringView namespaceSuffix(XmlWalk::Vocabulary vocabulary)
{
    switch (vocabulary) {
    case XmlWalk::Vocabulary::word:
        return u"wordprocessingml/2006/main";
    case XmlWalk::Vocabulary::sheet:
        return u"spreadsheetml/2006/main";
    case XmlWalk::Vocabulary::relationships:
        return u"package/2006/relationships";
    case XmlWalk::Vocabulary::compatibility:
        return u"markup-compatibility/2006";
    }
    return {};
}

// The strict namespaces drop the year: .../wordprocessingml/main.
QStringView strictSuffix(XmlWalk::Vocabulary vocabulary)
{
    switch (vocabulary) {
    case XmlWalk::Vocabulary::word:
        return u"ooxml/wordprocessingml/main";
    case XmlWalk::Vocabulary::sheet:
        return u"ooxml/spreadsheetml/main";
    case XmlWalk::Vocabulary::relationships:
    case XmlWalk::Vocabulary::compatibility:
        break;
    }
    return namespaceSuffix(vocabulary);
}

} // namespace

XmlWalk::XmlWalk(QIODevice& part, ProgressMeter* meter, qint64 progressBase)
    : m_part(part)
    , m_xml(&part)
    , m_meter(meter)
    , m_progressBase(progressBase)
{
}

void XmlWalk::enterRoot(Vocabulary vocabulary, QStringView localName)
{
    // A part that holds no element throws in next, at its end or on its error.
    while (next() != QXmlStreamReader::StartElement) { }
    if (!is(vocabulary, localName))
        throw DocumentFailure(DocumentFault::damaged);
}

void XmlWalk::forEachChild(const std::function<bool()>& handle)
{
    if (++m_nesting > maxNesting)
        throw DocumentFailure(DocumentFault::damaged);
    int depth = 0;
    while (true) {
        const QXmlStreamReader::TokenType token = next();
        if (token == QXmlStreamReader::StartElement) {
            // depth counts the children walked into, so their end tags are not taken for this
            // element's own. False at <sheets> makes it 1, </sheets> brings it back to 0, and the
            // next end tag ends the walk.
            if (!handle())
                ++depth;
        } else if (token == QXmlStreamReader::EndElement && depth-- == 0) {
            break;
        }
    }
    --m_nesting;
}

void XmlWalk::skip()
{
    m_xml.skipCurrentElement();
    if (m_xml.hasError())
        throw DocumentFailure(DocumentFault::damaged);
}

QString XmlWalk::text()
{
    // Like skip, this ends on the element's end tag, leaving out the text of child elements.
    QString content = m_xml.readElementText(QXmlStreamReader::SkipChildElements);
    if (m_xml.hasError())
        throw DocumentFailure(DocumentFault::damaged);
    return content;
}

bool XmlWalk::is(Vocabulary vocabulary, QStringView localName) const
{
    if (m_xml.name() != localName)
        return false;
    const QStringView uri = m_xml.namespaceUri();
    // A namespace matches by its suffix, whatever comes before it; relationships and compatibility
    // have only one form.
    return uri.endsWith(namespaceSuffix(vocabulary)) || uri.endsWith(strictSuffix(vocabulary));
}

QStringView XmlWalk::attribute(QStringView localName) const
{
    for (const QXmlStreamAttribute& attribute : m_xml.attributes()) {
        if (attribute.name() == localName)
            return attribute.value();
    }
    return {};
}

int XmlWalk::intAttribute(QStringView localName, int fallback) const
{
    bool ok = false;
    const int value = attribute(localName).toInt(&ok);
    // A missing or non-integer value, such as "1.5", gives the fallback.
    return ok ? value : fallback;
}

bool XmlWalk::isOn(QStringView localName) const
{
    const QStringView value = attribute(localName);
    // A missing attribute counts as on, so <w:isLgl/> is on.
    return value != u"false" && value != u"0" && value != u"off";
}

QXmlStreamReader::TokenType XmlWalk::next()
{
    const QXmlStreamReader::TokenType token = m_xml.readNext();
    // EndDocument inside a walk means the part ended before its element closed.
    if (token == QXmlStreamReader::Invalid || token == QXmlStreamReader::EndDocument)
        throw DocumentFailure(DocumentFault::damaged);
    if (m_meter && ++m_tokens % tokensPerProgress == 0)
        m_meter->reach(m_progressBase + m_part.pos());
    return token;
}

} // namespace lunvexa
