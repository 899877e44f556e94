// The triangles of the mesh that are not wholly inside the z range: the part
// that is defined and inside is drawn, cut at the z planes or where the
// function stops being defined. Slope-sign tests keep the cut pieces from
// bridging a pole or a jump.
#include "zelvar/control/function.h"

#include "zelvar/engine/math_function.h"

#include <cmath>

namespace {

// The rise along P to Q as each end's tangent plane gives it. The tests read just the signs, so a
// normal of any positive length will do, including the unnormalised ones of points outside the
// range.
struct SlopeSigns {
    double p;
    double q;
};

// The surface's rise from P towards Q at each end, read from the normals.
SlopeSigns SlopeSignsOf(const C3DPoint& p, const C3DPoint& q, const C3DPoint& np, const C3DPoint& nq)
{
    // For a normal along (-fx, -fy, 1) the negated dot product is dx*fx + dy*fy. A horizontal step
    // of (0.25, 0) with fx = 2 gives a rise of 0.5.
    const double dx = q.GetX() - p.GetX();
    const double dy = q.GetY() - p.GetY();
    return {-(dx * np.GetX() + dy * np.GetY()), -(dx * nq.GetX() + dy * nq.GetY())};
}

// Both ends rise (or both fall) from P to Q while the values run the other way.
bool RunsAgainstSlopes(const SlopeSigns& s, const C3DPoint& p, const C3DPoint& q)
{
    // 1/x from x = -1 to x = 1 falls at both ends, yet its value goes from -1 up to 1, so the edge
    // bridges a pole and this is true. Equal heights or a zero slope at either end give false.
    return (s.p > 0 && s.q > 0 && p.GetZ() > q.GetZ()) || (s.p < 0 && s.q < 0 && p.GetZ() < q.GetZ());
}

// The four corners of a quadrilateral taken from a list of points in the given order.
void PickCorners(const C3DPoint* points, const C3DPoint* normals, const int* order, C3DPoint* q, C3DPoint* nq)
{
    for (int i = 0; i < 4; ++i) {
        q[i] = points[order[i]];
        nq[i] = normals[order[i]];
    }
}

} // namespace

bool CFunction::EdgeIsContinuous(const C3DPoint& p, const C3DPoint& q, const C3DPoint& np, const C3DPoint& nq) const
{
    if (m_bContinuityCheck == 0)
        return true;
    return !RunsAgainstSlopes(SlopeSignsOf(p, q, np, nq), p, q);
}

// Stricter than EdgeIsContinuous: slopes of opposite sign fail as well. 1/x^2 from x = -1 to x = 1
// rises at the first end and falls at the second with equal values, which EdgeIsContinuous accepts
// and this rejects.
bool CFunction::BoundaryIsContinuous(const C3DPoint& p, const C3DPoint& q, const C3DPoint& np, const C3DPoint& nq) const
{
    if (m_bContinuityCheck == 0)
        return true;
    const SlopeSigns s = SlopeSignsOf(p, q, np, nq);
    if (RunsAgainstSlopes(s, p, q))
        return false;
    return !((s.p > 0 && s.q < 0) || (s.p < 0 && s.q > 0));
}

bool CFunction::SlabEdgeTest(const C3DPoint& p, const C3DPoint& q, const C3DPoint& np, const C3DPoint& nq) const
{
    if (m_bContinuityCheck == 0)
        return true;
    const SlopeSigns s = SlopeSignsOf(p, q, np, nq);
    if ((s.p > 0 && s.q > 0) || (s.p < 0 && s.q < 0))
        return false;
    const double pz = p.GetZ(), qz = q.GetZ();
    return (!(s.p > 0) || qz > pz) && (!(s.p < 0) || qz < pz) && (!(s.q > 0) || pz > qz) && (!(s.q < 0) || pz < qz);
}

