#include "platform/store/FileStore.h"
#include "platform/store/LocalFiles.h"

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

// Sizes below and above Qt's write buffer: a short write shows either in the write or in the flush.
constexpr qsizetype shortWriteSizes[] = {5000, 20000, 64 * 1024, 3 << 20};

TEST(FileStore, AShortWriteKeepsThePreviousFileWholeAndSaysWhy) {
    for (const qsizetype size : shortWriteSizes) {
        SCOPED_TRACE(size);
        QTemporaryDir dir;
        const QString path = dir.filePath("xml/configuracion_es.xml");
        ASSERT_EQ(FileStore::write(path, "<previous/>"), QString());
        QString error;
        {
            FileSizeLimit limit(4096);
            error = FileStore::write(path, QByteArray(size, 'n'));
        }
        EXPECT_TRUE(error.contains("File too large")) << error.toStdString();
        EXPECT_EQ(contentOf(path), "<previous/>");
        // Nothing is left behind beside it.
        EXPECT_EQ(QDir(dir.filePath("xml")).entryList(QDir::Files | QDir::Hidden),
                  QStringList{"configuracion_es.xml"});
    }
}

TEST(LocalFiles, AShortCopyLeavesNoFileUnderItsNameAndSaysWhy) {
    for (const qsizetype size : shortWriteSizes) {
        for (const bool earlier : {false, true}) {
            SCOPED_TRACE(testing::Message() << size << (earlier ? " over an earlier copy" : ""));
            QTemporaryDir dir;
            const QString from = dir.filePath("origen.mp3");
            const QString to = dir.filePath("sonidos/copia.mp3");
            ASSERT_EQ(FileStore::write(from, QByteArray(size, 's')), QString());
            if (earlier) {
                ASSERT_EQ(FileStore::write(to, "earlier"), QString());
            }
            QString error;
            {
                FileSizeLimit limit(4096);
                error = LocalFiles::copy(from, to);
            }
            EXPECT_TRUE(error.contains("File too large")) << error.toStdString();
            EXPECT_EQ(contentOf(to), earlier ? QByteArray("earlier") : QByteArray());
            EXPECT_EQ(QDir(dir.filePath("sonidos")).entryList(QDir::Files | QDir::Hidden),
                      earlier ? QStringList{"copia.mp3"} : QStringList{});
        }
    }
}

TEST(LocalFiles, ACopyReplacesAnEarlierFile) {
    QTemporaryDir dir;
    ASSERT_EQ(FileStore::write(dir.filePath("a.mp3"), "new"), QString());
    ASSERT_EQ(FileStore::write(dir.filePath("sonidos/b.mp3"), "old and longer"), QString());
    EXPECT_EQ(LocalFiles::copy(dir.filePath("a.mp3"), dir.filePath("sonidos/b.mp3")), QString());
    EXPECT_EQ(contentOf(dir.filePath("sonidos/b.mp3")), "new");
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
