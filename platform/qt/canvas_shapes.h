#pragma once
// Lines, outlines and text with the pixel rules the windows' drawings are measured by: a line
// leaves out its end point (so a closed outline draws every corner once), a rectangle leaves out its right and bottom edge,
// and text fills its own background with the brush colour.
#include <QColor>
#include <QPainter>
#include <QPoint>
#include <QString>
#include <initializer_list>

// A line from `from` up to, not including, `to`. A width above 1 draws a wide pen with round
// ends between the two points.
void CanvasLine(QPainter& painter, QPoint from, QPoint to, const QColor& color, int width = 1);

// Lines through the points in turn, 1 pixel wide.
void CanvasPolyline(QPainter& painter, std::initializer_list<QPoint> points, const QColor& color);

// A rectangle from (x1, y1) to (x2, y2), right and bottom edges excluded: a 1-pixel outline in
// `pen`, filled with `brush` inside.
void CanvasRectangle(QPainter& painter, int x1, int y1, int x2, int y2, const QColor& pen, const QColor& brush);

// Text whose top-left corner is (x, y), on a background of its own extent in `background`.
// Returns the width the text took.
int CanvasTextOut(QPainter& painter, int x, int y, const QString& text, const QColor& color,
                  const QColor& background);