// Called when all three corners are MeshOutside, so the positions are in function coordinates and
// the normals unnormalised. That is enough here, as the test reads signs and the order of heights.
// One failing edge drops the whole slab.
bool CFunction::SlabIsContinuous(int t) const
{
    const auto& c = FineTriangles[t];
    const C3DPoint p0 = Position(c[0]), p1 = Position(c[1]), p2 = Position(c[2]);
    const C3DPoint n0 = Normal(c[0]), n1 = Normal(c[1]), n2 = Normal(c[2]);
    return SlabEdgeTest(p0, p1, n0, n1) && SlabEdgeTest(p0, p2, n0, n2) && SlabEdgeTest(p1, p2, n1, n2);
}

bool CFunction::TriangleIsContinuous(const C3DPoint* p, const C3DPoint* n) const
{
    return EdgeIsContinuous(p[0], p[1], n[0], n[1]) && EdgeIsContinuous(p[0], p[2], n[0], n[2]) &&
           EdgeIsContinuous(p[1], p[2], n[1], n[2]);
}

void CFunction::DrawPartialTriangle(int t, MeshSink& sink)
{
    const auto& c = FineTriangles[t];
    int inside = 0;
    for (unsigned int v : c)
        inside += MeshFlags[v] == MeshInside;
    if (inside == 1) {
        for (int j = 0; j < 3; ++j)
            if (MeshFlags[c[j]] == MeshInside)
                DrawOneInside(t, j, sink);
    } else if (inside == 2) {
        for (int k = 0; k < 3; ++k)
            if (MeshFlags[c[k]] != MeshInside)
                DrawTwoInside(t, k, sink);
    } else if (inside == 0) {
        // No corner is inside, but the surface may still cross the whole range between them. That
        // takes three defined corners with at least one on each side. With a range of -5 to 5,
        // heights 7, 8 and -6 go on to the slab; 7, 8 and 6 draw nothing.
        bool above = false, below = false;
        for (unsigned int v : c) {
            if (MeshFlags[v] != MeshOutside)
                return;
            above = above || MeshVertices[v][2] > m_dZMax;
            below = below || MeshVertices[v][2] < m_dZMin;
        }
        if (above && below && SlabIsContinuous(t))
            DrawSlab(t, sink);
    }
}

void CFunction::PrepareFoundPoint(C3DPoint& point, C3DPoint& normal)
{
    // The normal comes first: UnitNormalAt expects function coordinates, and ToViewSpace changes
    // the point in place.
    UnitNormalAt(point, normal);
    ToViewSpace(point);
}

C3DPoint CFunction::PointAtHeight(const C3DPoint& a, const C3DPoint& b, double z) const
{
    // Linear along the edge, so a and b must differ in height. From z = 4 to z = 8 with the plane
    // at 5, s is 0.25. The result takes z as given, not interpolated, so it lies exactly on the
    // plane.
    const double s = (z - a.GetZ()) / (b.GetZ() - a.GetZ());
    return C3DPoint(a.GetX() + (b.GetX() - a.GetX()) * s, a.GetY() + (b.GetY() - a.GetY()) * s, z);
}

