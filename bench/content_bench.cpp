// Costs of the content pipeline against the shell tools doing the same work, run in turns with
// them (the counters app_ms, peer_ms and ratio; stderr carries the app's log). Run from the build
// directory:
//   bench/content_bench 2>/dev/null
// Goals: BM_FirstStartCopy ratio <= 1.5 against cp -r and a sync of the file system (a 200-file
// tree into empty storage, on the disk when done as the app's copy is); BM_UpdatePictures ratio
// <= 1.5 against curl and djpeg | cjpeg (25 JPEG of 2048 x 1536 and 25 PNG of 300 x 300 from a
// loopback server, downloaded and saved; the update's fixed 1000 ms pause before saving is
// skipped on the virtual clock).
#include "Main.h"
#include "components/CargarImagenCola.h"
#include "includes/funciones.h"
#include "platform/anim/Ticker.h"
#include "platform/scene/AssetLibrary.h"
#include "platform/store/Paths.h"
#include "platform/xml/Xml.h"
#include "support/BenchApp.h"
#include "support/FrameTimes.h"
#include "support/Peer.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kilo = 1024;
constexpr int copyQuestions = 45;
constexpr int copySites = 4;
constexpr int copySponsors = 3;
constexpr int updatePictures = 25;
constexpr QSize photoSize{2048, 1536};
constexpr QSize iconSize{300, 300};
const QString stamp = QStringLiteral("2014/5/12 6:03 PM");
const QString newStamp = QStringLiteral("2014/5/12 6:04 PM");
const QString master = QStringLiteral("xml/configuracion_es.xml");

struct Trees {
    QTemporaryDir root;
    QString copyInstall;   // the 200-file tree of the first-start copy
    QString updateInstall; // the install directory of the update: its master document only
    QString served;        // what the server holds: the new master document and the 50 pictures
    QByteArray servedMaster;
    QString serverUrl;
    QProcess server;
};
Trees *trees = nullptr;

