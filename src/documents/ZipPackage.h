#pragma once

#include <QString>

#include <functional>
#include <memory>

class QIODevice;
class QuaZip;

namespace lunvexa {

// A .docx or .xlsx file: a zip archive whose parts are read one at a time within one byte
// budget. Failures throw DocumentFailure: damaged (no zip archive, a part missing, unreadable or
// failing its checksum), encrypted (a password-protected document) or tooLarge.
class ZipPackage final
{
    Q_DISABLE_COPY_MOVE(ZipPackage)

public:
    ZipPackage(const QString& path, qint64 maxBytes);
    ~ZipPackage();

    // Part names as the package's relationships give them; letter case does not matter.
    bool contains(const QString& name) const;
    qint64 partSize(const QString& name) const;
    // Streams the part to parse, then checks its checksum. The part's declared size counts
    // against the budget before a byte is inflated: the archive's reader never inflates past
    // it, so a small archive declaring a huge part stops here, and one that lies about its
    // size fails the checksum.
    void readPart(const QString& name, const std::function<void(QIODevice& part)>& parse);

private:
    void select(const QString& name) const;

    std::unique_ptr<QuaZip> m_zip;
    const qint64 m_maxBytes;
    qint64 m_readBytes = 0;
};

} // namespace lunvexa
