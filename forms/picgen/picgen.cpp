// Draws the windows' pictures (button states with their words, headings, strips, the title, the
// splash and the icons) from the picture table and writes them as one C++ source with each
// picture as embedded PNG bytes.
//
//   picgen TABLE OUTPUT.cpp      the build step
//   picgen --sheet TABLE OUT.png every picture on one sheet, enlarged, for looking at the artwork
//
// Any fault in the table (an unknown kind, role or pictogram, a word that does not fit its
// picture) stops the build with the table's line number.
#include <QBuffer>
#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QMap>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QStringList>
#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

const QString kFamily = QStringLiteral("DejaVu Sans");

struct Stop {
    double pos;
    QColor colour;
};
using Stops = QVector<Stop>;

struct Entry {
    int line = 0;
    QString name;
    QSize size;
    QString kind;
    QString figure;
    QString word;
    QMap<QString, Stops> colours;
};

struct Fault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const Entry& entry, const QString& what)
{
    throw Fault(QStringLiteral("line %1 (%2): %3").arg(entry.line).arg(entry.name, what).toStdString());
}

// ---------------------------------------------------------------------------------------------
// The table

Stops ParseStops(const QString& text, const Entry& entry)
{
    Stops stops;
    const QStringList parts = text.split(',', Qt::SkipEmptyParts);
    for (int i = 0; i < parts.size(); ++i) {
        const QStringList colourAndPos = parts[i].split('@');
        const QColor colour(colourAndPos[0]);
        if (!colour.isValid() || !colourAndPos[0].startsWith('#'))
            Fail(entry, "bad colour " + colourAndPos[0]);
        double pos = parts.size() > 1 ? double(i) / (parts.size() - 1) : 0.0;
        if (colourAndPos.size() > 1) {
            bool ok = false;
            pos = colourAndPos[1].toDouble(&ok);
            if (!ok || pos < 0 || pos > 1) Fail(entry, "bad stop position " + parts[i]);
        }
        if (!stops.isEmpty() && pos < stops.back().pos) Fail(entry, "stops out of order");
        stops.push_back({pos, colour});
    }
    if (stops.isEmpty()) Fail(entry, "empty colour");
    return stops;
}

QVector<Entry> ReadTable(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw Fault("cannot read " + path.toStdString());
    QVector<Entry> entries;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    int lineNo = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        ++lineNo;
        if (line.trimmed().isEmpty() || line.startsWith('#')) continue;
        const QStringList f = line.split('\t');
        Entry entry;
        entry.line = lineNo;
        entry.name = f.value(0);
        if (f.size() != 6) Fail(entry, "expected 6 tab-separated fields");
        const QStringList wh = f[1].split('x');
        bool okW = false, okH = false;
        if (wh.size() == 2) entry.size = QSize(wh[0].toInt(&okW), wh[1].toInt(&okH));
        if (!okW || !okH || entry.size.isEmpty()) Fail(entry, "bad size " + f[1]);
        entry.kind = f[2];
        entry.figure = f[3] == "-" ? QString() : f[3];
        entry.word = f[4] == "-" ? QString() : f[4];
        for (const QString& role : f[5].split(' ', Qt::SkipEmptyParts)) {
            const int eq = role.indexOf('=');
            if (eq <= 0) Fail(entry, "bad colour role " + role);
            entry.colours[role.left(eq)] = ParseStops(role.mid(eq + 1), entry);
        }
        for (const Entry& other : entries)
            if (other.name == entry.name) Fail(entry, "name given twice");
        entries.push_back(entry);
    }
    return entries;
}

const Stops& Role(const Entry& entry, const char* role)
{
    auto it = entry.colours.constFind(QString::fromLatin1(role));
    if (it == entry.colours.constEnd()) Fail(entry, QStringLiteral("colour role %1 missing").arg(role));
    return *it;
}
QColor Colour(const Entry& entry, const char* role) { return Role(entry, role).front().colour; }
QColor ColourAt(const Entry& entry, const char* role, int index)
{
    const Stops& stops = Role(entry, role);
    return stops[index % stops.size()].colour;
}

// ---------------------------------------------------------------------------------------------
// Drawing helpers

// The colour of row `row` of a gradient `height` rows high. Strips and the pictures that lie on
// them use this same rule, so their rows match exactly and no seam shows.
QColor RowColour(const Stops& stops, int row, int height)
{
    const double t = height > 1 ? double(row) / (height - 1) : 0.0;
    if (t <= stops.front().pos) return stops.front().colour;
    for (int i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].pos) {
            const Stop& a = stops[i - 1];
            const Stop& b = stops[i];
            const double span = b.pos - a.pos;
            const double u = span > 0 ? (t - a.pos) / span : 1.0;
            auto mix = [u](int x, int y) { return int(std::lround(x + (y - x) * u)); };
            return QColor(mix(a.colour.red(), b.colour.red()), mix(a.colour.green(), b.colour.green()),
                          mix(a.colour.blue(), b.colour.blue()));
        }
    }
    return stops.back().colour;
}

void FillRows(QPainter& p, const Stops& stops, const QRect& area)
{
    for (int y = 0; y < area.height(); ++y)
        p.fillRect(QRect(area.left(), area.top() + y, area.width(), 1), RowColour(stops, y, area.height()));
}

void FillRows(QImage& image, const Stops& stops, const QRect& area)
{
    QPainter p(&image);
    FillRows(p, stops, area);
}

QLinearGradient Vertical(const Stops& stops, const QRectF& r)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    for (const Stop& s : stops) g.setColorAt(s.pos, s.colour);
    return g;
}

QColor Mixed(QColor a, QColor b, double u)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * u),
                            float(a.greenF() + (b.greenF() - a.greenF()) * u),
                            float(a.blueF() + (b.blueF() - a.blueF()) * u));
}