void put(const QString &path, const QByteArray &bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

QByteArray randomBytes(int size, quint32 seed) {
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator(seed).fillRange(reinterpret_cast<quint32 *>(bytes.data()), size / int(sizeof(quint32)));
    return bytes;
}

// Gradients with grain: compresses like a photograph.
QByteArray photo(QSize size, const char *format, quint32 seed) {
    QImage image(size, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const int grain = int(random.bounded(24));
            line[x] = qRgb((x * 255 / size.width() + grain) & 255, (y * 255 / size.height() + grain) & 255,
                           ((x + y + int(seed) * 40) / 8 + grain) & 255);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 85);
    return bytes;
}

QString element(const QString &name, const QString &path, const QString &fecha = stamp) {
    return QString("<%1 fecha=\"%2\" peso=\"0\">%3</%1>").arg(name, fecha, path);
}

QByteArray document(const QString &body, const QString &fecha = stamp) {
    return QString("<configuracion><idiomas><urlIdioma fecha=\"%1\" ext=\"es\">%2</urlIdioma></idiomas>%3"
                   "</configuracion>")
        .arg(fecha, master, body)
        .toUtf8();
}

// 45 questions of icon, plate, small plate and sound; 4 sites of logo, list picture and two
// photos; the credits picture and 3 sponsors: 200 files of the sizes the content has.
void buildCopyTree() {
    const QString dir = trees->copyInstall;
    QString body = "<mitos><preguntas>";
    for (int i = 0; i < copyQuestions; ++i) {
        const QString n = QString::number(i);
        const QString icon = "imagenes/mitos/iconos/icono" + n + ".jpg";
        const QString plate = "imagenes/mitos/laminas/lamina" + n + ".jpg";
        const QString small = "imagenes/mitos/laminas/peques/lamina" + n + ".jpg";
        const QString sound = "sonidos/mitos/sonido" + n + ".mp3";
        put(dir + "/" + icon, randomBytes(40 * kilo, i));
        put(dir + "/" + plate, randomBytes(400 * kilo, i + 100));
        put(dir + "/" + small, randomBytes(80 * kilo, i + 200));
        put(dir + "/" + sound, randomBytes(300 * kilo, i + 300));
        body += "<pregunta>" + element("icono", icon) + element("lamina", plate) +
                element("laminaPeq", small) + element("sonido", sound) + "</pregunta>";
    }
    body += "</preguntas></mitos><dinofinder>";
    for (int i = 0; i < copySites; ++i) {
        const QString n = QString::number(i);
        const QString paths[] = {
            "imagenes/dinofinder/logos/logo" + n + ".png", "imagenes/dinofinder/lista/sitio" + n + ".jpg",
            "imagenes/dinofinder/fotos/foto" + n + "a.jpg", "imagenes/dinofinder/fotos/foto" + n + "b.jpg"};
        const int sizes[] = {20 * kilo, 60 * kilo, 300 * kilo, 300 * kilo};
        for (int k = 0; k < 4; ++k)
            put(dir + "/" + paths[k], randomBytes(sizes[k], 400 + i * 4 + k));
        body += "<sitio>" + element("logotipo", paths[0]) + element("imglista", paths[1]) +
                "<contenido><imagenes><imagen>" + element("img1", paths[2]) + element("img2", paths[3]) +
                "</imagen></imagenes></contenido></sitio>";
    }
    body += "</dinofinder><creditos>" + element("imagen", "imagenes/creditos/creditos.png") + "</creditos>";
    put(dir + "/imagenes/creditos/creditos.png", randomBytes(100 * kilo, 500));
    body += "<ajustes><patrocinadores>";
    for (int i = 0; i < copySponsors; ++i) {
        const QString path = "imagenes/ajustes/patro" + QString::number(i) + ".png";
        put(dir + "/" + path, randomBytes(30 * kilo, 600 + i));
        body += "<patrocinador>" + element("imagen", path) + "</patrocinador>";
    }
    body += "</patrocinadores></ajustes>";
    put(dir + "/" + master, document(body));
}

// The update: every question's icon (PNG) and plate (JPEG) has a later stamp on the server.
void buildUpdateTrees() {
    QString before = "<mitos><preguntas>", after = before;
    for (int i = 0; i < updatePictures; ++i) {
        const QString n = QString::number(i);
        const QString icon = "imagenes/mitos/iconos/icono" + n + ".png";
        const QString plate = "imagenes/mitos/laminas/lamina" + n + ".jpg";
        put(trees->served + "/" + icon, photo(iconSize, "png", i));
        put(trees->served + "/" + plate, photo(photoSize, "jpg", i + 50));
        before += "<pregunta>" + element("icono", icon) + element("lamina", plate) + "</pregunta>";
        after += "<pregunta>" + element("icono", icon, newStamp) + element("lamina", plate, newStamp) +
                 "</pregunta>";
    }
    before += "</preguntas></mitos>";
    after += "</preguntas></mitos>";
    put(trees->updateInstall + "/" + master, document(before));
    trees->servedMaster = document(after, newStamp);
    put(trees->served + "/" + master, trees->servedMaster);
}

void startServer() {
    trees->server.setProgram("python3");
    trees->server.setArguments(
        {"-u", "-m", "http.server", "0", "--bind", "127.0.0.1", "--directory", trees->served});
    trees->server.start();
    static const QRegularExpression portLine(R"(port (\d+))");
    QByteArray out;
    while (!portLine.match(out).hasMatch() && trees->server.waitForReadyRead(10000))
        out += trees->server.readAll();
    const QRegularExpressionMatch m = portLine.match(out);
    if (!m.hasMatch()) qFatal("the loopback server did not start: %s", out.constData());
    trees->serverUrl = "http://127.0.0.1:" + m.captured(1) + "/";
}

// The registry loads fonts and the asset library from the shipped assets.
void resetApp() {
    Paths::setInstallDir({});
    Main::reset();
}

int shell(const QString &command) {
    return std::system(qPrintable(command));
}

// The median of `runs` runs of `run`, each after an untimed `prepare`; negative when one failed.
double medianOf(int runs, const std::function<void()> &prepare, const std::function<bool()> &run) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        prepare();
        bool ok = true;
        times.push_back(frameTimes::timed([&] { ok = run(); }));
        if (!ok) return -1;
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Empty storage for each run, app or peer.
struct Storage {
    std::unique_ptr<QTemporaryDir> dir;
    void renew() { dir = std::make_unique<QTemporaryDir>(trees->root.path() + "/storage-XXXXXX"); }
    QString path() const { return dir->path(); }
};

// The app's median over the repetition's iterations: each in new storage with the app reset and
// `prepare` run, untimed; then `run`, timed; then `check`, untimed.
double appMedian(benchmark::State &state, Storage &storage, const std::function<void()> &prepare,
                 const std::function<void()> &run, const std::function<void()> &check) {
    std::vector<double> times;
    for (auto _ : state) {
        state.PauseTiming();
        storage.renew();
        resetApp();
        prepare();
        state.ResumeTiming();
        times.push_back(frameTimes::timed(run));
        state.PauseTiming();
        check();
        state.ResumeTiming();
    }
    frameTimes::report(state, times);
    return state.counters["median_ms"].value;
}

void readMaster(const QString &install) {
    QFile file(install + "/" + master);
    file.open(QIODevice::ReadOnly);
    Main::XmlExterno = Xml::parse(file.readAll());
}

void BM_FirstStartCopy(benchmark::State &state) {
    Storage storage;
    const auto app = [&] {
        return appMedian(
            state, storage,
            [&] {
                Paths::setInstallDir(trees->copyInstall);
                Paths::setStorageDir(storage.path());
                readMaster(trees->copyInstall);
            },
            [] { Main::_funciones->copioDatos(); },
            [&] {
                if (!QFileInfo::exists(storage.path() + "/sonidos/mitos/sonido44.mp3"))
                    state.SkipWithError("copy incomplete");
            });
    };
    const auto peer = [&] {
        return medianOf(
            int(state.max_iterations), [&] { storage.renew(); },
            [&] {
                return shell(QString("cp -r '%1/imagenes' '%1/sonidos' '%1/xml' '%2/' && sync -f '%2'")
                                 .arg(trees->copyInstall, storage.path())) == 0;
            });
    };
    peer::compare(state, app, peer);
}

void BM_UpdatePictures(benchmark::State &state) {
    Storage storage;
    QEventLoop loop;
    const auto app = [&] {
        return appMedian(
            state, storage,
            [&] {
                Ticker::instance().setVirtual(true);
                Ticker::instance().reset();
                Paths::setInstallDir(trees->updateInstall);
                Paths::setStorageDir(storage.path());
                QFile::copy(trees->updateInstall + "/" + master, storage.path() + "/" + master);
                readMaster(trees->updateInstall);
                Main::appURL = trees->serverUrl;
                Main::storage = true;
                Main::storageUrl = storage.path();
                Main::_cargando = AssetLibrary::clip("cargando");
                // The pause before saving is a fixed 1000 ms on the clock: it moves at once here.
                Main::logObserver = [&loop](const QString &line) {
                    if (line == "todo cargado")
                        QMetaObject::invokeMethod(
                            &loop, [] { Ticker::instance().advance(1100); }, Qt::QueuedConnection);
                    else if (line == "POST SAVE ")
                        loop.quit();
                };
            },
            [&] {
                Main::_funciones->salvarLocalXML(Main::url, Xml::parse(trees->servedMaster), Main::carpeta);
                loop.exec();
            },
            [&] {
                Main::logObserver = nullptr;
                if (!Main::colaArchivos->noGuardados().isEmpty()) state.SkipWithError("files left unsaved");
                Main::shutdown();
            });
    };
    QStringList fetch;
    QString reencode;
    for (int i = 0; i < updatePictures; ++i) {
        for (const QString &path : {QString("imagenes/mitos/iconos/icono%1.png").arg(i),
                                    QString("imagenes/mitos/laminas/lamina%1.jpg").arg(i)})
            fetch << QString("-o '%DIR%/%1' '%2%1'").arg(path, trees->serverUrl);
        reencode += QString("djpeg '%DIR%/imagenes/mitos/laminas/lamina%1.jpg' | cjpeg -quality 90 > "
                            "'%DIR%/imagenes/mitos/laminas/lamina%1.q90.jpg' && ")
                        .arg(i);
    }
    const auto peer = [&] {
        return medianOf(
            int(state.max_iterations), [&] { storage.renew(); },
            [&] {
                return shell(QString("curl -sf --create-dirs " + fetch.join(' ') + " && " + reencode + "true")
                                 .replace("%DIR%", storage.path())) == 0;
            });
    };
    peer::compare(state, app, peer);
}

DINO_BENCHMARK(BM_FirstStartCopy, benchmark::kMillisecond, 15);
DINO_BENCHMARK(BM_UpdatePictures, benchmark::kMillisecond, 1);

} // namespace

int main(int argc, char **argv) {
    BenchApp bench(argc, argv);
    if (!bench.ok()) return 1;
    // The trees and their server live inside the application object's lifetime.
    Trees made;
    trees = &made;
    made.copyInstall = made.root.path() + "/copy";
    made.updateInstall = made.root.path() + "/update";
    made.served = made.root.path() + "/served";
    buildCopyTree();
    buildUpdateTrees();
    startServer();
    return bench.run();
}
