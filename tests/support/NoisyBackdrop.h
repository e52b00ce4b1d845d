#pragma once

#include <QImage>
#include <QSize>

// An opaque picture of soft colours and noise, always the same, to draw texts over: every blend
// has a target to mix.
QImage noisyBackdrop(QSize size);
