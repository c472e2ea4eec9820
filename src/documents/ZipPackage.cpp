/*
 * Opens a zip archive once and serves its parts by name, one at a time, within one byte budget
 * shared by every readPart call. Each lookup goes through setCurrentFile, so the archive's current
 * file is the state that contains, partSize and readPart pass between them. readPart makes the
 * part current, counts its size, opens it, hands it to parse and checks the checksum when it
 * closes. A file that will not open as a zip is reported as encrypted or damaged, depending on
 * what its first bytes show.
 */
#include "ZipPackage.h"

#include "DocumentFailure.h"

#include <QFile>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

namespace lunvexa {

namespace {

// An Office document encrypted with a password is no zip archive but a compound file (the
// format of the old .doc) holding the streams EncryptionInfo and EncryptedPackage.
bool isEncryptedOfficeFile(const QString& path)
{
    // A file that cannot be opened counts as not encrypted, so the constructor reports it as
    // damaged.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    static constexpr char compoundFileMark[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
    // Only the first eight bytes are compared with the mark; a shorter file reads fewer and fails
    // the comparison.
    if (file.read(8) != QByteArrayView(compoundFileMark, 8))
        return false;
    const QString streamName = QStringLiteral("EncryptionInfo");
    // The stream name is searched as its UTF-16 code units, laid out in the machine's byte order.
    const QByteArray utf16(reinterpret_cast<const char*>(streamName.utf16()), streamName.size() * 2);
    return file.readAll().contains(utf16);
}

} // namespace

ZipPackage::ZipPackage(const QString& path, qint64 maxBytes)
    : m_zip(std::make_unique<QuaZip>(path))
    , m_maxBytes(maxBytes)
{
    // Only a failed open leads to the encryption check.
    if (!m_zip->open(QuaZip::mdUnzip))
        throw DocumentFailure(isEncryptedOfficeFile(path) ? DocumentFault::encrypted : DocumentFault::damaged);
}

ZipPackage::~ZipPackage() = default;

bool ZipPackage::contains(const QString& name) const
{
    // Besides answering, this makes the named part the archive's current file, which partSize and
    // readPart then read.
    return m_zip->setCurrentFile(name, QuaZip::csInsensitive);
}

qint64 ZipPackage::partSize(const QString& name) const
{
    select(name);
    QuaZipFileInfo64 info;
    if (!m_zip->getCurrentFileInfo(&info))
        throw DocumentFailure(DocumentFault::damaged);
    // A declared size above the largest qint64 is clamped to it, so it still exceeds any budget.
    return static_cast<qint64>(std::min<quint64>(info.uncompressedSize, std::numeric_limits<qint64>::max()));
}

void ZipPackage::readPart(const QString& name, const std::function<void(QIODevice& part)>& parse)
{
    const qint64 size = partSize(name);
    // Written as a subtraction so that adding a huge size to m_readBytes cannot overflow. Example:
    // a budget of 100 MB, 90 MB read and a part of 20 MB leaves 10 MB, so it throws tooLarge.
    if (size > m_maxBytes - m_readBytes)
        throw DocumentFailure(DocumentFault::tooLarge);
    // The size counts as soon as the part passes the check, even if parsing it later fails.
    m_readBytes += size;
    QuaZipFileInfo64 info;
    m_zip->getCurrentFileInfo(&info);
    // Bit 0 of the zip general-purpose flags marks an encrypted entry.
    if (info.flags & 1)
        throw DocumentFailure(DocumentFault::encrypted);
    QuaZipFile part(m_zip.get());
    if (!part.open(QIODevice::ReadOnly))
        throw DocumentFailure(DocumentFault::damaged);
    parse(part);
    // Reading to the end lets the archive's reader compare the checksum when the part closes.
    char rest[4096];
    while (part.read(rest, sizeof rest) > 0) { }
    part.close();
    if (part.getZipError() != UNZ_OK)
        throw DocumentFailure(DocumentFault::damaged);
}

void ZipPackage::select(const QString& name) const
{
    if (!contains(name))
        throw DocumentFailure(DocumentFault::damaged);
}

} // namespace lunvexa
