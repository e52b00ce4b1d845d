#include "platform/web/WebEngine.h"

#include <QApplication>
#include <gtest/gtest.h>

// One application object per test program; listing the cases needs none (and no display).
int main(int argc, char **argv) {
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    prepareWebEngineProcess();
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
