// artgen: draws every picture the app ships, and contact sheets to review them.
//   artgen pictures <assets dir> <manifest dir> <file list>
//   artgen contact <assets dir> <output dir>
//   artgen icons <output dir>
#include "AppIcons.h"
#include "ContactSheet.h"
#include "ContentPictures.h"
#include "Fonts.h"
#include "Kinds.h"
#include "Output.h"

#include <QFile>
#include <QGuiApplication>
#include <cstdio>

namespace {

int pictures(const QString &assets, const QString &manifests, const QString &listFile) {
    art::Output out(assets);
    using namespace art::kinds;
    for (auto kind : {menuButtons, navigationButtons, controls, hands, emblems, numerals, mapPictures,
                      sectionIcons, joinUs, stripIcons, backgrounds})
        kind(out);
    const int missing = art::contentPictures(out, manifests);
    QFile list(listFile);
    if (!list.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "artgen: cannot write %s\n", qPrintable(listFile));
        return 1;
    }
    list.write(out.fileList().toUtf8());
    std::printf("artgen: %lld bytes of pictures written\n", static_cast<long long>(out.totalBytes()));
    if (missing > 0) std::printf("artgen: %d manifest(s) not found yet\n", missing);
    return out.ok() ? 0 : 1;
}

} // namespace

int main(int argc, char **argv) {
    QGuiApplication app(argc, argv);
    if (!art::loadFonts()) return 1;
    const QStringList args = app.arguments();
    if (args.size() == 5 && args[1] == QLatin1String("pictures")) return pictures(args[2], args[3], args[4]);
    if (args.size() == 4 && args[1] == QLatin1String("contact"))
        return art::contactSheets(args[2], args[3]) ? 0 : 1;
    if (args.size() == 3 && args[1] == QLatin1String("icons")) return art::appIcons(args[2]) ? 0 : 1;
    std::fprintf(stderr,
                 "usage: artgen pictures <assets> <manifests> <list> | artgen contact <assets> <out> | "
                 "artgen icons <out>\n");
    return 2;
}
