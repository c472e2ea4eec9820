/*
 * Reads styles.xml into each style's basedOn parent, list reference and numbering flag, along with
 * the default paragraph style. listOf resolves a style's list by climbing basedOn, with the
 * nearest style winning for each field; numberingStyleLists returns the numId that each numbering
 * style declares.
 */
#include "WordStyles.h"

#include "XmlWalk.h"

namespace lunvexa {

namespace {

using Vocabulary = XmlWalk::Vocabulary;

// Chains of w:basedOn are short; a longer one is a loop.
constexpr int maxInheritance = 32;

} // namespace

ListReference ListReference::read(XmlWalk& walk)
{
    ListReference reference;
    walk.forEachChild([&] {
        // A missing or unreadable val still sets the field, to 0, so it counts as given.
        if (walk.is(Vocabulary::word, u"numId"))
            reference.numId = walk.intAttribute(u"val", 0);
        else if (walk.is(Vocabulary::word, u"ilvl"))
            reference.level = walk.intAttribute(u"val", 0);
        walk.skip();
        return true;
    });
    return reference;
}

ListReference ListReference::over(const ListReference& other) const
{
    // A field counts as given when it holds a value, 0 included, so an explicit 0 hides the
    // other's value.
    return {numId ? numId : other.numId, level ? level : other.level};
}

void WordStyles::read(XmlWalk& walk)
{
    walk.forEachChild([&] {
        if (!walk.is(Vocabulary::word, u"style")) {
            walk.skip();
            return true;
        }
        const QString id = walk.attribute(u"styleId").toString();
        Style style;
        style.numbering = walk.attribute(u"type") == u"numbering";
        // isOn takes a missing attribute as on, so the isEmpty check requires w:default to be
        // present.
        if (walk.attribute(u"type") == u"paragraph" && walk.isOn(u"default") && !walk.attribute(u"default").isEmpty())
            m_defaultStyle = id;
        walk.forEachChild([&] {
            if (walk.is(Vocabulary::word, u"basedOn")) {
                style.basedOn = walk.attribute(u"val").toString();
            } else if (walk.is(Vocabulary::word, u"pPr")) {
                walk.forEachChild([&] {
                    if (walk.is(Vocabulary::word, u"numPr"))
                        style.list = ListReference::read(walk);
                    else
                        walk.skip();
                    return true;
                });
                return true;
            }
            walk.skip();
            return true;
        });
        m_styles.insert(id, style);
        return true;
    });
}

ListReference WordStyles::listOf(const QString& styleId) const
{
    ListReference reference;
    QString id = styleId.isEmpty() ? m_defaultStyle : styleId;
    // The step bound ends a basedOn loop.
    for (int step = 0; step < maxInheritance && !id.isEmpty(); ++step) {
        const auto style = m_styles.constFind(id);
        if (style == m_styles.cend())
            break;
        // The nearer style comes first, and over only fills its gaps: level 1 based on a style
        // with numId 4 and level 0 gives numId 4 at level 1.
        reference = reference.over(style->list);
        id = style->basedOn;
    }
    return reference;
}

QHash<QString, int> WordStyles::numberingStyleLists() const
{
    QHash<QString, int> lists;
    for (auto style = m_styles.cbegin(); style != m_styles.cend(); ++style) {
        if (style->numbering && style->list.numId)
            lists.insert(style.key(), *style->list.numId);
    }
    return lists;
}

} // namespace lunvexa
