#include "platform/store/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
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

TEST(Paths, DefaultsAndOverrides) {
    // The test program has no assets folder beside it, so the source tree's is used.
    ASSERT_FALSE(QDir(QCoreApplication::applicationDirPath() + "/assets").exists());
    EXPECT_EQ(Paths::installDir(), QStringLiteral(DINO_ASSETS_DIR));
    EXPECT_EQ(Paths::storageDir(), QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));

    Paths::setInstallDir("/tmp/install/");
    Paths::setStorageDir("/tmp/storage");
    EXPECT_EQ(Paths::installPath("xml/configuracion_es.xml"), "/tmp/install/xml/configuracion_es.xml");
    EXPECT_EQ(Paths::storagePath("bbdd.db"), "/tmp/storage/bbdd.db");

    Paths::setInstallDir({});
    Paths::setStorageDir({});
    EXPECT_EQ(Paths::installDir(), QStringLiteral(DINO_ASSETS_DIR));
    EXPECT_EQ(Paths::storageDir(), QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

} // namespace
