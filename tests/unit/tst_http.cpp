#include "platform/net/Http.h"
#include "platform/net/StoredCopy.h"
#include "platform/store/Paths.h"
#include "support/TestHttpServer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

namespace {

constexpr int ioWaitMs = 10000;
const QString filePath = QStringLiteral("files/data.bin");

TestHttpServer::Route route(const QByteArray &body, int delayMs = 0, int closeAfterBytes = -1,
                            bool sendContentLength = true) {
    TestHttpServer::Route r;
    r.body = body;
    r.delayMs = delayMs;
    r.closeAfterBytes = closeAfterBytes;
    r.sendContentLength = sendContentLength;
    return r;
}

struct HttpCase {
    const char *name;
    std::optional<TestHttpServer::Route> served; // nothing served at the path: 404
    bool serverDown;
    int timeoutMs;
    bool ok;
    int status;
    QByteArray body;   // checked on success
    const char *error; // what the error says, checked on failure
};

class HttpCases : public testing::TestWithParam<HttpCase> {};

TEST_P(HttpCases, CompletesOnALaterTurnWithTheOutcome) {
    const HttpCase &c = GetParam();
    TestHttpServer server;
    ASSERT_TRUE(server.isListening());
    if (c.served) server.setRoute(filePath, *c.served);
    if (c.serverDown) server.stop();

    std::optional<HttpResponse> response;
    Http::get(server.url(filePath), [&](const HttpResponse &r) { response = r; }, {},
              {.deadlineMs = c.timeoutMs});
    EXPECT_FALSE(response) << "reported inside the call that started it";
    ASSERT_TRUE(QTest::qWaitFor([&] { return response.has_value(); }, ioWaitMs));

    EXPECT_EQ(response->ok(), c.ok) << response->error.toStdString();
    EXPECT_EQ(response->error.isEmpty(), c.ok);
    EXPECT_EQ(response->status, c.status);
    if (c.ok) {
        EXPECT_EQ(response->body, c.body);
    } else {
        EXPECT_TRUE(response->error.contains(c.error)) << response->error.toStdString();
        EXPECT_TRUE(response->error.contains(server.url(filePath).toString())) << "names what failed";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, HttpCases,
    testing::Values(HttpCase{"Success", route("hello"), false, 5000, true, 200, "hello", ""},
                    HttpCase{"NoContentLength", route("until close", 0, -1, false), false, 5000, true, 200,
                             "until close", ""},
                    HttpCase{"NotFound", std::nullopt, false, 5000, false, 404, {}, "HTTP status 404"},
                    HttpCase{"Refused", route("x"), true, 5000, false, 0, {}, "connection refused"},
                    HttpCase{
                        "Timeout", route("late", 3000), false, 200, false, 0, {}, "no answer within 200 ms"},
                    HttpCase{"Truncated", route("0123456789", 0, 4), false, 5000, false, 200, {}, ""}),
    [](const testing::TestParamInfo<HttpCase> &caso) { return caso.param.name; });

std::optional<HttpResponse> fetchOnce(const QUrl &url, HttpLimits limits = {}, int waitMs = ioWaitMs) {
    std::optional<HttpResponse> response;
    Http::get(
        url, [&](const HttpResponse &r) { response = r; }, {}, limits);
    if (!QTest::qWaitFor([&] { return response.has_value(); }, waitMs)) return std::nullopt;
    return response;
}

TEST(Http, ATricklingServerCannotStretchTheDeadline) {
    TestHttpServer server;
    // 100 bytes at one per 50 ms: 5 s in all, each byte well within the deadline.
    server.setRoute(filePath, {.body = QByteArray(100, 'x'), .trickleMs = 50});
    const std::optional<HttpResponse> response = fetchOnce(server.url(filePath), {.deadlineMs = 600}, 3000);
    ASSERT_TRUE(response) << "still waiting long after the deadline";
    EXPECT_FALSE(response->ok());
    EXPECT_TRUE(response->error.contains("no answer within 600 ms")) << response->error.toStdString();
}

TEST(Http, TheDeadlineCapShortensEveryRequest) {
    TestHttpServer server;
    server.setRoute(filePath, {.body = QByteArray(100, 'x'), .trickleMs = 50});
    Http::setDeadlineCap(400);
    const std::optional<HttpResponse> response = fetchOnce(server.url(filePath), {.deadlineMs = 60000}, 3000);
    Http::setDeadlineCap(0);
    ASSERT_TRUE(response);
    EXPECT_TRUE(response->error.contains("no answer within 400 ms")) << response->error.toStdString();
}

TEST(Http, RedirectsAreFollowedOnlyWithinTheSameServer) {
    TestHttpServer server;
    TestHttpServer other;
    const auto redirect = [](const QByteArray &to) {
        return TestHttpServer::Route{.status = 302, .headers = "Location: " + to + "\r\n"};
    };
    server.setRoute("a", redirect("/b"));
    server.setRoute("b", redirect(server.url("c").toEncoded()));
    server.setRoute("c", route("same server"));
    std::optional<HttpResponse> response = fetchOnce(server.url("a"));
    ASSERT_TRUE(response);
    EXPECT_TRUE(response->ok()) << response->error.toStdString();
    EXPECT_EQ(response->body, "same server");
    EXPECT_EQ(server.requestCount("b"), 1);
    EXPECT_EQ(server.requestCount("c"), 1) << response->status;

    other.setRoute("x", route("elsewhere"));
    // Another port, another host name for the same address, another scheme.
    const QList<QByteArray> elsewhere = {
        other.url("x").toEncoded(), "http://localhost:" + QByteArray::number(server.url("c").port()) + "/c",
        "https://127.0.0.1:" + QByteArray::number(server.url("c").port()) + "/c"};
    for (const QByteArray &to : elsewhere) {
        SCOPED_TRACE(to.toStdString());
        const int before = server.requestCount("c");
        server.setRoute("d", redirect(to));
        response = fetchOnce(server.url("d"));
        ASSERT_TRUE(response);
        EXPECT_FALSE(response->ok());
        EXPECT_TRUE(response->error.contains("redirect to another server refused: " + QString(to)))
            << response->error.toStdString();
        EXPECT_EQ(server.requestCount("c"), before);
    }
    EXPECT_EQ(other.requestCount("x"), 0);

    for (const char *step : {"r1", "r2", "r3", "r4"})
        server.setRoute(step, redirect(QByteArray("/r") + QByteArray::number(step[1] - '0' + 1)));
    server.setRoute("r5", route("too far"));
    response = fetchOnce(server.url("r1"));
    ASSERT_TRUE(response);
    EXPECT_TRUE(response->error.contains("more than 3 redirects")) << response->error.toStdString();
    EXPECT_EQ(server.requestCount("r5"), 0);
}

TEST(Http, ABodyOverItsLimitIsRefusedWithOrWithoutALength) {
    TestHttpServer server;
    for (const bool length : {true, false}) {
        SCOPED_TRACE(length);
        server.setRoute(filePath, route(QByteArray(200000, 'x'), 0, -1, length));
        std::optional<HttpResponse> response = fetchOnce(server.url(filePath), {.maxBytes = 100000});
        ASSERT_TRUE(response);
        EXPECT_FALSE(response->ok());
        EXPECT_TRUE(response->error.contains("larger than 100000 bytes")) << response->error.toStdString();
        EXPECT_TRUE(response->body.isEmpty());
        response = fetchOnce(server.url(filePath), {.maxBytes = 200000});
        ASSERT_TRUE(response);
        EXPECT_TRUE(response->ok()) << "a body of exactly the limit is taken";
    }
}

TEST(Http, ProgressRisesToTheWholeBody) {
    TestHttpServer server;
    const QByteArray body(3 * 1024 * 1024, 'x');
    server.setRoute(filePath, route(body));
    std::vector<std::pair<qint64, qint64>> reports;
    bool done = false;
    Http::get(
        server.url(filePath), [&](const HttpResponse &) { done = true; },
        [&](qint64 received, qint64 total) { reports.emplace_back(received, total); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, ioWaitMs));
    ASSERT_FALSE(reports.empty());
    for (size_t i = 1; i < reports.size(); ++i)
        EXPECT_GE(reports[i].first, reports[i - 1].first);
    EXPECT_EQ(reports.back(), std::make_pair(qint64(body.size()), qint64(body.size())));
}

TEST(Http, HeadAnswersWithoutBody) {
    TestHttpServer server;
    server.setRoute(filePath, route("a body that is not sent"));
    std::optional<HttpResponse> response;
    Http::head(server.url(filePath), [&](const HttpResponse &r) { response = r; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return response.has_value(); }, ioWaitMs));
    EXPECT_TRUE(response->ok()) << response->error.toStdString();
    EXPECT_EQ(response->status, 200);
    EXPECT_TRUE(response->body.isEmpty());
    EXPECT_EQ(server.requestCount(filePath), 1);
}

TEST(Http, CancelledRequestNeverReports) {
    TestHttpServer server;
    server.setRoute(filePath, route("first"));
    server.setRoute("files/after.bin", route("after"));
    bool cancelledReported = false;
    bool afterDone = false;
    const Http::RequestId id =
        Http::get(server.url(filePath), [&](const HttpResponse &) { cancelledReported = true; });
    Http::cancel(id);
    Http::get(server.url("files/after.bin"), [&](const HttpResponse &) { afterDone = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return afterDone; }, ioWaitMs));
    EXPECT_FALSE(cancelledReported);
}

