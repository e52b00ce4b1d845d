#include "ContentPictures.h"

#include "Content.h"
#include "Output.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>
#include <cstdio>

namespace art {

namespace {

struct Row {
    QString path;
    QSize size;
    QString subject;
};

std::vector<Row> readManifest(const QString &file) {
    std::vector<Row> rows;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text)) return rows;
    QTextStream text(&in);
    text.setEncoding(QStringConverter::Utf8);
    bool header = true;
    while (!text.atEnd()) {
        const QString line = text.readLine();
        if (header) {
            header = false;
            continue;
        }
        const QStringList cells = line.split(QLatin1Char('\t'));
        if (cells.size() < 4) continue;
        const QSize size(cells[1].toInt(), cells[2].toInt());
        if (size.isEmpty() || cells[0].contains(QLatin1String(".."))) {
            std::fprintf(stderr, "artgen: skipping bad manifest row in %s: %s\n", qPrintable(file),
                         qPrintable(line.left(80)));
            continue;
        }
        rows.push_back({cells[0], size, cells.mid(3).join(QLatin1Char('\t'))});
    }
    return rows;
}

// The quoted texts of a subject, in order ("" counts: an empty second line).
QStringList quoted(const QString &subject) {
    static const QRegularExpression pattern(QStringLiteral("\"([^\"]*)\""));
    QStringList texts;
    for (const QRegularExpressionMatch &m : pattern.globalMatch(subject))
        texts << m.captured(1);
    return texts;
}

struct Library {
    content::Book plates, icons, cards, details, news, filters;
    Library() {
        content::addPlates(plates);
        content::addPlateIcons(icons);
        content::addSiteCards(cards);
        content::addSiteDetails(details);
        content::addNews(news);
        content::addFilterIcons(filters);
    }
};

const content::Book *bookFor(const Library &lib, const QString &path) {
    if (path.startsWith(QLatin1String("imagenes/mitos/laminas/"))) return &lib.plates;
    if (path.startsWith(QLatin1String("imagenes/mitos/iconos/"))) return &lib.icons;
    if (path.startsWith(QLatin1String("imagenes/dinofinder/lista/"))) return &lib.cards;
    if (path.startsWith(QLatin1String("imagenes/dinofinder/detalle/"))) return &lib.details;
    if (path.startsWith(QLatin1String("imgs/filtros/"))) return &lib.filters;
    if (path.startsWith(QLatin1String("imgs/"))) return &lib.news;
    return nullptr;
}

QImage draw(const Library &lib, const Row &row) {
    const QString name = QFileInfo(row.path).completeBaseName();
    const bool png = row.path.endsWith(QLatin1String(".png"));
    const QStringList texts = quoted(row.subject);
    if (row.path.startsWith(QLatin1String("imagenes/dinofinder/logos/")))
        return content::namePlate(texts.value(0), row.size);
    if (row.path.startsWith(QLatin1String("imagenes/creditos/"))) return content::creditsPicture(row.size);
    const content::Book *book = bookFor(lib, row.path);
    if (!book) return {};
    const auto recipe = book->find(name);
    // Seeded by the name alone, so a small copy of a plate gets the same picture as the plate.
    if (recipe != book->end()) return content::render(recipe->second, row.size, name, png);
    std::printf("artgen: no recipe for %s, drew one from its subject\n", qPrintable(row.path));
    return content::render(content::fromSubject(row.subject), row.size, name, png);
}

} // namespace

int contentPictures(Output &out, const QString &manifestDir) {
    // One manifest per section of the app is expected; any other pictures_*.tsv is drawn as well.
    const QStringList expected = {"pictures_mitos.tsv", "pictures_dinofinder.tsv", "pictures_discovery.tsv",
                                  "pictures_ajustes.tsv"};
    int missing = 0;
    for (const QString &manifest : expected)
        if (!QFileInfo::exists(manifestDir + QLatin1Char('/') + manifest)) {
            std::printf("artgen: manifest %s not found in %s\n", qPrintable(manifest),
                        qPrintable(manifestDir));
            ++missing;
        }
    const Library lib;
    for (const QString &manifest : QDir(manifestDir).entryList({"pictures_*.tsv"}, QDir::Files, QDir::Name)) {
        const QString file = manifestDir + QLatin1Char('/') + manifest;
        for (const Row &row : readManifest(file)) {
            const QImage image = draw(lib, row);
            if (image.isNull()) {
                std::fprintf(stderr, "artgen: no kind of picture for the folder of %s\n",
                             qPrintable(row.path));
                continue;
            }
            const QString role = row.subject.section(QLatin1Char(':'), 0, 0).left(60);
            if (row.path.endsWith(QLatin1String(".png")))
                out.png(row.path, image, role);
            else
                out.jpeg(row.path, image, role);
        }
    }
    return missing;
}

} // namespace art
