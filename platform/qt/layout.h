#pragma once
// Geometry that follows the parent's size, so that the windows' panels keep their places when a
// window is resized.
#include <QWidget>

// Keeps a child as large as its parent (the child fills the parent's client area), below its
// siblings, as a background does.
void AlignClient(QWidget* child);

// Keeps a child's left, top and height and makes it reach its parent's right edge, or stop
// RightMargin pixels short of it.
void StretchToRight(QWidget* child, int RightMargin = 0);
