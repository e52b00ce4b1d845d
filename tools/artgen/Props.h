#pragma once

#include "Stage.h"

// Things placed in the content scenes, in fractions of the picture like the actors.
namespace art::stage::props {

void nest(Stage &s, double x, double ground, double width, int eggs, int hatchlings);
void eggs(Stage &s, double x, double ground, double width, int count, bool fossil);
// A trail of prints from one point to another; round prints for long-necks, three toes otherwise.
void trail(Stage &s, QPointF from, QPointF to, int count, double size, bool round, const QColor &colour);
void rockSurface(Stage &s, const QRectF &box, const QColor &colour);
void boneInRock(Stage &s, double x, double y, double size, double angle);
void digSite(Stage &s, double x, double ground, double width);
void tent(Stage &s, double x, double ground, double height, const QColor &colour);
void glassCase(Stage &s, const QRectF &box);
void sign(Stage &s, double x, double ground, double height);
void branch(Stage &s, QPointF from, QPointF to, double thickness);
void campfire(Stage &s, double x, double ground, double size);
void vintageCar(Stage &s, double x, double ground, double length);
void ruler(Stage &s, QPointF from, QPointF to, double width);
// A fossil lying in a slab of stone: the animal's skeleton pressed flat.
void fossilSlab(Stage &s, const QRectF &box, const Figure &figure, const QColor &stone);
void lens(Stage &s, QPointF centre, double radius);
void rockBand(Stage &s, double x, double width);
void milestones(Stage &s, const std::vector<QPointF> &path, double size);
void flower(Stage &s, double x, double ground, double height);

} // namespace art::stage::props