// Finds where to cut on the way from an inside corner to one that is not inside. target and out
// are in function coordinates. Returns 0 with a point to cut at, or 1 with out back on the
// starting corner.
int CFunction::FindBoundaryPoint(unsigned int inside, const C3DPoint& target, C3DPoint& out, int targetFlag)
{
    C3DPoint c = Position(inside);
    FromViewSpace(c);
    const C3DPoint nc = Normal(inside);

    if (targetFlag == MeshOutside) {
        // A defined target is first tried with the point where the straight edge meets the z plane
        // it lies beyond. That point is on the chord, not evaluated; if its slopes contradict the
        // corner's, the search below takes over.
        const double bound = target.GetZ() > m_dZMax ? m_dZMax : m_dZMin;
        const C3DPoint crossing = PointAtHeight(c, target, bound);
        C3DPoint ncrossing;
        UnitNormalAt(crossing, ncrossing);
        if (BoundaryIsContinuous(c, crossing, nc, ncrossing)) {
            out = crossing;
            return 0;
        }
    }

    // Halve the way towards the target until the last defined point inside
    // the range is found to within a tiny share of the box's diagonal.
    const double xw = m_dXMax - m_dXMin, yw = m_dYMax - m_dYMin;
    // About 7.1e-5 for the default box of 10 by 10.
    const double tol = 5e-6 * std::sqrt(xw * xw + yw * yw);
    const bool polar = m_pFunction->m_bPolar || m_pFunction->m_bSpherical;
    C3DPoint g = c;
    // The step is measured from g, so the first probe is the target itself. On an edge 0.25 long
    // whose defined part ends at 0.1, the probes at 0.25 and 0.125 are refused and 0.0625 is
    // accepted; the step then becomes 0.1875 and reaches for the target again.
    double stepX = target.GetX() - c.GetX();
    double stepY = target.GetY() - c.GetY();
    for (int probe = 0; probe < 40; ++probe) {
        const double px = g.GetX() + stepX, py = g.GetY() + stepY;
        // Must precede Evaluate and Slopes, which work at the calculator's current x and y.
        SetCalculatorPoint(px, py);
        double m = m_pFunction->Evaluate();
        double fx = 0, fy = 0;
        Slopes(fx, fy);
        if (polar && (fx == UndefinedValue || fy == UndefinedValue))
            m = UndefinedValue;
        const bool defined = m != UndefinedValue;
        bool accepted = false;
        if (defined && m_dZMin <= m && m <= m_dZMax && fx != UndefinedValue && fy != UndefinedValue) {
            const C3DPoint p(px, py, m);
            C3DPoint np;
            UnitNormalAt(p, np);
            // Compared with the starting corner rather than with g, so a probe beyond a pole can
            // be refused although its value is defined and in range.
            accepted = BoundaryIsContinuous(c, p, nc, np);
            if (accepted) {
                g = p;
                stepX = target.GetX() - px;
                stepY = target.GetY() - py;
            }
        }
        if (!accepted) {
            stepX *= 0.5;
            stepY *= 0.5;
        }
        // An undefined probe does not end the search however short the step has become; the count
        // of 40 is then the limit.
        if (defined && std::sqrt(stepX * stepX + stepY * stepY) <= tol)
            break;
    }

    out = g;
    C3DPoint ng;
    UnitNormalAt(g, ng);
    if (!BoundaryIsContinuous(c, g, nc, ng)) {
        out = c;
        return 1;
    }
    // g still on c means that no probe got away from the corner, which the callers treat as a
    // failed search.
    return g.GetX() == c.GetX() && g.GetY() == c.GetY() ? 1 : 0;
}

// Draws the tip at corner j, cut off by a boundary point on each of its two edges. The other two
// corners must not be inside, since their positions go to the search as function coordinates.
void CFunction::DrawOneInside(int t, int j, MeshSink& sink)
{
    static constexpr int others[3][2] = {{1, 2}, {0, 2}, {0, 1}};
    const auto& c = FineTriangles[t];
    const unsigned int cj = c[j];
    const unsigned int o1 = c[others[j][0]], o2 = c[others[j][1]];
    C3DPoint b1, b2;
    const int r1 = FindBoundaryPoint(cj, Position(o1), b1, MeshFlags[o1]);
    const int r2 = FindBoundaryPoint(cj, Position(o2), b2, MeshFlags[o2]);
    // A failed search leaves its point on corner j, so the piece would have no area.
    if (r1 != 0 || r2 != 0)
        return;
    C3DPoint n1, n2;
    PrepareFoundPoint(b1, n1);
    PrepareFoundPoint(b2, n2);
    const C3DPoint pj = Position(cj), nj = Normal(cj);
    // The corner keeps its place, so the piece keeps the triangle's winding.
    C3DPoint v[3], n[3];
    switch (j) {
    case 0: v[0] = pj, n[0] = nj, v[1] = b1, n[1] = n1, v[2] = b2, n[2] = n2; break;
    case 1: v[0] = b1, n[0] = n1, v[1] = pj, n[1] = nj, v[2] = b2, n[2] = n2; break;
    default: v[0] = b1, n[0] = n1, v[1] = b2, n[1] = n2, v[2] = pj, n[2] = nj; break;
    }
    sink.DrawTriangle(v, n);
}

