#pragma once

#include <QHash>
#include <QString>

#include <array>
#include <optional>

namespace lunvexa {

class XmlWalk;

// The automatic list numbering of a Word document (word/numbering.xml), counted as Word counts
// it while the paragraphs come in document order: lists (w:num) that share an abstract
// definition share their counters unless a start override restarts them; a level restarts
// when a shallower one advances, or as w:lvlRestart says.
class WordNumbering final
{
public:
    static constexpr int levelCount = 9;

    void read(XmlWalk& walk);
    // The numbering style's list, for definitions that only link to one (w:numStyleLink).
    void setStyleList(const QString& styleId, int numId);

    // The label of the next paragraph of list numId at the level, such as "1." or "（一）",
    // followed by its separator (a space for Word's tab, or nothing); empty for no list.
    QString nextLabel(int numId, int level);

private:
    struct Level
    {
        int start = 0;
        QString format = QStringLiteral("decimal");
        QString text;
        // A shallower level below this index restarts the level: its own index by default.
        std::optional<int> restartBelow;
        bool legal = false;
        QString suffix = QStringLiteral(" ");
    };
    struct Definition
    {
        std::array<Level, levelCount> levels;
        QString numStyleLink;
    };
    struct List
    {
        int definitionId = -1;
        std::array<std::optional<int>, levelCount> startOverrides;
        std::array<std::optional<Level>, levelCount> levels;
        bool started = false;
    };
    struct Counters
    {
        std::array<int, levelCount> values {};
        std::array<bool, levelCount> started {};
    };

    static Level readLevel(XmlWalk& walk);
    void readDefinition(XmlWalk& walk);
    void readList(XmlWalk& walk);
    int definitionOf(const List& list) const;
    QString render(const List& list, const Definition& definition, const Counters& counters, int level) const;

    QHash<int, Definition> m_definitions;
    QHash<int, List> m_lists;
    QHash<int, Counters> m_counters; // by definition
    QHash<QString, int> m_styleLists;
};

} // namespace lunvexa