// The largest font from `startPx` down to `minPx` whose word fits into `box`: at each size the
// face is condensed (DejaVu Sans Condensed) before a smaller size is tried, so a long word keeps
// the size of its neighbours where it can. The letters are never moved closer: a fraction of a
// pixel less between them lands them on whole pixels unevenly, some gaps wider than others. A
// word that fits in none is a fault of the table.
QFont FitFont(const Entry& entry, const QString& word, int startPx, int minPx, bool bold, QSizeF box)
{
    for (int px = startPx; px >= minPx; --px) {
        for (int stretch : {100, 92, 84}) {
            QFont font(kFamily);
            font.setPixelSize(px);
            font.setBold(bold);
            font.setStretch(stretch);
            font.setHintingPreference(QFont::PreferFullHinting);
            const QFontMetricsF m(font);
            const QRectF tight = m.tightBoundingRect(word);
            const double width = std::max(m.horizontalAdvance(word), tight.width());
            if (width <= box.width() && m.ascent() * 0.8 + m.descent() * 0.5 <= box.height()) return font;
        }
    }
    Fail(entry, QStringLiteral("the word \"%1\" does not fit %2 x %3")
                   .arg(word).arg(box.width()).arg(box.height()));
}

// The word centred (or left-aligned at `left`) in `box`, with an optional highlight one pixel
// below it that makes it read as embossed.
void DrawWord(QPainter& p, const QFont& font, const QString& word, const QRectF& box, QColor colour,
              std::optional<QColor> glow = {}, std::optional<double> left = {})
{
    const QFontMetricsF m(font);
    const double width = m.horizontalAdvance(word);
    const double x = left ? *left : box.left() + (box.width() - width) / 2.0;
    // Centre on the capitals' height, which reads better than the full line height for short words.
    const double capTop = m.ascent() - m.capHeight();
    const double y = std::round(box.top() + (box.height() - m.capHeight()) / 2.0 - capTop + m.ascent());
    p.setFont(font);
    if (glow) {
        p.setPen(*glow);
        p.drawText(QPointF(std::round(x), y + 1), word);
    }
    p.setPen(colour);
    p.drawText(QPointF(std::round(x), y), word);
}

QPen Pen(QColor c, double width, Qt::PenCapStyle cap = Qt::RoundCap)
{
    return QPen(c, width, Qt::SolidLine, cap, Qt::RoundJoin);
}

// ---------------------------------------------------------------------------------------------
// Pictograms, each drawn in a 24 x 24 design box that the caller maps onto the picture.

struct GlyphColours {
    QColor ink;     // outlines
    QColor accent;  // the state's own colour (hover, pressed) for details that follow it
};

void GlyphOpen(QPainter& p, const GlyphColours&)
{
    // An open folder: the back with its tab, a sheet of paper, the front flap tilted open.
    QPainterPath back;
    back.moveTo(2, 5); back.lineTo(9, 5); back.lineTo(11, 7.5); back.lineTo(20, 7.5);
    back.lineTo(20, 20); back.lineTo(2, 20); back.closeSubpath();
    p.setPen(Pen(QColor("#8A5A12"), 1.2));
    p.setBrush(QColor("#E9A93A"));
    p.drawPath(back);
    p.setPen(Pen(QColor("#9AA4AC"), 0.8));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(5, 9.5, 12, 9));
    QPainterPath front;
    front.moveTo(2, 20); front.lineTo(6, 11.5); front.lineTo(23, 11.5); front.lineTo(19.5, 20);
    front.closeSubpath();
    QLinearGradient g(0, 11.5, 0, 20);
    g.setColorAt(0, QColor("#FFD67A"));
    g.setColorAt(1, QColor("#F0AE3A"));
    p.setPen(Pen(QColor("#8A5A12"), 1.2));
    p.setBrush(g);
    p.drawPath(front);
}

void GlyphSave(QPainter& p, const GlyphColours&)
{
    // A diskette: blue body with a cut corner, a white label and the metal shutter.
    QPainterPath body;
    body.moveTo(3, 3); body.lineTo(18, 3); body.lineTo(21, 6); body.lineTo(21, 21); body.lineTo(3, 21);
    body.closeSubpath();
    QLinearGradient g(0, 3, 0, 21);
    g.setColorAt(0, QColor("#4D86D1"));
    g.setColorAt(1, QColor("#2B5EA5"));
    p.setPen(Pen(QColor("#173A6B"), 1.2));
    p.setBrush(g);
    p.drawPath(body);
    p.setPen(Pen(QColor("#5F6B75"), 0.8));
    p.setBrush(QColor("#D9DEE3"));
    p.drawRect(QRectF(7, 3.6, 9, 6));
    p.setBrush(QColor("#2B5EA5"));
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(12.5, 4.6, 2.2, 4));
    p.setPen(Pen(QColor("#9AA4AC"), 0.8));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6, 13, 12, 7.2));
    p.setPen(Pen(QColor("#B7C0C8"), 0.8));
    p.drawLine(QPointF(8, 15.5), QPointF(16, 15.5));
    p.drawLine(QPointF(8, 17.8), QPointF(16, 17.8));
}

void GlyphImport(QPainter& p, const GlyphColours&)
{
    // A photograph with sky, sun and a hill, and a green arrow coming into it.
    const QRectF frame(2, 6, 17, 15);
    p.setPen(Pen(QColor("#55606A"), 1.2));
    p.setBrush(Qt::white);
    p.drawRect(frame);
    const QRectF inner = frame.adjusted(2, 2, -2, -2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor("#9ED3F5"));
    p.drawRect(inner);
    p.setBrush(QColor("#FFC93C"));
    p.drawEllipse(QPointF(8, 11.5), 1.8, 1.8);
    QPainterPath hill;
    hill.moveTo(inner.left(), inner.bottom());
    hill.lineTo(inner.left(), 17);
    hill.cubicTo(8, 13.5, 11, 14, 17, 17.5);
    hill.lineTo(inner.right(), inner.bottom());
    hill.closeSubpath();
    p.setBrush(QColor("#5FAE45"));
    p.drawPath(hill);
    // The arrow: from the upper right down into the picture.
    QPainterPath arrow;
    arrow.moveTo(14.5, 10.5); arrow.lineTo(19.5, 10.5); arrow.lineTo(17, 14); arrow.closeSubpath();
    p.setPen(Pen(QColor("#1E6B34"), 3.2));
    p.drawLine(QPointF(20.5, 2.5), QPointF(17, 9));
    p.setPen(Pen(QColor("#3DB35C"), 1.8));
    p.drawLine(QPointF(20.5, 2.5), QPointF(17, 9));
    p.setPen(Pen(QColor("#1E6B34"), 1.0));
    p.setBrush(QColor("#3DB35C"));
    QPainterPath head;
    head.moveTo(13.5, 8.2); head.lineTo(21, 8.2); head.lineTo(17.2, 13.5); head.closeSubpath();
    p.drawPath(head);
}