void CFunction::DrawTwoInside(int t, int k, MeshSink& sink)
{
    const auto& c = FineTriangles[t];
    const int ia = k == 0 ? 1 : 0;
    const int ib = k == 2 ? 1 : 2;
    const unsigned int a = c[ia], b = c[ib], ck = c[k];

    if (EdgeIsContinuous(Position(a), Position(b), Normal(a), Normal(b))) {
        // The two inside corners searched from, first and second, for each k.
        static constexpr int starts[3][2] = {{2, 1}, {0, 2}, {1, 0}};
        C3DPoint b0, b1;
        // B0 and B1 are searched in the order that continues the winding. For k = 0 they start
        // from c2 and then c1, giving the outline B0, B1, c1, c2.
        const int r0 = FindBoundaryPoint(c[starts[k][0]], Position(ck), b0, MeshFlags[ck]);
        const int r1 = FindBoundaryPoint(c[starts[k][1]], Position(ck), b1, MeshFlags[ck]);
        if (r0 == 1 && r1 == 1)
            return;
        C3DPoint nb0, nb1;
        PrepareFoundPoint(b0, nb0);
        PrepareFoundPoint(b1, nb1);
        // Quadrilateral corners by k, from (B0, B1, c0, c1, c2).
        static constexpr int order[3][4] = {{0, 1, 3, 4}, {2, 0, 1, 4}, {2, 3, 0, 1}};
        const C3DPoint points[5] = {b0, b1, Position(c[0]), Position(c[1]), Position(c[2])};
        const C3DPoint normals[5] = {nb0, nb1, Normal(c[0]), Normal(c[1]), Normal(c[2])};
        C3DPoint q[4], nq[4];
        PickCorners(points, normals, order[k], q, nq);
        auto draw = [&](int i0, int i1, int i2) {
            const C3DPoint v[3] = {q[i0], q[i1], q[i2]};
            const C3DPoint n[3] = {nq[i0], nq[i1], nq[i2]};
            sink.DrawTriangle(v, n);
        };
        if (r0 == 0 && r1 == 0) {
            draw(0, 1, 2);
            draw(0, 2, 3);
            return;
        }
        // A failed search left its point on the inside corner it started
        // from; the quadrilateral folds to the triangle without that corner.
        static constexpr int leftOut[3][2] = {{0, 1}, {1, 2}, {2, 0}};
        // For k = 2 with r1 == 1, B1 lies on c0 and the outline is c0, c1, B0, B1. skip is 0,
        // which leaves c1, B0, B1 in their old order and so with the same winding.
        const int skip = leftOut[k][r0 == 1 ? 0 : 1];
        int keep[3], n = 0;
        for (int i = 0; i < 4; ++i)
            if (i != skip)
                keep[n++] = i;
        draw(keep[0], keep[1], keep[2]);
        return;
    }

    // The edge between the inside corners jumps: draw each corner's own piece,
    // the other corner counting as undefined meanwhile.
    for (unsigned int corner : {a, b}) {
        const int self = corner == a ? ia : ib;
        const unsigned int other = corner == a ? b : a;
        // Flag and position change together: the search takes a corner that is not inside to be in
        // function coordinates, and MeshUndefined makes it skip the z plane crossing. The normal
        // can stay, as it is not read for a target.
        const int savedFlag = MeshFlags[other];
        const double saved[3] = {MeshVertices[other][0], MeshVertices[other][1], MeshVertices[other][2]};
        C3DPoint p = Position(other);
        FromViewSpace(p);
        MeshVertices[other][0] = p.GetX();
        MeshVertices[other][1] = p.GetY();
        MeshVertices[other][2] = p.GetZ();
        MeshFlags[other] = MeshUndefined;
        DrawOneInside(t, self, sink);
        // Must be undone before the next pass, which starts from this very corner. Neighbouring
        // triangles share the grid point too, and the loop in DrawPartialTriangle goes on testing
        // the flags.
        MeshFlags[other] = savedFlag;
        MeshVertices[other][0] = saved[0];
        MeshVertices[other][1] = saved[1];
        MeshVertices[other][2] = saved[2];
    }
}

