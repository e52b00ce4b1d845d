#pragma once

#include "support/TestHttpServer.h"

#include <QByteArray>
#include <QString>

// A publisher's large catalogue, made from the shipped master document: its sites and news replaced
// by many made from its first ones, for load tests and benchmarks (never shipped).
namespace catalogoGrande {

constexpr int sitios = 1000;
constexpr int noticias = 2000;

// The master document with `numSitios` sites, each with a list picture, a logo and one detail
// photo of its own path stamped `sello`, and `numNoticias` news; its own stamp set to `sello`.
// Sites spread over the globe, alternate types and filter codes; every text is Spanish.
QByteArray documento(const QByteArray &maestro, const QString &sello, int numSitios = sitios,
                     int numNoticias = noticias);
// Answers the pictures of the made sites (each folder one picture of the size the document
// declares: list 240 x 180 and detail 2048 x 1536 JPEG, logo 400 x 120 PNG); other paths stay 404.
TestHttpServer::Handler fotos();

} // namespace catalogoGrande
