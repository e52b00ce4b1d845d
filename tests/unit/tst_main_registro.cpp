// The registry's bookkeeping, read from Main's own sources: every field gets its start value back
// in reset() (tests run many apps in one process), and every container field is in the list that
// creates and drops the containers.
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

QString fuente(const char *archivo) {
    QFile file(QStringLiteral(DINO_ASSETS_DIR "/../src/") + QLatin1String(archivo));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The body of `Main::<nombre>(...)` in Main.cpp, up to its closing brace at the start of a line.
QString cuerpo(const QString &cpp, const QString &nombre) {
    const qsizetype inicio = cpp.indexOf(QRegularExpression("\\n[^\\n]*Main::" + nombre + "\\("));
    if (inicio < 0) return {};
    const qsizetype fin = cpp.indexOf(QStringLiteral("\n}\n"), inicio);
    return cpp.mid(inicio, fin - inicio);
}

// The names of Main's static data fields whose declared type matches `tipo`.
QSet<QString> campos(const QString &header, const QString &tipo) {
    QSet<QString> nombres;
    const QRegularExpression declaracion("\\n\\s*static (?!constexpr)(" + tipo + ")\\s+([\\w\\s,]+);");
    for (auto m = declaracion.globalMatch(header); m.hasNext();)
        for (const QString &nombre : m.next().captured(2).split(u',', Qt::SkipEmptyParts))
            nombres.insert(nombre.trimmed());
    return nombres;
}

QSet<QString> nombresEn(const QString &texto, const QString &patron) {
    QSet<QString> nombres;
    for (auto m = QRegularExpression(patron).globalMatch(texto); m.hasNext();)
        nombres.insert(m.next().captured(1));
    return nombres;
}

TEST(MainRegistro, EveryContainerFieldIsInTheList) {
    const QString header = fuente("Main.h"), cpp = fuente("Main.cpp");
    ASSERT_FALSE(header.isEmpty());
    const QSet<QString> declarados = campos(header, QStringLiteral("Ptr<Sprite>"));
    const QSet<QString> listados = nombresEn(cuerpo(cpp, "contenedores"), QStringLiteral("&(\\w+)"));
    EXPECT_GT(declarados.size(), 20);
    for (const QString &campo : declarados)
        EXPECT_TRUE(listados.contains(campo)) << campo.toStdString() << " is not in Main::contenedores()";
    for (const QString &campo : listados)
        EXPECT_TRUE(declarados.contains(campo)) << campo.toStdString() << " is listed but not a container";
}

TEST(MainRegistro, ResetGivesEveryFieldItsStartValue) {
    const QString header = fuente("Main.h"), cpp = fuente("Main.cpp");
    ASSERT_FALSE(header.isEmpty());
    // Any type: the declaration's last words before the names.
    const QSet<QString> todos = campos(header, QStringLiteral("[\\w:<>,\\s\\*]+?"));
    const QSet<QString> contenedores = campos(header, QStringLiteral("Ptr<Sprite>"));
    // reset() makes the services and the containers anew through creoServicios() and creoContenedores().
    const QString reset =
        cuerpo(cpp, "reset") + cuerpo(cpp, "creoServicios") + cuerpo(cpp, "creoContenedores");
    ASSERT_TRUE(cuerpo(cpp, "reset").contains(QStringLiteral("creoServicios()")));
    EXPECT_GT(todos.size(), 60);
    // A field is put back when reset() assigns, clears or resets it; the containers are made anew
    // by the container list's loop.
    EXPECT_TRUE(cuerpo(cpp, "reset").contains(QStringLiteral("creoContenedores()")));
    for (const QString &campo : todos) {
        if (contenedores.contains(campo)) continue;
        const QRegularExpression puesto("\\b" + campo + "\\b\\s*(=|\\.clear\\(|\\.reset\\(|\\.assign\\()");
        EXPECT_TRUE(puesto.match(reset).hasMatch())
            << campo.toStdString() << " is not put back by Main::reset()";
    }
}

} // namespace
