#pragma once

#include <QHash>
#include <QString>

#include <optional>

namespace lunvexa {

class XmlWalk;

// A paragraph's place in a list (w:numPr): the list and the level, each given or not.
struct ListReference
{
    std::optional<int> numId;
    std::optional<int> level;

    // Reads a w:numPr element whole.
    static ListReference read(XmlWalk& walk);
    // What is not given here comes from the other, such as a paragraph's style.
    ListReference over(const ListReference& other) const;
};

// The list references of a Word document's paragraph and numbering styles
// (word/styles.xml), each with what it inherits through w:basedOn.
class WordStyles final
{
public:
    void read(XmlWalk& walk);

    // The style's list reference; the default paragraph style's for an empty id.
    ListReference listOf(const QString& styleId) const;
    // The numbering styles (w:type="numbering") with their lists.
    QHash<QString, int> numberingStyleLists() const;

private:
    struct Style
    {
        QString basedOn;
        ListReference list;
        bool numbering = false;
    };

    QHash<QString, Style> m_styles;
    QString m_defaultStyle;
};

} // namespace lunvexa