void GlyphEdit(QPainter& p, const GlyphColours&)
{
    // A brush laying down a mask stroke.
    QPainterPath stroke;
    stroke.moveTo(2, 19.5);
    stroke.cubicTo(5, 15, 8, 22, 12, 18);
    p.setPen(Pen(QColor("#E2574C"), 3.4));
    p.setBrush(Qt::NoBrush);
    p.drawPath(stroke);
    p.save();
    p.translate(15, 10);
    p.rotate(45);
    // Handle, ferrule, bristles along the negative y axis of the rotated frame.
    p.setPen(Pen(QColor("#5B3716"), 1.0));
    p.setBrush(QColor("#B9773A"));
    p.drawRoundedRect(QRectF(-1.8, -12, 3.6, 10), 1.5, 1.5);
    p.setBrush(QColor("#C7CDD2"));
    p.setPen(Pen(QColor("#5F6B75"), 0.9));
    p.drawRect(QRectF(-2.4, -2.5, 4.8, 4));
    QPainterPath bristles;
    bristles.moveTo(-2.4, 1.5); bristles.lineTo(2.4, 1.5); bristles.quadTo(2.2, 6, 0, 8.5);
    bristles.quadTo(-2.2, 6, -2.4, 1.5);
    p.setPen(Pen(QColor("#8E2A22"), 0.9));
    p.setBrush(QColor("#E2574C"));
    p.drawPath(bristles);
    p.restore();
}

void GlyphProject(QPainter& p, const GlyphColours&)
{
    // A clipboard listing the chosen shades: three swatches with their lines.
    p.setPen(Pen(QColor("#6B4A24"), 1.1));
    p.setBrush(QColor("#C99A5E"));
    p.drawRoundedRect(QRectF(3.5, 3, 17, 19.5), 1.5, 1.5);
    p.setPen(Pen(QColor("#9AA4AC"), 0.7));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(5.5, 5.5, 13, 15));
    p.setPen(Pen(QColor("#4A535B"), 1.0));
    p.setBrush(QColor("#AEB7BF"));
    p.drawRoundedRect(QRectF(8.5, 1.5, 7, 3.5), 1, 1);
    const QColor swatches[] = {QColor("#FF9F45"), QColor("#4BC4E8"), QColor("#E8C44B")};
    for (int i = 0; i < 3; ++i) {
        const double y = 7.5 + i * 4.3;
        p.setPen(Pen(QColor("#55606A"), 0.6));
        p.setBrush(swatches[i]);
        p.drawRect(QRectF(7, y, 3.2, 3.2));
        p.setPen(Pen(QColor("#7B858E"), 1.0, Qt::FlatCap));
        p.drawLine(QPointF(11.5, y + 1.6), QPointF(17, y + 1.6));
    }
}

void GlyphHelp(QPainter& p, const GlyphColours&)
{
    QRadialGradient g(QPointF(9, 8), 13);
    g.setColorAt(0, QColor("#6FB2EE"));
    g.setColorAt(1, QColor("#1F64B0"));
    p.setPen(Pen(QColor("#14467E"), 1.2));
    p.setBrush(g);
    p.drawEllipse(QPointF(12, 12), 9.5, 9.5);
    QFont font(kFamily);
    font.setPixelSize(15);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(2.5, 2.5, 19, 19), Qt::AlignCenter, QStringLiteral("?"));
}

void Arrow(QPainter& p, const GlyphColours& c, bool mirrored)
{
    // A stroke curling over the top, ending in a head that points down: undo goes to the left.
    p.save();
    if (mirrored) {
        p.translate(24, 0);
        p.scale(-1, 1);
    }
    QPainterPath arc;
    arc.moveTo(19, 17);
    arc.cubicTo(21, 9, 15, 5.5, 11, 6);
    arc.cubicTo(7.5, 6.4, 5.5, 9, 5.5, 12);
    p.setPen(Pen(c.ink, 2.6));
    p.setBrush(Qt::NoBrush);
    p.drawPath(arc);
    QPainterPath head;
    head.moveTo(1.2, 11); head.lineTo(9.8, 11); head.lineTo(5.5, 17.5); head.closeSubpath();
    p.setPen(Pen(c.ink, 1.0));
    p.setBrush(c.ink);
    p.drawPath(head);
    p.restore();
}

void Magnifier(QPainter& p, const GlyphColours& c, bool plus)
{
    p.setPen(Pen(c.ink, 4.2));
    p.drawLine(QPointF(15.5, 15.5), QPointF(21, 21));
    p.setPen(Pen(c.ink, 2.2));
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawEllipse(QPointF(10, 10), 7, 7);
    p.setPen(Pen(c.ink, 2.2, Qt::FlatCap));
    p.drawLine(QPointF(6.5, 10), QPointF(13.5, 10));
    if (plus) p.drawLine(QPointF(10, 6.5), QPointF(10, 13.5));
}

