// The loopback content server of the end-to-end checks: on the given port it serves every file below
// the given folder and one page, "noticia.html", whose body is a single colour the check can find on
// the screen. Prints "listening" once it listens and runs until it is ended.
// Usage: e2e_page_server <port> <folder>
#include "support/TestHttpServer.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) return 2;
    TestHttpServer server(quint16(QByteArray(argv[1]).toUInt()));
    if (!server.isListening()) {
        std::fprintf(stderr, "port %s is taken\n", argv[1]);
        return 1;
    }
    server.serveDirectory(QString::fromLocal8Bit(argv[2]));
    TestHttpServer::Route page;
    page.body = "<!doctype html><html><head><title>Descubrimiento</title></head>"
                "<body style=\"margin:0;background:#2a7f3f\"><h1 style=\"color:#fff\">Descubrimiento</h1>"
                "</body></html>";
    page.contentType = "text/html; charset=utf-8";
    server.setRoute("noticia.html", page);
    std::printf("listening\n");
    std::fflush(stdout);
    return app.exec();
}
