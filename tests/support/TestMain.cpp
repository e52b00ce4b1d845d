#include "platform/web/WebEngine.h"

#include <QApplication>
#include <gtest/gtest.h>

// One application object per test program; listing the cases needs none (and no display). A program
// run by hand draws offscreen, as under CTest, unless QT_QPA_PLATFORM says otherwise.
int main(int argc, char **argv) {
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    prepareWebEngineProcess();
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
