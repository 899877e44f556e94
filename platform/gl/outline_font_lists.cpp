/*
 * Turns character outlines into polygons and records them as filled, optionally extruded, glyphs
 * in display lists. For each character BuildOutlineFontLists measures the path, flattens it to
 * contours in em units and fills the front face; an extrusion adds a back face and the walls
 * between. The tessellator's callbacks issue GL vertex calls directly, so they land in the list
 * being compiled. One tessellator serves all glyphs, while each face has its own store of
 * vertices.
 */
#include "platform/gl/font_lists.h"

#include <QPainterPath>
#include <QRawFont>

#include <GL/gl.h>
#include <GL/glu.h>

#include <array>
#include <cmath>
#include <deque>
#include <memory>
#include <vector>

namespace gl {

namespace {

using Point = std::array<double, 2>;
using Contour = std::vector<Point>;

// The cross product over the chord's length gives the distance to the endless line through a and
// b. When a and b coincide, as for a curve that returns to its start, the distance to that point
// is used instead of dividing by zero.
double DistanceToLine(const Point& p, const Point& a, const Point& b)
{
    const double dx = b[0] - a[0], dy = b[1] - a[1];
    const double len = std::hypot(dx, dy);
    if (len == 0)
        return std::hypot(p[0] - a[0], p[1] - a[1]);
    return std::abs((p[0] - a[0]) * dy - (p[1] - a[1]) * dx) / len;
}

// Appends the cubic's points after p0, splitting it until both control
// points lie within the deviation of the chord.
void FlattenCubic(Contour& out, const Point& p0, const Point& p1, const Point& p2, const Point& p3, double deviation,
                  int depth)
{
    // The depth limit ends the splitting even if the deviation is never met, at no more than 65536
    // pieces a curve.
    if (depth >= 16 || (DistanceToLine(p1, p0, p3) <= deviation && DistanceToLine(p2, p0, p3) <= deviation)) {
        out.push_back(p3);
        return;
    }
    auto mid = [](const Point& a, const Point& b) { return Point{(a[0] + b[0]) / 2, (a[1] + b[1]) / 2}; };
    // Repeated midpoints halve the curve: m lies on it, p0, a, d, m control the first half and m,
    // e, c, p3 the second. The first half must be appended first to keep the points in order; it
    // also supplies m, which the second half does not repeat.
    const Point a = mid(p0, p1), b = mid(p1, p2), c = mid(p2, p3);
    const Point d = mid(a, b), e = mid(b, c), m = mid(d, e);
    FlattenCubic(out, p0, a, d, m, deviation, depth + 1);
    FlattenCubic(out, m, e, c, p3, deviation, depth + 1);
}

// Closed polygons of a glyph path, y turned upward.
std::vector<Contour> Flatten(const QPainterPath& path, double scale, double deviation)
{
    std::vector<Contour> contours;
    auto at = [&](int i) {
        const QPainterPath::Element e = path.elementAt(i);
        return Point{e.x * scale, -e.y * scale};
    };
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            contours.emplace_back();
            contours.back().push_back(at(i));
        } else if (contours.empty()) {
            continue;
        } else if (e.isLineTo()) {
            contours.back().push_back(at(i));
        } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
            const Point p0 = contours.back().back();
            FlattenCubic(contours.back(), p0, at(i), at(i + 1), at(i + 2), deviation, 0);
            // A cubic takes three path elements; the loop's own increment passes the first.
            i += 2;
        }
    }
    // Later loops join the last point to the first by themselves, so a repeated closing point
    // would only add an edge of no length.
    for (Contour& c : contours)
        if (c.size() > 1 && c.front() == c.back())
            c.pop_back();
    // Fewer than three points enclose no area.
    std::erase_if(contours, [](const Contour& c) { return c.size() < 3; });
    return contours;
}

// Shoelace sum, positive for counter-clockwise outlines with y upward: the square (0,0), (1,0),
// (1,1), (0,1) gives 2 / 2 = 1. Holes turn the other way and subtract, so the sign tells how the
// outer outlines turn.
double SignedArea(const std::vector<Contour>& contours)
{
    double area = 0;
    for (const Contour& c : contours)
        for (std::size_t i = 0; i < c.size(); ++i) {
            const Point& a = c[i];
            const Point& b = c[(i + 1) % c.size()];
            area += a[0] * b[1] - b[0] * a[1];
        }
    return area / 2;
}

// The tessellator hands back vertices it was given or made; both live here
// until the polygon is done.
struct TessState {
    // The tessellator keeps pointers to these until the polygon ends. A deque's push_back leaves
    // existing elements in place, whereas a growing vector would move them.
    std::deque<std::array<GLdouble, 3>> vertices;
};

void TessBegin(GLenum type) { glBegin(type); }
void TessEnd() { glEnd(); }
void TessVertex(void* data) { glVertex3dv(static_cast<const GLdouble*>(data)); }
void TessError(GLenum) {}
// Called where edges cross or points merge and a new vertex is needed. The user pointer is the
// TessState given to gluTessBeginPolygon, and the weights go unused because a vertex holds only a
// position.
void TessCombine(GLdouble coords[3], void* [4], GLfloat[4], void** out, void* user)
{
    auto* state = static_cast<TessState*>(user);
    state->vertices.push_back({coords[0], coords[1], coords[2]});
    *out = state->vertices.back().data();
}

struct TessDeleter {
    void operator()(GLUtesselator* t) const { gluDeleteTess(t); }
};

