#include "platform/store/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(Paths, SafeRelativePaths) {
    const struct {
        const char *path;
        bool safe;
    } cases[] = {
        {"xml/configuracion_es.xml", true},
        {"imagenes/mitos/laminas/peques/NAME.jpg", true},
        {"sonidos/ñandú pingüino.mp3", true},
        {"imgs/a..b.png", true}, // dots inside a name are no parent reference
        {"", false},
        {"bbdd.db", false}, // no folder
        {"imgs/", false},   // no name
        {"/etc/passwd", false},
        {"../imgs/x.png", false},
        {"imgs/../../x.png", false},
        {"imgs/./x.png", false},
        {"imgs//x.png", false},
        {"imgs\\x.png", false},
        {"http://example.com/x.png", false},
        {"C:/imgs/x.png", false},
        {"c:imgs/x.png", false},
        {"file:imgs/x.png", false},
        // Control characters and what a URL would decode or cut: the path asked for must be the
        // path stored.
        {"imgs/x\n.png", false},
        {"imgs\t/x.png", false},
        {"imgs/x\x7f.png", false},
        {"%2e%2e/x.png", false},
        {"imgs/%41.png", false},
        {"imgs/x.png?v=2", false},
        {"imgs/x.png#top", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isSafeRelativePath(QString::fromUtf8(c.path)), c.safe) << c.path;
}

TEST(Paths, TheLibraryFolderIsThePlatformLibrarysAndHoldsTheWebModule) {
    // A test program lies in tests/ of the build folder, the libraries in the build folder itself.
    const QString dir = Paths::libraryDir();
    ASSERT_FALSE(dir.isEmpty());
    EXPECT_EQ(QFileInfo(dir).canonicalFilePath(),
              QFileInfo(QCoreApplication::applicationDirPath() + "/..").canonicalFilePath());
    EXPECT_TRUE(QFileInfo::exists(dir + "/libdinoplatform.so"));
    EXPECT_TRUE(QFileInfo::exists(dir + "/libdinoweb.so"));
}

TEST(Paths, DefaultsAndOverrides) {
    // A program of the build folder finds the shipped content beside it.
    const QString beside = QCoreApplication::applicationDirPath() + "/assets";
    ASSERT_TRUE(QFileInfo(beside).isDir());
    EXPECT_EQ(Paths::installDir(), beside);
    EXPECT_EQ(QFileInfo(beside).canonicalFilePath(),
              QFileInfo(QStringLiteral(DINO_ASSETS_DIR)).canonicalFilePath());
    EXPECT_EQ(Paths::storageDir(), QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));

    Paths::setInstallDir("/tmp/install/");
    Paths::setStorageDir("/tmp/storage");
    EXPECT_EQ(Paths::installPath("xml/configuracion_es.xml"), "/tmp/install/xml/configuracion_es.xml");
    EXPECT_EQ(Paths::storagePath("bbdd.db"), "/tmp/storage/bbdd.db");

    Paths::setInstallDir({});
    Paths::setStorageDir({});
    EXPECT_EQ(Paths::installDir(), beside);
    EXPECT_EQ(Paths::storageDir(), QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

// Where a program finds the shipped content, by what lies around it: nothing of the machine it
// was built on is used.
TEST(Paths, TheInstallDirectoryIsFoundRelativeToTheProgram) {
    QTemporaryDir root;
    const QString prefix = root.path() + "/prefix", build = root.path() + "/build",
                  bare = root.path() + "/bare";
    for (const QString &dir : {prefix + "/bin", prefix + "/share/dinoapp", build + "/assets", bare})
        ASSERT_TRUE(QDir().mkpath(dir));
    // An install prefix whose bin/ also holds an assets folder: the prefix's share wins.
    ASSERT_TRUE(QDir().mkpath(prefix + "/bin/assets"));
    EXPECT_EQ(Paths::installDirFor(prefix + "/bin"), prefix + "/share/dinoapp");
    EXPECT_EQ(Paths::installDirFor(build), build + "/assets");
    EXPECT_EQ(Paths::installDirFor(bare), QString()) << "no content: the caller reports it";
    // A moved prefix is found in its new place.
    ASSERT_TRUE(QDir().rename(prefix, root.path() + "/moved"));
    EXPECT_EQ(Paths::installDirFor(root.path() + "/moved/bin"), root.path() + "/moved/share/dinoapp");
}

} // namespace
