#include "platform/store/FileStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

QByteArray contentOf(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Lowers the largest file this process may write, as a full disk would, for one scope.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = saved_;
        lowered.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST(FileStore, WriteCreatesFoldersAndReplaces) {
    QTemporaryDir dir;
    const QString path = dir.filePath("imagenes/mitos/laminas/uno.jpg");
    EXPECT_EQ(FileStore::write(path, "first"), QString());
    EXPECT_EQ(FileStore::write(path, "second"), QString());
    const FileRead read = FileStore::read(path);
    EXPECT_TRUE(read.ok()) << read.error.toStdString();
    EXPECT_EQ(read.data, "second");
}

TEST(FileStore, FailedWriteKeepsThePreviousFileWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath("xml/configuracion_es.xml");
    ASSERT_EQ(FileStore::write(path, "<previous/>"), QString());
    QString error;
    {
        FileSizeLimit limit(4096);
        error = FileStore::write(path, QByteArray(64 * 1024, 'n'));
    }
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(contentOf(path), "<previous/>");
    // Nothing is left behind beside it.
    EXPECT_EQ(QDir(dir.filePath("xml")).entryList(QDir::Files | QDir::Hidden),
              QStringList{"configuracion_es.xml"});
}

TEST(FileStore, WriteWhereAFolderCannotBeMadeFails) {
    QTemporaryDir dir;
    ASSERT_EQ(FileStore::write(dir.filePath("xml/a.xml"), "a"), QString());
    const QString error = FileStore::write(dir.filePath("xml/a.xml/b.xml"), "b");
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(contentOf(dir.filePath("xml/a.xml")), "a");
}

TEST(FileStore, ReadOfAMissingFileSaysWhich) {
    QTemporaryDir dir;
    const FileRead read = FileStore::read(dir.filePath("sonidos/nada.mp3"));
    EXPECT_FALSE(read.ok());
    EXPECT_TRUE(read.error.contains("sonidos/nada.mp3")) << read.error.toStdString();
    EXPECT_TRUE(read.data.isEmpty());
}

} // namespace