void FillFace(GLUtesselator* tess, const std::vector<Contour>& contours, double z, double normal_z)
{
    TessState state;
    glNormal3d(0, 0, normal_z);
    // The normal also sets the winding of the triangles, which come out counter-clockwise seen
    // from the side it points to; -1 thus turns the back face toward -z.
    gluTessNormal(tess, 0, 0, normal_z);
    gluTessBeginPolygon(tess, &state);
    for (const Contour& c : contours) {
        gluTessBeginContour(tess);
        for (const Point& p : c) {
            state.vertices.push_back({p[0], p[1], z});
            gluTessVertex(tess, state.vertices.back().data(), state.vertices.back().data());
        }
        gluTessEndContour(tess);
    }
    gluTessEndPolygon(tess);
}

void ExtrudeSides(const std::vector<Contour>& contours, double depth, double outward)
{
    glBegin(GL_QUADS);
    for (const Contour& c : contours)
        for (std::size_t i = 0; i < c.size(); ++i) {
            const Point& a = c[i];
            const Point& b = c[(i + 1) % c.size()];
            const double dx = b[0] - a[0], dy = b[1] - a[1];
            const double len = std::hypot(dx, dy);
            if (len == 0)
                continue;
            // The edge's direction turned a quarter, with outward choosing the side. For the edge
            // (0,0) to (1,0) of a counter-clockwise square, outward is 1 and the normal is (0,-1),
            // away from the inside.
            glNormal3d(outward * dy / len, -outward * dx / len, 0);
            glVertex3d(a[0], a[1], 0);
            glVertex3d(a[0], a[1], -depth);
            glVertex3d(b[0], b[1], -depth);
            glVertex3d(b[0], b[1], 0);
        }
    glEnd();
}

} // namespace

bool BuildOutlineFontLists(const QFont& font, unsigned first_list, int first_char, int count, float deviation,
                           float extrusion, GlyphMetrics* metrics)
{
    if (first_list == 0 || count <= 0 || !metrics)
        return false;
    QRawFont raw = QRawFont::fromFont(font);
    const bool usable = raw.isValid() && raw.unitsPerEm() > 0;
    double scale = 1;
    double flatness = deviation;
    if (usable) {
        // Paths in design units, scaled to an em height of 1.
        raw.setPixelSize(raw.unitsPerEm());
        scale = 1.0 / raw.unitsPerEm();
        // A deviation of zero or less becomes one design unit, for example 1/2048 em in a font of
        // 2048 units.
        if (flatness <= 0)
            flatness = scale;
    }
    std::unique_ptr<GLUtesselator, TessDeleter> tess(gluNewTess());
    if (!tess)
        return false;
    // Overlapping contours that turn the same way fill as one shape, while those turning the other
    // way stay open as holes.
    gluTessProperty(tess.get(), GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_NONZERO);
    gluTessCallback(tess.get(), GLU_TESS_BEGIN, reinterpret_cast<_GLUfuncptr>(&TessBegin));
    gluTessCallback(tess.get(), GLU_TESS_END, reinterpret_cast<_GLUfuncptr>(&TessEnd));
    gluTessCallback(tess.get(), GLU_TESS_VERTEX, reinterpret_cast<_GLUfuncptr>(&TessVertex));
    gluTessCallback(tess.get(), GLU_TESS_ERROR, reinterpret_cast<_GLUfuncptr>(&TessError));
    gluTessCallback(tess.get(), GLU_TESS_COMBINE_DATA, reinterpret_cast<_GLUfuncptr>(&TessCombine));

    // With an unusable font each list is still compiled and each metrics entry zeroed, though the
    // result is false.
    for (int i = 0; i < count; ++i) {
        GlyphMetrics& m = metrics[i];
        m = {};
        std::vector<Contour> contours;
        if (usable) {
            const QList<quint32> glyphs = raw.glyphIndexesForString(QString(QChar(first_char + i)));
            if (!glyphs.isEmpty()) {
                const quint32 glyph = glyphs.front();
                const QList<QPointF> advances = raw.advancesForGlyphIndexes(QList<quint32>{glyph});
                m.cell_inc_x = advances.isEmpty() ? 0.0f : static_cast<float>(advances.front().x() * scale);
                const QPainterPath path = raw.pathForGlyph(glyph);
                const QRectF box = path.boundingRect();
                if (!path.isEmpty()) {
                    m.black_box_x = static_cast<float>(box.width() * scale);
                    m.black_box_y = static_cast<float>(box.height() * scale);
                    m.origin_x = static_cast<float>(box.left() * scale);
                    // Qt's y grows downward, so a box top above the baseline is negative and is
                    // turned positive here.
                    m.origin_y = static_cast<float>(-box.top() * scale);
                }
                contours = Flatten(path, scale, flatness);
            }
        }
        glNewList(first_list + i, GL_COMPILE);
        if (!contours.empty()) {
            // Outlines of either turning direction get normals facing out.
            const double outward = SignedArea(contours) >= 0 ? 1.0 : -1.0;
            FillFace(tess.get(), contours, 0.0, 1.0);
            if (extrusion != 0) {
                FillFace(tess.get(), contours, -extrusion, -1.0);
                ExtrudeSides(contours, extrusion, outward);
            }
        }
        // Part of the list, even for a blank glyph: calling lists one after another sets their
        // glyphs side by side, and the shift stays in the current matrix.
        glTranslatef(m.cell_inc_x, 0, 0);
        glEndList();
    }
    return usable && glGetError() == GL_NO_ERROR;
}

} // namespace gl
