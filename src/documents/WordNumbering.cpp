/*
 * Reads numbering.xml into two kinds of entry. Abstract definitions each hold up to nine levels,
 * with a start value, format, level text, restart rule and suffix. Lists name a definition and may
 * override its levels. nextLabel then hands out one label per paragraph, in call order. It
 * resolves the list to the definition that holds its levels, advances counters kept per definition
 * so that lists sharing one continue one sequence, resets deeper levels, and lets render fill in
 * the level text. read must come first, and setStyleList must come before the labels of lists
 * whose definition links a style.
 */
#include "WordNumbering.h"

#include "NumberFormats.h"
#include "XmlWalk.h"

namespace lunvexa {

namespace {

using Vocabulary = XmlWalk::Vocabulary;

// Word keeps start values far below this; a crafted one stays a plain number.
constexpr int maxStart = 1'000'000;

bool validLevel(int level)
{
    return level >= 0 && level < WordNumbering::levelCount;
}

// A bullet drawn from a symbol font is a private-use character that means nothing as text.
QString bulletText(const QString& text)
{
    // One private-use character anywhere turns the whole bullet text into a single bullet.
    for (const QChar c : text) {
        if (c.category() == QChar::Other_PrivateUse)
            return QStringLiteral("•");
    }
    return text;
}

} // namespace

void WordNumbering::read(XmlWalk& walk)
{
    walk.forEachChild([&] {
        if (walk.is(Vocabulary::word, u"abstractNum"))
            readDefinition(walk);
        else if (walk.is(Vocabulary::word, u"num"))
            readList(walk);
        else
            walk.skip();
        return true;
    });
}

void WordNumbering::setStyleList(const QString& styleId, int numId)
{
    m_styleLists.insert(styleId, numId);
}

WordNumbering::Level WordNumbering::readLevel(XmlWalk& walk)
{
    Level level;
    // Word writes a format it added later inside mc:AlternateContent, with a known one as the
    // fallback; the walk goes into both and the fallback, coming last, wins.
    walk.forEachChild([&] {
        // Elements not matched below return false, so the walk goes into them and their children
        // still reach this handler; w:pPr and w:rPr are skipped whole.
        if (walk.is(Vocabulary::word, u"start"))
            level.start = std::clamp(walk.intAttribute(u"val", 0), 0, maxStart);
        else if (walk.is(Vocabulary::word, u"numFmt"))
            level.format = walk.attribute(u"val").toString();
        else if (walk.is(Vocabulary::word, u"lvlText"))
            level.text = walk.attribute(u"val").toString();
        else if (walk.is(Vocabulary::word, u"lvlRestart"))
            level.restartBelow = std::clamp(walk.intAttribute(u"val", 0), 0, levelCount);
        else if (walk.is(Vocabulary::word, u"isLgl"))
            level.legal = walk.isOn(u"val");
        else if (walk.is(Vocabulary::word, u"suff"))
            level.suffix = walk.attribute(u"val") == u"nothing" ? QString() : QStringLiteral(" ");
        else if (!walk.is(Vocabulary::word, u"pPr") && !walk.is(Vocabulary::word, u"rPr"))
            return false;
        walk.skip();
        return true;
    });
    return level;
}

void WordNumbering::readDefinition(XmlWalk& walk)
{
    const int id = walk.intAttribute(u"abstractNumId", -1);
    Definition definition;
    walk.forEachChild([&] {
        if (walk.is(Vocabulary::word, u"lvl")) {
            const int index = walk.intAttribute(u"ilvl", -1);
            if (validLevel(index))
                definition.levels[static_cast<size_t>(index)] = readLevel(walk);
            else
                walk.skip();
        } else if (walk.is(Vocabulary::word, u"numStyleLink")) {
            definition.numStyleLink = walk.attribute(u"val").toString();
            walk.skip();
        } else {
            walk.skip();
        }
        return true;
    });
    m_definitions.insert(id, definition);
}

void WordNumbering::readList(XmlWalk& walk)
{
    const int id = walk.intAttribute(u"numId", -1);
    List list;
    walk.forEachChild([&] {
        if (walk.is(Vocabulary::word, u"abstractNumId")) {
            list.definitionId = walk.intAttribute(u"val", -1);
            walk.skip();
        } else if (walk.is(Vocabulary::word, u"lvlOverride")) {
            const int index = walk.intAttribute(u"ilvl", -1);
            if (!validLevel(index)) {
                walk.skip();
                return true;
            }
            const auto slot = static_cast<size_t>(index);
            // A w:lvl here replaces the definition's level for this list only; w:startOverride
            // restarts the shared counter at its value on this list's first label.
            walk.forEachChild([&] {
                if (walk.is(Vocabulary::word, u"lvl")) {
                    list.levels[slot] = readLevel(walk);
                    return true;
                }
                if (walk.is(Vocabulary::word, u"startOverride"))
                    list.startOverrides[slot] = std::clamp(walk.intAttribute(u"val", 0), 0, maxStart);
                walk.skip();
                return true;
            });
        } else {
            walk.skip();
        }
        return true;
    });
    m_lists.insert(id, list);
}

// Follows w:numStyleLink one step: the style id, then the numId that setStyleList registered for
// it, then that list's definition. Definition 5 linking a style registered as numId 3, whose list
// names definition 7, gives 7; a broken step keeps the list's own id.
int WordNumbering::definitionOf(const List& list) const
{
    const auto definition = m_definitions.constFind(list.definitionId);
    if (definition == m_definitions.cend() || definition->numStyleLink.isEmpty())
        return list.definitionId;
    // One step through the numbering style to the list that holds the levels.
    const auto styleList = m_lists.constFind(m_styleLists.value(definition->numStyleLink, -1));
    return styleList == m_lists.cend() ? list.definitionId : styleList->definitionId;
}

QString WordNumbering::nextLabel(int numId, int level)
{
    const auto found = m_lists.find(numId);
    // numId 0 gives no label, as do an unknown list, a level outside 0 to 8 and a missing
    // definition.
    if (numId == 0 || found == m_lists.end() || !validLevel(level))
        return {};
    List& list = *found;
    const int definitionId = definitionOf(list);
    const auto definition = m_definitions.constFind(definitionId);
    if (definition == m_definitions.cend())
        return {};
    // operator[] creates zeroed, unstarted counters the first time a definition is counted.
    Counters& counters = m_counters[definitionId];
    // Only on a list's first label: its overridden levels start again at the override, even if
    // another list on the same definition has advanced them.
    if (!list.started) {
        list.started = true;
        for (size_t overridden = 0; overridden < levelCount; ++overridden) {
            if (list.startOverrides[overridden])
                counters.started[overridden] = false;
        }
    }
    const auto slot = static_cast<size_t>(level);
    if (counters.started[slot]) {
        ++counters.values[slot];
    } else {
        counters.started[slot] = true;
        counters.values[slot] = list.startOverrides[slot].value_or(definition->levels[slot].start);
    }
    // A deeper level restarts unless its restartBelow excludes this level: by default any
    // shallower level restarts it, with 0 none does, and with 2 only levels 0 and 1 do. So after
    // 1.1 and 1.2, a level-0 paragraph makes the next level-1 label start over.
    for (int deeper = level + 1; deeper < levelCount; ++deeper) {
        const Level& deeperLevel
            = list.levels[static_cast<size_t>(deeper)].value_or(definition->levels[static_cast<size_t>(deeper)]);
        if (level < deeperLevel.restartBelow.value_or(deeper))
            counters.started[static_cast<size_t>(deeper)] = false;
    }
    return render(list, *definition, counters, level);
}

QString WordNumbering::render(const List& list, const Definition& definition, const Counters& counters, int level) const
{
    const auto levelOf = [&](size_t index) -> const Level& {
        return list.levels[index] ? *list.levels[index] : definition.levels[index];
    };
    const Level& shown = levelOf(static_cast<size_t>(level));
    if (shown.format == u"bullet")
        return bulletText(shown.text) + shown.suffix;
    QString label;
    // %1 to %9 stand for levels 0 to 8, and any other % stays literal. With the text "%1.%2." and
    // decimal counters 2 and 3, this gives "2.3.".
    for (qsizetype i = 0; i < shown.text.size(); ++i) {
        const QChar c = shown.text[i];
        const int placeholder = i + 1 < shown.text.size() ? shown.text[i + 1].digitValue() : -1;
        if (c != u'%' || placeholder < 1 || placeholder > levelCount) {
            label += c;
            continue;
        }
        ++i;
        const auto index = static_cast<size_t>(placeholder - 1);
        const Level& counted = levelOf(index);
        // A level not yet reached shows its starting value, not an old counter.
        const int value
            = counters.started[index] ? counters.values[index] : list.startOverrides[index].value_or(counted.start);
        label += formatListNumber(value, shown.legal ? QStringView(u"decimal") : QStringView(counted.format));
    }
    // An empty level text gives no label, so no suffix is added either.
    return label.isEmpty() ? label : label + shown.suffix;
}

} // namespace lunvexa
