#include "platform/media/QtAudioEngine.h"
#include "platform/store/Paths.h"

#include <QAudioDevice>
#include <QFile>
#include <QMediaDevices>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <algorithm>
#include <gtest/gtest.h>

namespace {
// contador.mp3 lasts well under a second; the cap only bounds a hung output.
constexpr int playbackCapMs = 10000;
constexpr int serverCapMs = 10000;

// A sound server of this test's own, with one null output whose monitor can be recorded. Qt finds
// it through PULSE_SERVER, set before anything asks Qt Multimedia for its devices.
class PrivateSoundServer : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(QStandardPaths::findExecutable("pulseaudio").isEmpty()) << "pulseaudio is not installed";
        socket_ = dir_.filePath("native");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", dir_.path());
        env.insert("XDG_RUNTIME_DIR", dir_.path());
        server_.setProcessEnvironment(env);
        server_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        server_.start("pulseaudio", {"-n", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit",
                                     "--use-pid-file=no", "-L", "module-null-sink", "-L",
                                     "module-native-protocol-unix auth-anonymous=1 socket=" + socket_});
        ASSERT_TRUE(server_.waitForStarted());
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(socket_); }, serverCapMs))
            << "no server socket";
        qputenv("PULSE_SERVER", ("unix:" + socket_).toUtf8());
    }

    void TearDown() override {
        recorder_.kill();
        recorder_.waitForFinished();
        // Qt Multimedia drops its connection when it sees the server gone, and says so when it tries
        // again; with no connection left, nothing from the server can arrive while the process ends.
        static bool reconnectTried = false;
        static QtMessageHandler passOn = nullptr;
        passOn = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext &context, const QString &text) {
                if (text.contains("pa_context_connect() failed")) reconnectTried = true;
                passOn(type, context, text);
            });
        server_.terminate();
        server_.waitForFinished();
        EXPECT_TRUE(QTest::qWaitFor([] { return reconnectTried; }, serverCapMs))
            << "Qt did not see the server go";
        qInstallMessageHandler(passOn);
    }

    void startRecording() {
        recorder_.start("parec", {"--server=unix:" + socket_, "-d", "null.monitor", "--raw", "--format=s16le",
                                  "--rate=44100", "--channels=1"});
        ASSERT_TRUE(recorder_.waitForStarted());
    }

    // Recorded sample count so far, at 44.1 kHz.
    qsizetype recorded() {
        pcm_ += recorder_.readAllStandardOutput();
        return pcm_.size() / 2;
    }

    // The loudest sample recorded from `from` on, 0 .. 32768.
    int peakSince(qsizetype from) {
        recorded();
        int peak = 0;
        for (qsizetype at = from * 2; at + 1 < pcm_.size(); at += 2)
            peak = std::max(peak, std::abs(int(qFromLittleEndian<qint16>(pcm_.constData() + at))));
        return peak;
    }

    QTemporaryDir dir_;
    QString socket_;
    QProcess server_;
    QProcess recorder_;
    QByteArray pcm_;
};

bool mapsGStreamer() {
    QFile maps("/proc/self/maps");
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libgst");
}

} // namespace

TEST_F(PrivateSoundServer, AShippedSoundIsHeardAtItsVolumeAndEnds) {
    QtAudioEngine engine;
    ASSERT_FALSE(QMediaDevices::defaultAudioOutput().isNull()) << "Qt does not see the private server";
    startRecording();
    const QString file = Paths::installPath("sonidos/contador.mp3");
    QStringList failures;
    const auto play = [&](double volume) {
        const qsizetype from = recorded();
        bool ended = false;
        engine.play(
            file, volume, [&] { ended = true; }, [&](const QString &reason) { failures << reason; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return ended; }, playbackCapMs)) << "no end notice";
        // The monitor lags the output by its latency: a third of a second more is recorded.
        const qsizetype until = recorded() + 44100 / 3;
        EXPECT_TRUE(QTest::qWaitFor([&] { return recorded() >= until; }, playbackCapMs))
            << "the recording stalled";
        return peakSince(from);
    };
    const int loud = play(1.0);
    const int quiet = play(0.25);
    EXPECT_TRUE(failures.isEmpty()) << failures.join(" | ").toStdString();
    EXPECT_GT(loud, 3000) << "the sound was not heard";
    EXPECT_GT(quiet, 0) << "a quiet sound was not heard";
    EXPECT_LT(quiet, loud / 2) << "the volume was not applied: " << quiet << " of " << loud;
    EXPECT_FALSE(mapsGStreamer()) << "sounds play without a media framework";
}
