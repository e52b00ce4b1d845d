/*
 * Checks folders that hold numbered bodies on disk under the cache directory. Each instance gets a
 * folder of its own even when the names are equal, put() returns an empty string on success, and
 * destroying the instance removes the folder. Making a new one also sweeps folders left by dead
 * processes, told from live ones by their lock. The fixture points the cache at a temporary
 * directory.
 */
#include "platform/store/Paths.h"
#include "platform/store/StagingFolder.h"

#include <QDir>
#include <QLockFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QString name = QStringLiteral("actualizacion");

class StagingFolderTest : public testing::Test {
protected:
    void SetUp() override { Paths::setCacheDir(cache_.path()); }
    // The cache directory is a process-wide setting, so it is cleared before the temporary one
    // goes.
    void TearDown() override { Paths::setCacheDir({}); }

    QStringList folders() const {
        return QDir(cache_.path()).entryList({name + "-*"}, QDir::Dirs | QDir::NoDotAndDotDot);
    }

    QTemporaryDir cache_;
};

TEST_F(StagingFolderTest, TwoRunsAtOnceKeepTheirOwnBodies) {
    StagingFolder first(name);
    ASSERT_EQ(first.put(0, "first run"), QString());
    StagingFolder second(name);
    ASSERT_EQ(second.put(0, "second run"), QString());
    EXPECT_NE(first.path(), second.path());

    const FileRead mine = first.take(0);
    ASSERT_TRUE(mine.ok()) << mine.error.toStdString();
    EXPECT_EQ(mine.data, "first run");
    EXPECT_FALSE(first.take(0).ok()) << "a body is taken once";
    EXPECT_EQ(second.take(0).data, "second run");
}

TEST_F(StagingFolderTest, ADroppedFolderGoesWithItsBodies) {
    {
        StagingFolder folder(name);
        ASSERT_EQ(folder.put(3, "body"), QString());
        EXPECT_EQ(folders().size(), 1);
    }
    EXPECT_TRUE(folders().isEmpty());
}

// A run killed mid-update leaves its folder and lock; the next run's folder sweeps it, and leaves a
// live run's folder alone.
TEST_F(StagingFolderTest, WhatAKilledRunLeftGoesWhenTheNextFolderIsMade) {
    const QString killed = cache_.filePath(name + "-killed");
    ASSERT_TRUE(QDir().mkpath(killed));
    // The lock has to name a process that no longer exists, so a real child takes it. Ending with
    // _exit() skips the QLockFile destructor, which would remove the lock file.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        QLockFile lock(killed + "/.lock");
        _exit(lock.tryLock(0) ? 0 : 1); // ends without unlocking, as a killed run does
    }
    int status = 0;
    // Also reaps the child; until then its process id would still exist and the lock could look
    // alive.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_EQ(WEXITSTATUS(status), 0);
    ASSERT_TRUE(QFile::exists(killed + "/.lock"));
    ASSERT_TRUE(QFile(killed + "/0").open(QIODevice::WriteOnly));

    StagingFolder live(name);
    EXPECT_FALSE(QDir(killed).exists());
    StagingFolder next(name);
    EXPECT_TRUE(QDir(live.path()).exists());
    EXPECT_EQ(folders().size(), 2);
}

} // namespace
