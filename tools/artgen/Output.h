#pragma once

#include <QImage>
#include <QString>
#include <vector>

namespace art {

// Writes pictures under the assets folder and remembers what was written, for the file list.
class Output {
public:
    explicit Output(const QString &assetsRoot) : root(assetsRoot) {}

    void png(const QString &relativePath, const QImage &image, const QString &role);
    void jpeg(const QString &relativePath, const QImage &image, const QString &role, int quality = 85);

    // A Markdown table of every file written: path, size in bytes, pixels, role.
    QString fileList() const;
    qint64 totalBytes() const;
    bool ok() const { return failures == 0; }

private:
    struct Record {
        QString path;
        qint64 bytes;
        QSize size;
        QString role;
    };
    void save(const QString &relativePath, const QImage &image, const QString &role, const char *format,
              int quality);

    QString root;
    std::vector<Record> records;
    int failures = 0;
};

} // namespace art