void GlyphPencil(QPainter& p, const GlyphColours& c)
{
    p.save();
    p.translate(12, 12);
    p.rotate(45);
    // Along the y axis: tip at +y.
    QPainterPath wood;
    wood.moveTo(-3, 6); wood.lineTo(3, 6); wood.lineTo(0, 11.5); wood.closeSubpath();
    p.setPen(Pen(c.ink, 1.0));
    p.setBrush(QColor("#F3D9A4"));
    p.drawPath(wood);
    QPainterPath lead;
    lead.moveTo(-1.1, 9.4); lead.lineTo(1.1, 9.4); lead.lineTo(0, 11.5); lead.closeSubpath();
    p.setBrush(c.ink);
    p.drawPath(lead);
    p.setBrush(QColor("#F2C230"));
    p.drawRect(QRectF(-3, -9, 6, 15));
    p.setPen(Pen(QColor("#C99A16"), 0.8, Qt::FlatCap));
    p.drawLine(QPointF(0, -8.5), QPointF(0, 5.5));
    p.setPen(Pen(c.ink, 1.0));
    p.setBrush(QColor("#B9C1C8"));
    p.drawRect(QRectF(-3, -11.5, 6, 2.5));
    p.setBrush(QColor("#E88A9A"));
    p.drawRoundedRect(QRectF(-3, -14, 6, 2.6), 1, 1);
    p.restore();
}

void GlyphLines(QPainter& p, const GlyphColours& c)
{
    const QPointF pts[] = {{3.5, 19.5}, {9, 7}, {15, 16}, {20.5, 4.5}};
    p.setPen(Pen(c.ink, 2.0));
    p.drawPolyline(pts, 4);
    p.setPen(Pen(c.ink, 1.0));
    p.setBrush(QColor("#E2574C"));
    for (const QPointF& pt : pts) p.drawRect(QRectF(pt.x() - 2, pt.y() - 2, 4, 4));
}

void Bucket(QPainter& p, const GlyphColours& c)
{
    // A paint bucket tipped to the right, its paint running out of the rim onto the area below.
    p.save();
    p.translate(8.5, 9.5);
    p.rotate(38);
    p.scale(0.85, 0.85);
    QLinearGradient metal(-6, 0, 6, 0);
    metal.setColorAt(0, QColor("#E4E9EE"));
    metal.setColorAt(1, QColor("#8E9AA6"));
    QPainterPath body;
    body.moveTo(-6, -4); body.lineTo(6, -4); body.lineTo(4.8, 7); body.lineTo(-4.8, 7); body.closeSubpath();
    p.setPen(Pen(c.ink, 1.3));
    p.setBrush(metal);
    p.drawPath(body);
    p.setBrush(QColor("#2F86D6"));
    p.drawEllipse(QPointF(0, -4), 6, 2);
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(-5, -9.5, 10, 10), 0, 180 * 16);
    p.restore();
    QPainterPath pour;
    pour.moveTo(14.6, 10.2);
    pour.cubicTo(17.5, 10.5, 19.5, 12.5, 19.8, 18.5);
    pour.lineTo(17.6, 18.5);
    pour.cubicTo(17.4, 14.5, 16.5, 13, 14.2, 12.4);
    pour.closeSubpath();
    p.setPen(Pen(QColor("#1D5FA3"), 0.8));
    p.setBrush(QColor("#2F86D6"));
    p.drawPath(pour);
}

void GlyphTolFill(QPainter& p, const GlyphColours& c)
{
    Bucket(p, c);
    // Tolerance: the fill spreads over close shades, drawn as three graded cells.
    const QColor cells[] = {QColor("#2F86D6"), QColor("#75B0E6"), QColor("#BCD8F3")};
    for (int i = 0; i < 3; ++i) {
        p.setPen(Pen(c.ink, 0.8));
        p.setBrush(cells[i]);
        p.drawRect(QRectF(7 + i * 5.3, 18.5, 4.7, 4));
    }
}

void GlyphFullFill(QPainter& p, const GlyphColours& c)
{
    Bucket(p, c);
    p.setPen(Pen(c.ink, 0.9));
    p.setBrush(QColor("#2F86D6"));
    p.drawRect(QRectF(5, 18.5, 18, 4));
}

void GlyphShades(QPainter& p, const GlyphColours& c)
{
    // A fan deck of shade cards, fanned from its rivet.
    const QColor cards[] = {QColor("#7FA6CC"), QColor("#4BC4E8"), QColor("#E8C44B"), QColor("#FF9F45"),
                            QColor("#E2574C")};
    const QPointF pivot(5, 20);
    for (int i = 0; i < 5; ++i) {
        p.save();
        p.translate(pivot);
        p.rotate(-8 + i * 20);
        p.setPen(Pen(c.ink, 0.9));
        p.setBrush(cards[i]);
        p.drawRoundedRect(QRectF(-2.4, -17, 4.8, 18.5), 1.2, 1.2);
        p.setPen(Pen(QColor(255, 255, 255, 170), 0.8, Qt::FlatCap));
        p.drawLine(QPointF(-1, -14), QPointF(-1, -8));
        p.restore();
    }
    p.setPen(Pen(c.ink, 0.8));
    p.setBrush(QColor("#C7CDD2"));
    p.drawEllipse(pivot, 1.6, 1.6);
}

void GlyphEye(QPainter& p, const GlyphColours& c, QColor fill)
{
    QPainterPath eye;
    eye.moveTo(1.5, 12);
    eye.cubicTo(6, 4.5, 18, 4.5, 22.5, 12);
    eye.cubicTo(18, 19.5, 6, 19.5, 1.5, 12);
    p.setPen(Pen(c.ink, 2.0));
    p.setBrush(fill);
    p.drawPath(eye);
    p.setPen(Qt::NoPen);
    p.setBrush(c.accent);
    p.drawEllipse(QPointF(12, 12), 4.6, 4.6);
    p.setBrush(c.ink);
    p.drawEllipse(QPointF(12, 12), 2.2, 2.2);
    p.setBrush(QColor(255, 255, 255, 220));
    p.drawEllipse(QPointF(13.6, 10.4), 1.2, 1.2);
}

