#include "platform/qt/paint_guard.h"

#include <QSet>

void ReportPaintFailure(const QObject* where, const char* what)
{
    // A box here would come back with every repaint; once on the terminal is enough.
    static QSet<const QObject*> reported;
    if (reported.contains(where)) return;
    reported.insert(where);
    qWarning("Kreslení %s selhalo: %s", qPrintable(where->objectName()), what);
}
