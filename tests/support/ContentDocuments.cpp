#include "support/ContentDocuments.h"

#include "platform/xml/Xml.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QRegularExpression>

namespace {

QString ownText(const QDomElement &element) {
    QString text;
    for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.isElement()) return {};
        if (child.isText()) text += child.nodeValue(); // CDATA sections are text nodes too
    }
    return text;
}

void flatten(const QDomElement &element, const QString &parentPath, std::vector<ContentElement> &out) {
    const QString path = parentPath.isEmpty() ? element.tagName() : parentPath + "/" + element.tagName();
    out.push_back({path, ownText(element), element.attributes(), element.lineNumber()});
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        flatten(child, path, out);
}

} // namespace

QString ContentDocument::where(const ContentElement &element) const {
    return QString("%1 line %2 <%3>").arg(name).arg(element.line).arg(element.path);
}

std::vector<const ContentElement *> ContentDocument::all(const QString &path) const {
    std::vector<const ContentElement *> found;
    for (const ContentElement &element : elements)
        if (element.path == path) found.push_back(&element);
    return found;
}

std::vector<std::vector<const ContentElement *>> ContentDocument::each(const QString &path) const {
    std::vector<std::vector<const ContentElement *>> groups;
    bool inside = false;
    for (const ContentElement &element : elements) {
        if (element.path == path) {
            groups.push_back({&element});
            inside = true;
        } else if (inside && element.path.startsWith(path + "/")) {
            groups.back().push_back(&element);
        } else {
            inside = false;
        }
    }
    return groups;
}

const std::vector<QString> &contentLanguages() {
    static const std::vector<QString> codes = {"es", "en", "ds", "fr"};
    return codes;
}

ContentDocument parseContentDocument(const QString &name, const QByteArray &data) {
    ContentDocument document;
    document.name = name;
    XmlError error;
    if (!Xml::parse(data, &error)) {
        document.error = error.toString();
        return document;
    }
    QDomDocument dom;
    if (!dom.setContent(data)) {
        document.error = "the app's parser takes it but QDomDocument does not";
        return document;
    }
    flatten(dom.documentElement(), {}, document.elements);
    return document;
}

const std::vector<ContentDocument> &shippedDocuments() {
    static const std::vector<ContentDocument> all = [] {
        std::vector<ContentDocument> read;
        for (const QString &language : contentLanguages()) {
            const QString name = QString("configuracion_%1.xml").arg(language);
            QFile file(assetFile("xml/" + name));
            if (!file.open(QIODevice::ReadOnly)) {
                ContentDocument missing;
                missing.name = name;
                missing.error = "cannot be read: " + file.errorString();
                read.push_back(missing);
                continue;
            }
            read.push_back(parseContentDocument(name, file.readAll()));
        }
        return read;
    }();
    return all;
}

QString assetsDir() {
    // tools/publish runs the document checks on the set it is about to publish.
    const QString chosen = qEnvironmentVariable("DINO_CONTENT_DIR");
    return chosen.isEmpty() ? QStringLiteral(DINO_ASSETS_DIR) : chosen;
}

QString assetFile(const QString &relativePath) {
    return assetsDir() + "/" + relativePath;
}

QString contentSourcesDir() {
    return QDir(assetsDir() + "/../tools/content").absolutePath();
}

bool isAssetPath(const QString &text) {
    static const QRegularExpression pattern(
        R"(^[A-Za-z0-9_-]+(/[A-Za-z0-9_][A-Za-z0-9_.-]*)*/[A-Za-z0-9_][A-Za-z0-9_.-]*\.[A-Za-z][A-Za-z0-9]{1,4}$)");
    return pattern.match(text.trimmed()).hasMatch();
}