void GlyphLock(QPainter& p, const GlyphColours& c, QColor fill)
{
    p.setPen(Pen(c.accent, 2.6, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath shackle;
    shackle.moveTo(7, 11);
    shackle.lineTo(7, 7.5);
    shackle.arcTo(QRectF(7, 2.5, 10, 10), 180, -180);
    shackle.lineTo(17, 11);
    p.drawPath(shackle);
    QLinearGradient g(0, 10, 0, 22);
    g.setColorAt(0, fill.lighter(118));
    g.setColorAt(1, fill.darker(112));
    p.setPen(Pen(c.ink, 1.6));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(3.5, 10, 17, 12), 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(c.ink);
    p.drawEllipse(QPointF(12, 14.8), 1.8, 1.8);
    p.drawRect(QRectF(11.2, 15, 1.6, 4));
}

using Glyph = std::function<void(QPainter&, const GlyphColours&)>;

Glyph FindGlyph(const Entry& entry)
{
    const QString& f = entry.figure;
    if (f == "open") return GlyphOpen;
    if (f == "save") return GlyphSave;
    if (f == "import") return GlyphImport;
    if (f == "edit") return GlyphEdit;
    if (f == "project") return GlyphProject;
    if (f == "help") return GlyphHelp;
    if (f == "undo") return [](QPainter& p, const GlyphColours& c) { Arrow(p, c, false); };
    if (f == "redo") return [](QPainter& p, const GlyphColours& c) { Arrow(p, c, true); };
    if (f == "zoomin") return [](QPainter& p, const GlyphColours& c) { Magnifier(p, c, true); };
    if (f == "zoomout") return [](QPainter& p, const GlyphColours& c) { Magnifier(p, c, false); };
    if (f == "pencil") return GlyphPencil;
    if (f == "lines") return GlyphLines;
    if (f == "tolfill") return GlyphTolFill;
    if (f == "fullfill") return GlyphFullFill;
    if (f == "shades") return GlyphShades;
    if (f == "eye") {
        const QColor fill = Colour(entry, "fill");
        return [fill](QPainter& p, const GlyphColours& c) { GlyphEye(p, c, fill); };
    }
    if (f == "lock") {
        const QColor fill = Colour(entry, "fill");
        return [fill](QPainter& p, const GlyphColours& c) { GlyphLock(p, c, fill); };
    }
    Fail(entry, "unknown pictogram " + f);
}

// Draws a pictogram into `box` (square), scaled from its 24 x 24 design box.
void DrawGlyph(QPainter& p, const Glyph& glyph, const GlyphColours& c, const QRectF& box)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(box.topLeft());
    p.scale(box.width() / 24.0, box.height() / 24.0);
    glyph(p, c);
    p.restore();
}

// ---------------------------------------------------------------------------------------------
// The kinds of picture

QImage Opaque(const Entry& entry)
{
    QImage image(entry.size, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

QImage DrawStrip(const Entry& entry)
{
    QImage image = Opaque(entry);
    FillRows(image, Role(entry, "bg"), image.rect());
    return image;
}

QImage DrawHeading(const Entry& entry)
{
    QImage image = Opaque(entry);
    FillRows(image, Role(entry, "bg"), image.rect());
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    std::optional<double> left;
    double boxLeft = 1;
    if (entry.figure.startsWith("at=")) {
        left = entry.figure.mid(3).toDouble();
        boxLeft = *left;
    } else if (entry.figure != "centre") {
        Fail(entry, "a heading's figure is at=<x> or centre");
    }
    const QRectF box(boxLeft, 2, entry.size.width() - boxLeft - 1, entry.size.height() - 5);
    const QFont font = FitFont(entry, entry.word, 12, 9, true, box.size());
    std::optional<QColor> glow;
    if (entry.colours.contains("glow")) glow = Colour(entry, "glow");
    DrawWord(p, font, entry.word, QRectF(boxLeft, 0, box.width(), entry.size.height() - 1),
             Colour(entry, "text"), glow, left);
    return image;
}

enum class State { Normal, Hover, Fixed };

State StateOf(const Entry& entry)
{
    const QString state = entry.kind.section('.', 1);
    if (state == "normal") return State::Normal;
    if (state == "hover") return State::Hover;
    if (state == "fixed") return State::Fixed;
    Fail(entry, "unknown button state in " + entry.kind);
}

// The top bar's buttons: pictogram above, word near the bottom. Normal blends into the bar with a
// soft separator on its right; hover is a warm raised plate; fixed is a sunken plate.
QImage DrawBarButton(const Entry& entry)
{
    const State state = StateOf(entry);
    const int w = entry.size.width();
    const int h = entry.size.height();
    QImage image = Opaque(entry);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QColor frame = Colour(entry, "frame");
    if (state == State::Normal) {
        FillRows(p, Role(entry, "bg"), image.rect());
        // A separator fading out towards the top and bottom, with a light line beside it.
        for (int y = 0; y < h; ++y) {
            const double fade = std::sin(M_PI * (y + 0.5) / h);
            const QColor bg = RowColour(Role(entry, "bg"), y, h);
            p.fillRect(QRect(w - 1, y, 1, 1), Mixed(bg, frame, fade));
            p.fillRect(QRect(w - 2, y, 1, 1), Mixed(bg, Qt::white, 0.7 * fade));
        }
    } else {
        if (state == State::Hover) FillRows(p, Role(entry, "base"), image.rect());
        else p.fillRect(image.rect(), Colour(entry, "base"));
        const QRectF plate = QRectF(image.rect()).adjusted(1, 1, -1, -1);
        p.setPen(Qt::NoPen);
        p.setBrush(Vertical(Role(entry, "bg"), plate));
        p.drawRoundedRect(plate, 4, 4);
        p.setBrush(Qt::NoBrush);
        if (state == State::Hover) {
            p.setPen(QPen(QColor(255, 255, 255, 200), 1));
            p.drawRoundedRect(plate.adjusted(1, 1, -1, -1), 3, 3);
            p.setPen(QPen(frame, 1));
            p.drawRoundedRect(plate.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        } else {
            // Sunken: a dark rim, a shadow along the top and the left edge.
            p.setPen(QPen(frame, 1));
            p.drawRoundedRect(plate.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
            p.setPen(QPen(QColor(0, 0, 0, 60), 2));
            p.drawLine(QPointF(4, 2.5), QPointF(w - 4, 2.5));
            p.drawLine(QPointF(2.5, 4), QPointF(2.5, h - 4));
        }
    }
    // A pressed button shows its content one pixel down and right, as if pushed in.
    const double shift = state == State::Fixed ? 1 : 0;
    const double glyphSize = state == State::Fixed ? 22 : 26;
    const double glyphTop = state == State::Fixed ? 2 : 4;
    const QColor text = Colour(entry, "text");
    DrawGlyph(p, FindGlyph(entry), {text, frame},
              QRectF((w - glyphSize) / 2 + shift, glyphTop + shift, glyphSize, glyphSize));
    // One size and one baseline along the whole bar, whatever a picture's height: the word box
    // stands where it does on the 52-pixel pictures, and a long word may use the whole width.
    const QRectF wordBox(1 + shift, 35 + shift, w - 2, 13);
    const QFont font = FitFont(entry, entry.word, 10, 8, true, wordBox.size());
    std::optional<QColor> glow;
    if (state != State::Fixed) glow = QColor(255, 255, 255, 150);
    DrawWord(p, font, entry.word, wordBox, text, glow);
    return image;
}

// A rounded plate over the whole picture in the entry's frame colour and background gradient;
// returns its outline, on which the caller draws the rest.
QRectF DrawPlate(QPainter& p, const Entry& entry, const QImage& image, double radius)
{
    const QRectF plate = QRectF(image.rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(Colour(entry, "frame"), 1));
    p.setBrush(Vertical(Role(entry, "bg"), plate));
    p.drawRoundedRect(plate, radius, radius);
    return plate;
}

// The small panel buttons with their words: a rounded plate over the panel's colour.
QImage DrawPanelButton(const Entry& entry)
{
    const State state = StateOf(entry);
    QImage image = Opaque(entry);
    image.fill(Colour(entry, "base"));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    DrawPlate(p, entry, image, 3);
    p.setPen(QPen(QColor(255, 255, 255, state == State::Hover ? 230 : 170), 1));
    p.drawLine(QPointF(3, 1.5), QPointF(entry.size.width() - 3, 1.5));
    const double shift = state == State::Fixed ? 1 : 0;
    const QRectF wordBox(4 + shift, 1 + shift, entry.size.width() - 8, entry.size.height() - 2);
    const QFont font = FitFont(entry, entry.word, 11, 9, true, wordBox.size());
    DrawWord(p, font, entry.word, wordBox, Colour(entry, "text"));
    return image;
}

// The tool panel's buttons: a tile with the tool's pictogram.
QImage DrawToolButton(const Entry& entry)
{
    const State state = StateOf(entry);
    QImage image = Opaque(entry);
    image.fill(Colour(entry, "base"));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF tile = DrawPlate(p, entry, image, 4);
    if (state != State::Normal) {
        p.setPen(QPen(QColor(255, 255, 255, 190), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(tile.adjusted(1, 1, -1, -1), 3, 3);
    }
    DrawGlyph(p, FindGlyph(entry), {Colour(entry, "ink"), Colour(entry, "frame")}, QRectF(3, 3, 20, 20));
    return image;
}

QImage DrawIcon(const Entry& entry)
{
    QImage image(entry.size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    const double side = std::min(entry.size.width(), entry.size.height());
    DrawGlyph(p, FindGlyph(entry), {Colour(entry, "ink"), Colour(entry, "accent")},
              QRectF((entry.size.width() - side) / 2, (entry.size.height() - side) / 2, side, side));
    return image;
}

// A small badge with a word, as the catalogue's fan-deck rows carry their type: a rounded plate
// over the row's colour.
QImage DrawBadge(const Entry& entry)
{
    QImage image = Opaque(entry);
    image.fill(Colour(entry, "base"));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    DrawPlate(p, entry, image, 3);
    const QRectF wordBox(2, 1, entry.size.width() - 4, entry.size.height() - 2);
    const QFont font = FitFont(entry, entry.word, 10, 7, true, wordBox.size());
    DrawWord(p, font, entry.word, wordBox, Colour(entry, "text"));
    return image;
}

// A fan of shade cards with its rivet at `pivot`, the motif of the title and the splash.
void FanDeck(QPainter& p, const Entry& entry, QPointF pivot, double length, double width, double from,
             double step, int cards)
{
    for (int i = 0; i < cards; ++i) {
        p.save();
        p.translate(pivot);
        p.rotate(from + i * step);
        const QRectF card(-width / 2, -length, width, length + width / 2);
        p.setPen(QPen(QColor(0, 0, 0, 90), 1));
        p.setBrush(ColourAt(entry, "accent", i));
        p.drawRoundedRect(card, width / 5, width / 5);
        // A white label at the card's foot, as on a real shade card.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 200));
        p.drawRect(QRectF(-width / 2 + 1.5, -width * 1.2, width - 3, width * 0.7));
        p.restore();
    }
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(QColor("#C7CDD2"));
    p.drawEllipse(pivot, width / 4.5, width / 4.5);
}

QImage DrawTitle(const Entry& entry)
{
    QImage image = Opaque(entry);
    FillRows(image, Role(entry, "bg"), image.rect());
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    FanDeck(p, entry, QPointF(27, 45), 32, 9, -36, 20, 4);
    QFont font(kFamily);
    font.setPixelSize(34);
    font.setBold(true);
    const QFontMetricsF m(font);
    const double x = 52;
    const double baseline = 37;
    p.setFont(font);
    p.setPen(QColor(255, 255, 255, 200));
    p.drawText(QPointF(x, baseline + 1), entry.word);
    p.setPen(Colour(entry, "text"));
    p.drawText(QPointF(x, baseline), entry.word);
    // A brush stroke under the name in the panels' colours.
    const double width = m.horizontalAdvance(entry.word);
    if (x + width > entry.size.width() - 2) Fail(entry, "the title does not fit");
    QLinearGradient stroke(x, 0, x + width, 0);
    stroke.setColorAt(0, ColourAt(entry, "accent", 0));
    stroke.setColorAt(0.5, ColourAt(entry, "accent", 2));
    stroke.setColorAt(1, ColourAt(entry, "accent", 1));
    QPainterPath path;
    path.moveTo(x + 1, baseline + 6);
    path.cubicTo(x + width * 0.35, baseline + 3.5, x + width * 0.7, baseline + 7.5, x + width, baseline + 4.5);
    p.setPen(QPen(QBrush(stroke), 3.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    return image;
}

QImage DrawSplash(const Entry& entry)
{
    const int w = entry.size.width();
    const int h = entry.size.height();
    QImage image = Opaque(entry);
    const int horizon = 262;
    FillRows(image, Role(entry, "sky"), QRect(0, 0, w, horizon));
    FillRows(image, Role(entry, "lawn"), QRect(0, horizon, w, h - horizon));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // The house, right of centre: its front half in the old plaster, half in the new paint,
    // the border between them where the roller is at work.
    const QRectF walls(214, 150, 200, 118);
    const double seam = 318;
    QPainterPath roof;
    roof.moveTo(walls.left() - 16, walls.top() + 2);
    roof.lineTo(walls.center().x(), walls.top() - 74);
    roof.lineTo(walls.right() + 16, walls.top() + 2);
    roof.closeSubpath();
    // The chimney first, so the roof covers its foot.
    p.setPen(QPen(QColor("#5A2A1E"), 1.2));
    p.setBrush(QColor("#9C4533"));
    p.drawRect(QRectF(364, 96, 16, 34));
    p.setBrush(Colour(entry, "roof"));
    p.drawPath(roof);
    p.setPen(QPen(QColor(255, 255, 255, 70), 1.5));
    for (int i = 1; i < 6; ++i) {
        const double y = walls.top() + 2 - i * 12.5;
        const double half = (walls.width() / 2 + 16) * (1 - (walls.top() + 2 - y) / 76.0);
        p.drawLine(QPointF(walls.center().x() - half + 4, y), QPointF(walls.center().x() + half - 4, y));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(Colour(entry, "wall"));
    p.drawRect(QRectF(walls.left(), walls.top(), seam - walls.left(), walls.height()));
    p.setBrush(Colour(entry, "paint"));
    p.drawRect(QRectF(seam, walls.top(), walls.right() - seam, walls.height()));
    // A ragged fresh edge along the seam.
    QPainterPath edge;
    edge.moveTo(seam, walls.top());
    for (int i = 0; i <= 12; ++i)
        edge.lineTo(seam - 3 - 3 * std::abs(std::sin(i * 1.7)), walls.top() + i * walls.height() / 12);
    edge.lineTo(seam, walls.bottom());
    edge.closeSubpath();
    p.drawPath(edge);
    p.setPen(QPen(QColor("#6E5B45"), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(walls);
    // Windows and the door.
    auto window = [&](QRectF r) {
        p.setPen(QPen(Qt::white, 3));
        QLinearGradient glass(r.topLeft(), r.bottomRight());
        glass.setColorAt(0, QColor("#DDF1FD"));
        glass.setColorAt(1, QColor("#7DB7DE"));
        p.setBrush(glass);
        p.drawRect(r);
        p.setPen(QPen(Qt::white, 2));
        p.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
        p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
    };
    window(QRectF(232, 172, 40, 36));
    window(QRectF(352, 172, 40, 36));
    p.setPen(QPen(QColor("#4A2C17"), 1.2));
    p.setBrush(QColor("#8C5A33"));
    p.drawRect(QRectF(296, 212, 34, 56));
    p.setBrush(QColor("#E8C44B"));
    p.drawEllipse(QPointF(323, 242), 2, 2);

    // The roller at work along the seam: its cylinder across the wall, the frame and the grip
    // coming down towards the viewer.
    const QRectF roller(seam - 8, 186, 40, 13);
    p.setPen(QPen(QColor("#4A535B"), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath frame;
    frame.moveTo(roller.right() - 2, roller.center().y());
    frame.lineTo(roller.right() + 6, roller.center().y());
    frame.lineTo(roller.right() + 6, roller.bottom() + 14);
    frame.lineTo(roller.center().x() + 6, roller.bottom() + 24);
    frame.lineTo(roller.center().x() + 6, roller.bottom() + 40);
    p.drawPath(frame);
    p.setPen(QPen(QColor("#1E1E1E"), 1));
    p.setBrush(QColor("#3A3A3A"));
    p.drawRoundedRect(QRectF(roller.center().x() + 1.5, roller.bottom() + 36, 9, 36), 3.5, 3.5);
    QLinearGradient roll(0, roller.top(), 0, roller.bottom());
    roll.setColorAt(0, Colour(entry, "paint").lighter(112));
    roll.setColorAt(0.5, Colour(entry, "paint"));
    roll.setColorAt(1, Colour(entry, "paint").darker(125));
    p.setPen(QPen(QColor("#A8693A"), 1.2));
    p.setBrush(roll);
    p.drawRoundedRect(roller, 5, 5);

    // A bush beside the house and the fan deck on the lawn.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor("#4E9A3A"));
    p.drawEllipse(QPointF(414, 262), 26, 18);
    p.drawEllipse(QPointF(436, 266), 18, 13);
    p.setBrush(QColor("#5DAE45"));
    p.drawEllipse(QPointF(404, 258), 16, 12);
    FanDeck(p, entry, QPointF(110, 300), 96, 24, -62, 17, 5);

    // The name and a line under it.
    QFont font(kFamily);
    font.setPixelSize(44);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(255, 255, 255, 220));
    p.drawText(QPointF(26, 66), entry.word);
    p.setPen(Colour(entry, "text"));
    p.drawText(QPointF(26, 64), entry.word);
    const QFontMetricsF m(font);
    if (26 + m.horizontalAdvance(entry.word) > w - 10) Fail(entry, "the name does not fit");
    QFont small(kFamily);
    small.setPixelSize(15);
    p.setFont(small);
    p.setPen(Colour(entry, "text").lighter(130));
    p.drawText(QPointF(29, 90), QStringLiteral("Vyzkoušejte barvy na svém domě"));
    return image;
}

QImage Draw(const Entry& entry)
{
    const QString family = entry.kind.section('.', 0, 0);
    QImage image;
    if (entry.kind == "strip") image = DrawStrip(entry);
    else if (entry.kind == "heading") image = DrawHeading(entry);
    else if (entry.kind == "title") image = DrawTitle(entry);
    else if (entry.kind == "splash") image = DrawSplash(entry);
    else if (entry.kind == "icon") image = DrawIcon(entry);
    else if (entry.kind == "badge") image = DrawBadge(entry);
    else if (family == "bar") image = DrawBarButton(entry);
    else if (family == "panel") image = DrawPanelButton(entry);
    else if (family == "tool") image = DrawToolButton(entry);
    else Fail(entry, "unknown kind " + entry.kind);
    if ((entry.kind == "heading" || entry.kind == "badge" || family == "bar" || family == "panel") &&
        entry.word.isEmpty())
        Fail(entry, "this kind needs a word");
    // The windows' pictures are 24-bit bitmaps; only the row icons keep their transparency.
    return entry.kind == "icon" ? image.convertToFormat(QImage::Format_ARGB32)
                               : image.convertToFormat(QImage::Format_RGB888);
}

// ---------------------------------------------------------------------------------------------
// Output

QByteArray Png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QString CString(const QString& text)
{
    QString out;
    for (unsigned char ch : text.toUtf8()) {
        if (ch == '"' || ch == '\\') out += '\\';
        if (ch < 0x20 || ch >= 0x7F) out += QStringLiteral("\\%1").arg(ch, 3, 8, QLatin1Char('0'));
        else out += QChar(ch);
    }
    return out;
}

void WriteSource(const QVector<Entry>& entries, const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) throw Fault("cannot write " + path.toStdString());
    QTextStream out(&file);
    out << "// Generated by picgen from the picture table. Do not edit.\n"
        << "#include \"forms/pictures_data.h\"\n\nnamespace {\n";
    for (int i = 0; i < entries.size(); ++i) {
        const QByteArray png = Png(Draw(entries[i]));
        out << "const unsigned char kPicture" << i << "[] = {";
        for (int b = 0; b < png.size(); ++b) {
            if (b % 24 == 0) out << "\n ";
            out << ' ' << int(static_cast<unsigned char>(png[b])) << ',';
        }
        out << "\n};\n";
    }
    out << "}  // namespace\n\nconst TFormPictureData kFormPictureData[] = {\n";
    for (int i = 0; i < entries.size(); ++i)
        out << "    {\"" << CString(entries[i].name) << "\", " << entries[i].size.width() << ", "
            << entries[i].size.height() << ", kPicture" << i << ", sizeof kPicture" << i << "},\n";
    out << "};\nconst int kFormPictureDataCount = " << entries.size() << ";\n";
    out.flush();
    if (!file.commit()) throw Fault("cannot write " + path.toStdString());
}

// Every picture enlarged (small ones three times) on a checked background, with its name under it.
void WriteSheet(const QVector<Entry>& entries, const QString& path)
{
    const int sheetWidth = 1400;
    const int gap = 14;
    struct Placed {
        QImage image;
        QString name;
        QPoint at;
        int scale;
    };
    QVector<Placed> placed;
    int x = gap, y = gap, rowHeight = 0;
    QString form;
    for (const Entry& entry : entries) {
        Placed item{Draw(entry), entry.name, {}, std::clamp(700 / entry.size.width(), 1, 3)};
        const QString thisForm = entry.name.section('.', 0, 0);
        const QSize size = item.image.size() * item.scale + QSize(0, 16);
        const bool newForm = !form.isEmpty() && thisForm != form;
        if (x + size.width() > sheetWidth - gap || newForm) {
            x = gap;
            y += rowHeight + gap + (newForm ? 20 : 0);
            rowHeight = 0;
        }
        form = thisForm;
        item.at = QPoint(x, y);
        x += std::max(size.width(), 150) + gap;
        rowHeight = std::max(rowHeight, size.height());
        placed.push_back(item);
    }
    QImage sheet(sheetWidth, y + rowHeight + gap, QImage::Format_RGB32);
    sheet.fill(QColor("#707070"));
    QPainter p(&sheet);
    QFont font(kFamily);
    font.setPixelSize(11);
    p.setFont(font);
    for (const Placed& item : placed) {
        const QRect target(item.at, item.image.size() * item.scale);
        for (int cy = 0; cy < target.height(); cy += 8)
            for (int cx = 0; cx < target.width(); cx += 8)
                p.fillRect(QRect(target.left() + cx, target.top() + cy, 8, 8).intersected(target),
                           ((cx + cy) / 8) % 2 ? QColor("#FF00FF") : QColor("#D0D0D0"));
        p.drawImage(target, item.image);
        p.setPen(Qt::white);
        p.drawText(QPoint(item.at.x(), target.bottom() + 13), item.name);
    }
    p.end();
    if (!sheet.save(path)) throw Fault("cannot write " + path.toStdString());
}

}  // namespace

int main(int argc, char** argv)
{
    // A private runtime folder keeps Qt quiet in the build log.
    QTemporaryDir runtime;
    if (!qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    try {
        if (args.size() == 4 && args[1] == "--sheet") {
            WriteSheet(ReadTable(args[2]), args[3]);
        } else if (args.size() == 3) {
            WriteSource(ReadTable(args[1]), args[2]);
        } else {
            std::fprintf(stderr, "usage: picgen TABLE OUTPUT.cpp | picgen --sheet TABLE OUTPUT.png\n");
            return 2;
        }
    } catch (const Fault& fault) {
        std::fprintf(stderr, "picgen: %s\n", fault.what());
        return 1;
    }
    return 0;
}
