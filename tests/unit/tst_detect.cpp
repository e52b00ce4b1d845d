#include "includes/detect.h"

#include <gtest/gtest.h>

TEST(Detect, ClassOfSystemTexts) {
    struct Caso {
        const char *sitema, *version, *clase;
    };
    const Caso casos[] = {
        {"Windows 7", "WIN 11,1,0,0", "windows"},
        {"Mac OS 10.9", "MAC 13,0,0,0", "mac"},
        {"iPhone OS 7.1 iPad2,1", "IOS 13,0,0,0", "ios"},
        {"iPod touch", "IOS 13,0,0,0", "ios"},
        {"Windows 10", "AND 13,0,0,0", "android"},
        {"Linux 3.4.0", "AND 13,0,0,0", "android"},
        {"Debian GNU/Linux 12 (bookworm)", "LNX 6.1.0", ""},
        // Only the exact upper-case code names Android.
        {"Linux", "and 1.0", ""},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(detect::clasificar(c.sitema, c.version), QString(c.clase))
            << c.sitema << " / " << c.version;
}
