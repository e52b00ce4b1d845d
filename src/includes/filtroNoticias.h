#pragma once

#include <QList>
#include <QString>

// The matching rule of the discoveries' filters, apart from any screen. A news item has no theme
// field: its theme comes from its picture, its knowledge value from its level; "none" is NaN and
// never matches.
namespace filtroNoticias {

double valorTema(const QString &icono);
double valorConocimiento(const QString &nivel);
// The numbers of a comma-joined selection ("1,02,3" gives 1, 2, 3); parts that are no number are
// left out.
QList<double> valores(const QString &seleccion);
// An item passes when its theme is one of the selected themes and its knowledge value one of the
// selected knowledge values.
bool pasa(double tema, double conocimiento, const QList<double> &temas, const QList<double> &conocimientos);

} // namespace filtroNoticias