TEST(Http, EscapedPathReachesTheServerDecoded) {
    TestHttpServer server;
    const QString path = QStringLiteral("imagenes/ñandú con espacio.jpg");
    server.setRoute(path, route("pic"));
    std::optional<HttpResponse> response;
    Http::get(server.url(path), [&](const HttpResponse &r) { response = r; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return response.has_value(); }, ioWaitMs));
    EXPECT_EQ(response->body, "pic");
    EXPECT_EQ(server.requestCount(path), 1);
}

TEST(Http, ServedDirectoryAnswersEveryFileByItsRelativePath) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("imagenes/mitos"));
    QFile file(dir.filePath("imagenes/mitos/uno.jpg"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("jpeg bytes");
    file.close();
    TestHttpServer server;
    server.serveDirectory(dir.path());
    std::optional<HttpResponse> response;
    Http::get(server.url("imagenes/mitos/uno.jpg"), [&](const HttpResponse &r) { response = r; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return response.has_value(); }, ioWaitMs));
    EXPECT_EQ(response->body, "jpeg bytes");
}

} // namespace

TEST(HttpCache, OnlyCachedGetsUseTheDiskCacheAndEveryRequestNamesTheApp) {
    QTemporaryDir cache;
    ASSERT_TRUE(cache.isValid());
    Paths::setCacheDir(cache.path());
    TestHttpServer server;
    TestHttpServer::Route fresh = route("v1");
    fresh.headers = "Cache-Control: max-age=3600\r\n";
    server.setRoute(filePath, fresh);
    const auto fetch = [&](bool cached) {
        std::optional<HttpResponse> response;
        const auto done = [&](const HttpResponse &r) { response = r; };
        cached ? Http::getCached(server.url(filePath), done) : Http::get(server.url(filePath), done);
        EXPECT_TRUE(QTest::qWaitFor([&] { return response.has_value(); }, ioWaitMs));
        return response.value_or(HttpResponse{});
    };
    EXPECT_EQ(fetch(true).body, "v1");
    EXPECT_TRUE(server.lastRequestHeader("User-Agent").startsWith("Dinosaurios/"));
    fresh.body = "v2";
    server.setRoute(filePath, fresh);
    // A document always comes from the server; a cached get from the fresh copy.
    EXPECT_EQ(fetch(false).body, "v2");
    const HttpResponse stored = fetch(true);
    EXPECT_EQ(stored.body, "v1");
    EXPECT_TRUE(stored.fromCache);
    EXPECT_EQ(server.requestCount(filePath), 2);
    Paths::setCacheDir({});
}

