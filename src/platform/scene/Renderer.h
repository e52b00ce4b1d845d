#pragma once

class QPainter;
class Stage;

// Draws a stage's tree in display order onto a painter whose current transform maps stage pixels
// to the device: invisible, fully transparent, off-device and mask subtrees are skipped.
void renderTree(const Stage &stage, QPainter &painter);