void CFunction::SlabEdgePoints(const C3DPoint& lonely, const C3DPoint& other, C3DPoint& onLonelySide,
                               C3DPoint& onOtherSide) const
{
    const bool lonelyBelow = lonely.GetZ() < m_dZMin;
    // The edge runs through both planes. With lonely at z = -7, other at z = 9 and a range of -5
    // to 5, the points lie at 0.125 and 0.75 of the way.
    onLonelySide = PointAtHeight(lonely, other, lonelyBelow ? m_dZMin : m_dZMax);
    onOtherSide = PointAtHeight(lonely, other, lonelyBelow ? m_dZMax : m_dZMin);
}

void CFunction::DrawSlab(int t, MeshSink& sink)
{
    const auto& c = FineTriangles[t];
    int aboveCount = 0;
    for (unsigned int v : c)
        aboveCount += MeshVertices[v][2] > m_dZMax;
    // The lonely corner is the one alone on its side of the range.
    int l = 0;
    for (int i = 0; i < 3; ++i) {
        const bool above = MeshVertices[c[i]][2] > m_dZMax;
        // aboveCount is 1 or 2 here. With 1 the match is the single corner above; with 2 the
        // comparison looks for false and finds the single corner below.
        if (above == (aboveCount == 1))
            l = i;
    }
    static constexpr int others[3][2] = {{1, 2}, {0, 2}, {0, 1}};
    const C3DPoint lp = Position(c[l]);
    C3DPoint mL, mM, nL, nM;
    SlabEdgePoints(lp, Position(c[others[l][0]]), mL, mM);
    SlabEdgePoints(lp, Position(c[others[l][1]]), nL, nM);
    C3DPoint nmL, nmM, nnL, nnM;
    PrepareFoundPoint(mL, nmL);
    PrepareFoundPoint(mM, nmM);
    PrepareFoundPoint(nL, nnL);
    PrepareFoundPoint(nM, nnM);
    // Quadrilateral corners by the lonely corner, from (m_L, m_M, n_L, n_M).
    static constexpr int order[3][4] = {{2, 0, 1, 3}, {1, 0, 2, 3}, {1, 3, 2, 0}};
    const C3DPoint points[4] = {mL, mM, nL, nM};
    const C3DPoint normals[4] = {nmL, nmM, nnL, nnM};
    C3DPoint q[4], nq[4];
    PickCorners(points, normals, order[l], q, nq);
    DrawQuad(q, nq, sink);
}

// Splits along the diagonal from q[0] to q[2] and tests each half on its own, so one can be drawn
// without the other. The corners must come in order round the outline.
void CFunction::DrawQuad(const C3DPoint* q, const C3DPoint* nq, MeshSink& sink)
{
    const C3DPoint first[3] = {q[0], q[1], q[2]}, nfirst[3] = {nq[0], nq[1], nq[2]};
    if (TriangleIsContinuous(first, nfirst))
        sink.DrawTriangle(first, nfirst);
    const C3DPoint second[3] = {q[0], q[2], q[3]}, nsecond[3] = {nq[0], nq[2], nq[3]};
    if (TriangleIsContinuous(second, nsecond))
        sink.DrawTriangle(second, nsecond);
}