TEST(HttpCache, AStoredCopyIsReadOffTheGuiThreadByItsCacheHeaders) {
    QTemporaryDir cache;
    ASSERT_TRUE(cache.isValid());
    Paths::setCacheDir(cache.path());
    TestHttpServer server;
    const struct {
        const char *path, *headers;
        bool fresh;
    } stored[] = {{"tiles/fresh.png", "Cache-Control: max-age=3600\r\n", true},
                  {"tiles/stale.png", "Cache-Control: no-cache\r\n", false}};
    for (const auto &s : stored) {
        TestHttpServer::Route r = route(s.path);
        r.headers = s.headers;
        server.setRoute(s.path, r);
        std::optional<HttpResponse> response;
        Http::getCached(server.url(s.path), [&](const HttpResponse &got) { response = got; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return response.has_value(); }, ioWaitMs));
    }
    const struct {
        const char *what, *path;
        bool anyAge;
        qint64 maxBytes;
        bool found;
    } cases[] = {
        {"fresh", "tiles/fresh.png", false, 0, true},
        {"stale, fresh asked", "tiles/stale.png", false, 0, false},
        {"stale, any age", "tiles/stale.png", true, 0, true},
        {"larger than allowed", "tiles/fresh.png", false, 4, false},
        {"never stored", "tiles/other.png", true, 0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        HttpResponse read;
        // A worker of its own: the read needs nothing of the GUI thread.
        std::thread([&] {
            read = readStoredCopy(Http::diskCacheDir(), server.url(c.path), c.anyAge, c.maxBytes);
        }).join();
        EXPECT_EQ(read.ok(), c.found) << read.error.toStdString();
        if (c.found) {
            EXPECT_EQ(read.body, QByteArray(c.path));
            EXPECT_TRUE(read.fromCache);
        }
    }
    Paths::setCacheDir({});
}
