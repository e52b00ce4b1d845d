#include "platform/device/DeviceInfo.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSysInfo>
#include <gtest/gtest.h>

namespace {

TEST(DeviceInfo, ReadsTheScreenInDevicePixelsAndTheSystem) {
    const QScreen *screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const DeviceInfo info = DeviceInfo::fromSystem();
    const QSize expected = screen->geometry().size() * screen->devicePixelRatio();
    EXPECT_GT(info.screenWidth, 0);
    EXPECT_EQ(info.screenWidth, expected.width());
    EXPECT_EQ(info.screenHeight, expected.height());
    EXPECT_EQ(info.dpi, screen->physicalDotsPerInch());
    EXPECT_GT(info.pixelAspectRatio, 0);
    EXPECT_EQ(info.system, QSysInfo::prettyProductName());
    EXPECT_FALSE(info.kernel.isEmpty());
    EXPECT_FALSE(info.cpu.isEmpty());
}

TEST(DeviceInfo, RuntimeVersionBeginsWithThePlatformCode) {
    const QString version = DeviceInfo::fromSystem().runtimeVersion;
#if defined(Q_OS_LINUX) && !defined(Q_OS_ANDROID)
    EXPECT_TRUE(version.startsWith("LNX ")) << version.toStdString();
    // Only Android's code may carry "AND": the device class is read from it.
    EXPECT_FALSE(version.contains("AND")) << version.toStdString();
#endif
    EXPECT_TRUE(version.contains(QString::fromLatin1(qVersion())));
}

TEST(DeviceInfo, InjectedRecordStandsInForTheSystem) {
    DeviceInfo tablet;
    tablet.screenWidth = 2048;
    tablet.screenHeight = 1536;
    tablet.system = "iPhone OS 7.1 iPad";
    tablet.runtimeVersion = "IOS 7,1";
    DeviceInfo::inject(tablet);
    EXPECT_EQ(DeviceInfo::read().system, "iPhone OS 7.1 iPad");
    EXPECT_EQ(DeviceInfo::read().screenWidth, 2048);
    DeviceInfo::inject(std::nullopt);
    EXPECT_EQ(DeviceInfo::read().system, QSysInfo::prettyProductName());
}

} // namespace
