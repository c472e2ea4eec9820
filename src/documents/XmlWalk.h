#pragma once

#include <QString>
#include <QStringView>
#include <QXmlStreamReader>

#include <functional>

class QIODevice;

namespace lunvexa {

class ProgressMeter;

// A walk through one XML part of an Office document, element by element, as the parsers of
// Word and spreadsheet parts need it. Malformed XML, a premature end and nesting deeper than any
// real document throw DocumentFailure damaged. Progress goes to the meter as the part's bytes
// are read, counted from progressBase (the parts before this one).
class XmlWalk final
{
    Q_DISABLE_COPY_MOVE(XmlWalk)

public:
    // The vocabularies of Office documents, each in its transitional and its strict namespace.
    enum class Vocabulary { word, sheet, relationships, compatibility };

    explicit XmlWalk(QIODevice& part, ProgressMeter* meter = nullptr, qint64 progressBase = 0);

    // Steps onto the root element, which must be the one named: a part of another kind (a
    // workbook where a Word document should be) is damaged.
    void enterRoot(Vocabulary vocabulary, QStringView localName);
    // Calls handle for each child element of the element the walk stands on. handle either
    // takes the child whole (reads or skips it to its end) and returns true, or returns false
    // and is then called for the child's own children, and so on down.
    void forEachChild(const std::function<bool()>& handle);
    void skip();
    // The text inside the element, which it takes whole.
    QString text();

    bool is(Vocabulary vocabulary, QStringView localName) const;
    QStringView name() const { return m_xml.name(); }
    // An attribute by its local name, whatever its prefix; empty when missing.
    QStringView attribute(QStringView localName) const;
    // A number attribute, or fallback when it is missing or no number.
    int intAttribute(QStringView localName, int fallback) const;
    // An on/off attribute as Word writes it: on unless "false", "0" or "off".
    bool isOn(QStringView localName) const;

private:
    QXmlStreamReader::TokenType next();

    QIODevice& m_part;
    QXmlStreamReader m_xml;
    ProgressMeter* m_meter;
    qint64 m_progressBase;
    qint64 m_tokens = 0;
    int m_nesting = 0;
};

} // namespace lunvexa
