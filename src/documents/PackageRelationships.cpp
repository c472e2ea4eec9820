/*
 * readRelationships derives the name of the source part's .rels part and walks its Relationship
 * elements with XmlWalk. It keeps the internal relationships, each with its target resolved to a
 * package part name, and relationshipTarget then picks one of them by the last segment of its
 * type.
 */
#include "PackageRelationships.h"

#include "XmlWalk.h"
#include "ZipPackage.h"

#include <QDir>

namespace lunvexa {

namespace {

QString folderOf(const QString& part)
{
    const qsizetype slash = part.lastIndexOf(u'/');
    return slash < 0 ? QString() : part.left(slash + 1);
}

QString relationshipsPart(const QString& sourcePart)
{
    const qsizetype slash = sourcePart.lastIndexOf(u'/');
    // word/document.xml gives word/_rels/document.xml.rels; an empty source gives _rels/.rels.
    return folderOf(sourcePart) + QStringLiteral("_rels/") + sourcePart.mid(slash + 1) + QStringLiteral(".rels");
}

// A target is relative to the source's folder unless it starts with "/"; ".." steps out.
QString resolvedTarget(const QString& sourcePart, QStringView target)
{
    // The leading slash lets cleanPath resolve .. from the package root before the slash is cut
    // off: word/ plus ../media/a.png becomes media/a.png.
    const QString path = target.startsWith(u'/') ? target.toString() : u'/' + folderOf(sourcePart) + target.toString();
    return QDir::cleanPath(path).mid(1);
}

} // namespace

std::vector<PackageRelationship> readRelationships(ZipPackage& package, const QString& sourcePart)
{
    std::vector<PackageRelationship> relationships;
    const QString part = relationshipsPart(sourcePart);
    if (!package.contains(part))
        return relationships;
    package.readPart(part, [&](QIODevice& device) {
        XmlWalk walk(device);
        walk.enterRoot(XmlWalk::Vocabulary::relationships, u"Relationships");
        walk.forEachChild([&] {
            if (walk.is(XmlWalk::Vocabulary::relationships, u"Relationship")
                && walk.attribute(u"TargetMode") != u"External") {
                relationships.push_back({walk.attribute(u"Id").toString(), walk.attribute(u"Type").toString(),
                    resolvedTarget(sourcePart, walk.attribute(u"Target"))});
            }
            walk.skip();
            return true;
        });
    });
    return relationships;
}

QString relationshipTarget(
    const std::vector<PackageRelationship>& relationships, QStringView typeName, const QString& fallback)
{
    for (const PackageRelationship& relationship : relationships) {
        // The slash check makes the whole last segment match, not just the end of it.
        if (relationship.type.endsWith(typeName) && relationship.type.chopped(typeName.size()).endsWith(u'/'))
            return relationship.target;
    }
    return fallback;
}

} // namespace lunvexa
