#pragma once
// A paint handler catches its own failures: an error box inside a paint event would come back
// with every repaint. The failure is reported once on the terminal.
#include <QObject>
#include <exception>

void ReportPaintFailure(const QObject* where, const char* what);

template <class F>
void PaintGuarded(const QObject* where, F&& paint)
{
    try {
        paint();
    } catch (const std::exception& e) {
        ReportPaintFailure(where, e.what());
    } catch (...) {
        ReportPaintFailure(where, "?");
    }
}
