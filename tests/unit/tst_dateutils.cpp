#include "components/dateUtils.h"

#include <gtest/gtest.h>

namespace {

struct Caso {
    const char *nombre;
    const char *local;
    const char *servidor;
    bool cambiado;
};

// The date rule of the update: the server's copy is newer only when its stamp is later, to the
// minute, or when exactly one of the two stamps cannot be read.
const Caso casos[] = {
    {"server later by a minute", "2014/5/12 6:03 PM", "2014/5/12 6:04 PM", true},
    {"equal", "2014/5/12 6:03 PM", "2014/5/12 6:03 PM", false},
    {"server earlier", "2014/5/12 6:03 PM", "2014/5/12 6:02 PM", false},
    {"server a day earlier at a later hour", "2014/5/12 6:03 PM", "2014/5/11 11:59 PM", false},
    {"server unreadable", "2014/5/12 6:03 PM", "mañana", true},
    {"local unreadable", "", "2014/5/12 6:03 PM", true},
    {"both unreadable", "ayer", "", false},
    {"12 AM is before 1 AM", "2014/5/12 12:59 AM", "2014/5/12 1:00 AM", true},
    {"12 AM is the start of the day", "2014/5/12 12:00 AM", "2014/5/11 11:59 PM", false},
    {"12 PM is after 11 AM", "2014/5/12 11:59 AM", "2014/5/12 12:00 PM", true},
    {"12 PM is before 1 PM", "2014/5/12 1:00 PM", "2014/5/12 12:30 PM", false},
    {"AM and PM of one hour differ", "2014/5/12 6:03 AM", "2014/5/12 6:03 PM", true},
    {"the base stamp of a new element", "1970/1/1 0:01 PM", "2014/5/12 6:03 PM", true},
};

} // namespace

TEST(DateUtils, RuleTable) {
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(dateUtils::haCambiado(c.local, c.servidor), c.cambiado);
    }
}

TEST(DateUtils, ReadsStampsAsLocalTimeOnATwelveHourClock) {
    const QDateTime tarde = dateUtils::leoFecha("2014/5/12 6:03 PM");
    EXPECT_EQ(tarde.date(), QDate(2014, 5, 12));
    EXPECT_EQ(tarde.time(), QTime(18, 3));
    EXPECT_EQ(tarde.timeSpec(), Qt::LocalTime);
    EXPECT_EQ(dateUtils::leoFecha("2014/5/12 12:05 AM").time(), QTime(0, 5));
    EXPECT_EQ(dateUtils::leoFecha("2014/5/12 12:05 PM").time(), QTime(12, 5));
    EXPECT_EQ(dateUtils::leoFecha("2014/05/02 06:03 pm").time(), QTime(18, 3)) << "leading zeros read too";
    EXPECT_EQ(dateUtils::leoFecha("1970/1/1 0:01 PM"),
              QDateTime(QDate(1970, 1, 1), QTime(12, 1), Qt::LocalTime));
}

TEST(DateUtils, UnreadableStamps) {
    for (const char *sello : {"", "2014/5/12", "2014/5/12 6:03", "2014/13/1 6:03 PM", "2014/2/30 6:03 PM",
                              "2014/5/12 13:03 PM", "2014/5/12 6:60 PM", "12/5/2014 6:03 PM"}) {
        SCOPED_TRACE(sello);
        EXPECT_FALSE(dateUtils::leoFecha(sello).isValid());
    }
}

TEST(DateUtils, StampFormRoundTrips) {
    for (const char *sello : {"2014/5/12 6:03 PM", "2014/12/1 12:00 AM", "2014/1/31 12:59 PM"}) {
        SCOPED_TRACE(sello);
        EXPECT_EQ(dateUtils::sello(dateUtils::leoFecha(sello)), sello);
    }
    EXPECT_EQ(dateUtils::sello({}), "");
}

TEST(DateUtils, MayorDateTakesTheLatestWhateverTheOrder) {
    const QDateTime a = dateUtils::leoFecha("2014/5/12 6:03 PM");
    const QDateTime b = dateUtils::leoFecha("2014/5/12 6:04 PM");
    EXPECT_EQ(dateUtils::mayorDate({a, b}), b);
    EXPECT_EQ(dateUtils::mayorDate({b, a}), b);
    EXPECT_EQ(dateUtils::comparo(b, a), 1);
    EXPECT_EQ(dateUtils::comparo(a, b), 0);
    EXPECT_EQ(dateUtils::comparo(a, a), -1);
    EXPECT_EQ(dateUtils::comparo(a, {}), -1);
}
