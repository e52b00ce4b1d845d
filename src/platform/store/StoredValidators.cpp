/*
 * Keeps a small keyed text file beside a stored file: the SHA-256 of its bytes, then whichever
 * validators are present. Keeping hashes the file as it lies on disk; reading hashes it again and
 * hands the validators back only when both hashes agree. No state is held between calls, so keep
 * has to run after the file's new bytes are in place.
 */
#include "platform/store/StoredValidators.h"

#include "platform/store/FileStore.h"

#include <QCryptographicHash>
#include <QFile>
#include <algorithm>

namespace {

// The trailing space belongs to the key: valueOf cuts off exactly the key's length, so "etag abc"
// gives "abc".
constexpr char fingerprintKey[] = "sha256 ";
constexpr char etagKey[] = "etag ";
constexpr char lastModifiedKey[] = "last-modified ";
// Far above any real ETag or HTTP date, and a bound on what a server can make the app store.
constexpr qsizetype maxValueBytes = 256;

QByteArray fingerprint(const QString &file) {
    const FileRead read = FileStore::read(file);
    if (!read.ok()) return {};
    return QCryptographicHash::hash(read.data, QCryptographicHash::Sha256).toHex();
}

// Printable ASCII only: a line break would end the header (or the stored line) early.
bool headerValue(const QByteArray &value) {
    return value.size() <= maxValueBytes &&
           std::all_of(value.begin(), value.end(), [](char c) { return c >= 0x20 && c < 0x7f; });
}

QByteArray valueOf(const QList<QByteArray> &lines, const char *key) {
    for (const QByteArray &line : lines)
        if (line.startsWith(key)) return line.mid(qsizetype(qstrlen(key)));
    return {};
}

} // namespace

HttpValidators StoredValidators::read(const QString &file) {
    const FileRead kept = FileStore::read(file + suffix);
    if (!kept.ok()) return {};
    const QList<QByteArray> lines = kept.data.split('\n');
    const QByteArray keptFingerprint = valueOf(lines, fingerprintKey);
    // A missing fingerprint line and an unreadable file both give an empty value; without the
    // first test the two would match.
    if (keptFingerprint.isEmpty() || keptFingerprint != fingerprint(file)) return {};
    HttpValidators validators{valueOf(lines, etagKey), valueOf(lines, lastModifiedKey)};
    if (!headerValue(validators.etag) || !headerValue(validators.lastModified)) return {};
    return validators;
}

QString StoredValidators::keep(const QString &file, const HttpValidators &validators) {
    const QString keptFile = file + suffix;
    const bool usable = headerValue(validators.etag) && headerValue(validators.lastModified);
    const QByteArray print = fingerprint(file);
    // One unusable value drops both validators, and the outdated file goes too. That counts as
    // success unless the removal fails.
    if (validators.isEmpty() || !usable || print.isEmpty()) {
        if (QFile::exists(keptFile) && !QFile::remove(keptFile))
            return keptFile + QStringLiteral(": cannot be removed");
        return {};
    }
    QByteArray text = fingerprintKey + print + '\n';
    if (!validators.etag.isEmpty()) text += etagKey + validators.etag + '\n';
    if (!validators.lastModified.isEmpty()) text += lastModifiedKey + validators.lastModified + '\n';
    // Most starts keep what they found: no write then.
    if (FileStore::read(keptFile).data == text) return {};
    const QString error = FileStore::write(keptFile, text);
    if (error.isEmpty()) FileStore::excludeFromBackup(keptFile);
    return error;
}
