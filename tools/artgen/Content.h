#pragma once

#include "Stage.h"

#include <QImage>
#include <QString>
#include <functional>
#include <map>

// The recipes of the content pictures, by file name without its extension.
namespace art::content {

using Recipe = std::function<void(stage::Stage &)>;
using Book = std::map<QString, Recipe>;

void addPlates(Book &book);      // imagenes/mitos/laminas (the small copies are drawn from the same recipe)
void addPlateIcons(Book &book);  // imagenes/mitos/iconos
void addSiteCards(Book &book);   // imagenes/dinofinder/lista
void addSiteDetails(Book &book); // imagenes/dinofinder/detalle
void addNews(Book &book);        // the news pictures in imgs/
void addFilterIcons(Book &book); // imgs/filtros

// A picture for a row without a recipe, from the words of its subject.
Recipe fromSubject(const QString &subject);

// Pictures made of lettering, from the quoted texts of the manifest's subject.
QImage namePlate(const QString &name, QSize size);
QImage creditsPicture(QSize size);

// Draws a recipe at a size; small pictures are drawn larger and scaled down for smoother edges.
QImage render(const Recipe &recipe, QSize size, const QString &seed, bool transparent = false);

} // namespace art::content
