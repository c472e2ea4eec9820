#pragma once

#include <QString>

#include <vector>

namespace lunvexa {

class ZipPackage;

struct PackageRelationship
{
    QString id;
    QString type; // the type's URI
    QString target; // the part name inside the package, resolved against the source part
};

// The relationships of a part of a .docx or .xlsx (its _rels/NAME.rels part; the package's own
// for an empty source). A package without such a part has none.
std::vector<PackageRelationship> readRelationships(ZipPackage& package, const QString& sourcePart);

// The target of the first relationship whose type ends in "/" + typeName, or fallback.
QString relationshipTarget(
    const std::vector<PackageRelationship>& relationships, QStringView typeName, const QString& fallback);

} // namespace lunvexa
