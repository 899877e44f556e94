// The surface mesh: sampling, flags, normals, and the clipping of triangles
// that leave the z range or the function's domain.
#include "mesh_recorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>

namespace {

int Point(int row, int column) { return MeshColumns * row + column; }

double Sum(const std::vector<double>& v) { return std::accumulate(v.begin(), v.end(), 0.0); }

// Area in x and y (view units, the whole box is 100) where zmin <= a x + b y + c
// <= zmax over the default box, by fine integration over x.
double PlaneAreaInside(double a, double b, double c, double zmin = -5, double zmax = 5)
{
    const int steps = 200000;
    const double h = 10.0 / steps;
    double area = 0;
    for (int s = 0; s < steps; ++s) {
        const double x = -5 + (s + 0.5) * h;
        double lo = -5, hi = 5;
        const double r0 = zmin - a * x - c, r1 = zmax - a * x - c;
        if (b > 0)
            lo = std::max(lo, r0 / b), hi = std::min(hi, r1 / b);
        else if (b < 0)
            lo = std::max(lo, r1 / b), hi = std::min(hi, r0 / b);
        else if (r0 > 0 || r1 < 0)
            continue;
        area += std::max(0.0, hi - lo) * h;
    }
    return area;
}

// True when some clipped triangle has corners on both sides of view x = at.
bool SomeClippedTriangleSpans(const MeshRecorder& r, double at)
{
    return std::any_of(r.clipped.begin(), r.clipped.end(), [&](const RecordedTriangle& t) {
        bool left = false, right = false;
        for (const C3DPoint& v : t.vertices) {
            left = left || v.GetX() < at - 1e-9;
            right = right || v.GetX() > at + 1e-9;
        }
        return left && right;
    });
}

} // namespace

TEST(SurfaceMesh, TrianglesCoverEveryCellInTableOrder)
{
    EXPECT_EQ(FineTriangles[0], (std::array<unsigned int, 3>{0, 41, 42}));
    EXPECT_EQ(FineTriangles[1], (std::array<unsigned int, 3>{0, 42, 1}));
    // Row 1, column 2: v = 43, triangles 2 * 42 and 2 * 42 + 1.
    EXPECT_EQ(FineTriangles[84], (std::array<unsigned int, 3>{43, 84, 85}));
    EXPECT_EQ(FineTriangles[85], (std::array<unsigned int, 3>{43, 85, 44}));
    EXPECT_EQ(FineTriangles[3199], (std::array<unsigned int, 3>{1638, 1680, 1639}));
}

TEST(SurfaceMesh, FlatSurfaceIsDrawnWholeFromTheArrays)
{
    MeshUnderTest m;
    MeshRecorder r = m.Draw("0");
    for (int k = 0; k < MeshGridPoints; ++k) {
        ASSERT_EQ(m.mesh->MeshFlags[k], MeshInside) << k;
        EXPECT_EQ(m.mesh->MeshNormals[k][0], 0);
        EXPECT_EQ(m.mesh->MeshNormals[k][1], 0);
        EXPECT_EQ(m.mesh->MeshNormals[k][2], 1);
    }
    ASSERT_EQ(r.indexed.size(), 3200u);
    EXPECT_TRUE(std::equal(r.indexed.begin(), r.indexed.end(), FineTriangles.begin()));
    EXPECT_TRUE(r.clipped.empty());
    EXPECT_EQ(r.vertices, &m.mesh->MeshVertices[0][0]);
    EXPECT_EQ(r.normals, &m.mesh->MeshNormals[0][0]);
    EXPECT_EQ(r.beginCount, 1);
    EXPECT_EQ(r.endCount, 1);
    EXPECT_NEAR(Sum(r.SignedAreas()), 100, 1e-9);
}

TEST(SurfaceMesh, GridRunsFromTopRowAndLeftColumnIntoTheViewCube)
{
    MeshUnderTest m;
    m.Draw("x+y/8");
    // Row 0 is ymax, row 40 ymin; column 0 is xmin. The box is the view cube.
    const double* first = m.mesh->MeshVertices[Point(0, 0)];
    EXPECT_DOUBLE_EQ(first[0], -5);
    EXPECT_DOUBLE_EQ(first[1], 5);
    EXPECT_DOUBLE_EQ(first[2], -5 + 5.0 / 8);
    const double* p = m.mesh->MeshVertices[Point(40, 12)];
    EXPECT_DOUBLE_EQ(p[0], -2);
    EXPECT_DOUBLE_EQ(p[1], -5);
}

TEST(SurfaceMesh, SurfaceAboveTheRangeDrawsNothing)
{
    MeshUnderTest m;
    MeshRecorder r = m.Draw("10");
    for (int k = 0; k < MeshGridPoints; ++k) {
        ASSERT_EQ(m.mesh->MeshFlags[k], MeshOutside);
        // Outside points keep function coordinates.
        EXPECT_EQ(m.mesh->MeshVertices[k][2], 10);
    }
    EXPECT_TRUE(r.indexed.empty());
    EXPECT_TRUE(r.clipped.empty());
}

TEST(SurfaceMesh, ValuesOnTheBoundsAreInside)
{
    for (const char* text : {"5", "-5"}) {
        MeshUnderTest m;
        MeshRecorder r = m.Draw(text);
        EXPECT_EQ(std::count(std::begin(m.mesh->MeshFlags), std::end(m.mesh->MeshFlags) - 1, MeshInside),
                  MeshGridPoints)
            << text;
        EXPECT_EQ(r.indexed.size(), 3200u) << text;
    }
}

TEST(SurfaceMesh, NormalsComeFromTheSymbolicSlopesAndTheScales)
{
    struct Case {
        const char* text;
        double x0, x1; // x range; y and z stay -5 .. 5
        int row, column;
        double nx, ny, nz; // before normalising
        double scaleX;
    } cases[] = {
        {"x", -5, 5, 7, 3, -1, 0, 1, 1},
        // Half the x range: columns 0.125 apart, x scale 2.
        {"x", -2.5, 2.5, 0, 1, -1, 0, 2, 2},
        {"x*y", -5, 5, 26, 28, 1.5, -2, 1, 1}, // at (2, -1.5): slopes y = -1.5 and x = 2
        // A function of r takes the Cartesian slopes: at (3, 4) they are 0.6, 0.8.
        {"r", -5, 5, 4, 32, -0.6, -0.8, 1, 1},
        {"y^2", -5, 5, 12, 0, 0, -4, 1, 1}, // at y = 2; no x, so the x slope is 0
    };
    for (const Case& c : cases) {
        MeshUnderTest m;
        m.SetBox(c.x0, c.x1, -5, 5, -5, 5);
        m.Draw(c.text);
        EXPECT_DOUBLE_EQ(m.mesh->m_dScaleX, c.scaleX) << c.text;
        const int k = Point(c.row, c.column);
        ASSERT_EQ(m.mesh->MeshFlags[k], MeshInside) << c.text;
        const double len = std::sqrt(c.nx * c.nx + c.ny * c.ny + c.nz * c.nz);
        EXPECT_NEAR(m.mesh->MeshNormals[k][0], c.nx / len, 1e-12) << c.text;
        EXPECT_NEAR(m.mesh->MeshNormals[k][1], c.ny / len, 1e-12) << c.text;
        EXPECT_NEAR(m.mesh->MeshNormals[k][2], c.nz / len, 1e-12) << c.text;
    }
}

TEST(SurfaceMesh, ZoomedColumnsAreAnEighthApart)
{
    MeshUnderTest m;
    m.SetBox(-2.5, 2.5, -5, 5, -5, 5);
    m.Draw("x");
    for (int i = 0; i < MeshColumns; ++i) {
        EXPECT_DOUBLE_EQ(m.mesh->MeshVertices[Point(3, i)][0], -5 + 0.25 * i);
        EXPECT_DOUBLE_EQ(m.mesh->MeshVertices[Point(3, i)][2], -2.5 + 0.125 * i);
    }
    EXPECT_NEAR(m.mesh->MeshNormals[0][0], -0.7071067811865475 / std::sqrt(2.5), 1e-12);
}

TEST(SurfaceMesh, UndefinedHalfIsClippedAtTheDomainEdge)
{
    MeshUnderTest m;
    MeshRecorder r = m.Draw("sqrt(x)");
    for (int j = 0; j < MeshColumns; ++j) {
        for (int i = 0; i < 20; ++i)
            ASSERT_EQ(m.mesh->MeshFlags[Point(j, i)], MeshUndefined) << j << "," << i;
        for (int i = 21; i < MeshColumns; ++i)
            ASSERT_EQ(m.mesh->MeshFlags[Point(j, i)], MeshInside) << j << "," << i;
    }
    EXPECT_EQ(m.mesh->MeshVertices[Point(0, 3)][0], -4.25); // function coordinates
    ASSERT_FALSE(r.clipped.empty());
    // Whole triangles from column 21 on; the strip next to x = 0 is clipped
    // to within a hair of the edge, every new corner on the surface.
    EXPECT_EQ(r.indexed.size(), 2u * 40 * 19);
    double leftmost = 5;
    for (const RecordedTriangle& t : r.clipped)
        for (int c = 0; c < 3; ++c) {
            const C3DPoint& v = t.vertices[c];
            EXPECT_GE(v.GetX(), 0);
            leftmost = std::min(leftmost, v.GetX());
            EXPECT_NEAR(v.GetZ(), std::sqrt(v.GetX()), 1e-9);
            EXPECT_NEAR(t.normals[c].GetX() * t.normals[c].GetX() + t.normals[c].GetY() * t.normals[c].GetY() +
                            t.normals[c].GetZ() * t.normals[c].GetZ(),
                        1, 1e-9);
        }
    EXPECT_LT(leftmost, 1e-4);
    const std::vector<double> areas = r.SignedAreas();
    EXPECT_GE(*std::min_element(areas.begin(), areas.end()), 0);
    EXPECT_NEAR(Sum(areas), 50, 1e-3);
}

// Planes are cut exactly at the z planes, so what is drawn covers exactly the
// part of the box where the plane is inside the range, in the grid's winding.
TEST(SurfaceMesh, PlanesAreCutExactlyAtTheZPlanes)
{
    struct Case {
        const char* text;
        double a, b, c;
    } cases[] = {
        {"3*x+2*y", 3, 2, 0},   {"x+y", 1, 1, 0},    {"0.5*x-4", 0.5, 0, -4},
        {"8*x+6*y+2", 8, 6, 2}, {"x-y+5", 1, -1, 5}, {"-2*y+1", 0, -2, 1},
    };
    for (bool check : {true, false})
        for (const Case& c : cases) {
            MeshUnderTest m;
            m.mesh->m_bContinuityCheck = check;
            MeshRecorder r = m.Draw(c.text);
            const std::vector<double> areas = r.SignedAreas();
            EXPECT_GE(*std::min_element(areas.begin(), areas.end()), -1e-12) << c.text;
            EXPECT_NEAR(Sum(areas), PlaneAreaInside(c.a, c.b, c.c), 1e-6) << c.text << " check " << check;
            for (const RecordedTriangle& t : r.clipped)
                for (const C3DPoint& v : t.vertices) {
                    EXPECT_NEAR(v.GetZ(), c.a * v.GetX() + c.b * v.GetY() + c.c, 1e-9) << c.text;
                    EXPECT_LE(std::abs(v.GetZ()), 5 + 1e-9) << c.text;
                }
        }
}

TEST(SurfaceMesh, OneCornerInsideGivesOneTriangleToTheCrossings)
{
    // One cell where the corners take 6, 6 and 4: z = 6 - 8 (x + 5) over the
    // first column, so the triangle (v, v+41, v+42) of cell (0, 0) has
    // corners at 6, 6 and 4.
    MeshUnderTest m;
    MeshRecorder r = m.Draw("6-8*(x+5)");
    ASSERT_EQ(m.mesh->MeshFlags[Point(0, 0)], MeshOutside);
    ASSERT_EQ(m.mesh->MeshFlags[Point(1, 1)], MeshInside);
    const auto first = std::find_if(r.clipped.begin(), r.clipped.end(), [](const RecordedTriangle& t) {
        return t.vertices[2].GetX() == -4.75 && t.vertices[2].GetY() == 4.75;
    });
    ASSERT_NE(first, r.clipped.end());
    // The inside corner is the third; the two new ones lie at z = 5.
    EXPECT_DOUBLE_EQ(first->vertices[0].GetZ(), 5);
    EXPECT_DOUBLE_EQ(first->vertices[1].GetZ(), 5);
    EXPECT_DOUBLE_EQ(first->vertices[0].GetX(), -5 + 0.125);
    EXPECT_DOUBLE_EQ(first->vertices[1].GetX(), -5 + 0.125);
    // Searched towards the first corner (the diagonal), then the second.
    EXPECT_DOUBLE_EQ(first->vertices[0].GetY(), 4.875);
    EXPECT_DOUBLE_EQ(first->vertices[1].GetY(), 4.75);
}

TEST(SurfaceMesh, NothingBridgesThePoleWhileTheCheckIsOn)
{
    // x = 0 falls between columns 20 and 21, where 1/x runs from -8 to 8.
    for (bool check : {true, false}) {
        MeshUnderTest m;
        m.SetBox(-5.125, 4.875, -5, 5, -5, 5);
        m.mesh->m_bContinuityCheck = check;
        MeshRecorder r = m.Draw("1/x");
        EXPECT_EQ(SomeClippedTriangleSpans(r, 0.125), !check) << check;
    }
}

TEST(SurfaceMesh, JumpBetweenTwoInsideCornersSplitsTheTriangle)
{
    // With z up to 10 the corners next to the pole are inside on both sides;
    // where the third corner leaves the range the piece is clipped, and the
    // check keeps each side's part on its own side.
    for (bool check : {true, false}) {
        MeshUnderTest m;
        m.SetBox(-5.125, 4.875, -5, 5, -10, 10);
        m.mesh->m_bContinuityCheck = check;
        MeshRecorder r = m.Draw("1/x+2*y");
        ASSERT_FALSE(r.clipped.empty());
        const double poleView = (0 + 5.125) * 1 - 5;
        EXPECT_EQ(SomeClippedTriangleSpans(r, poleView), !check) << check;
    }
}

TEST(SurfaceMesh, SteepPlaneLeavesItsBandOutWhileTheCheckIsOn)
{
    // The plane crosses the whole range between columns 20 and 21.
    MeshUnderTest on;
    MeshRecorder drawn = on.Draw("100*x-12.5");
    EXPECT_TRUE(drawn.indexed.empty());
    EXPECT_TRUE(drawn.clipped.empty());

    MeshUnderTest off;
    off.mesh->m_bContinuityCheck = 0;
    MeshRecorder band = off.Draw("100*x-12.5");
    EXPECT_TRUE(band.indexed.empty());
    EXPECT_EQ(band.clipped.size(), 4u * 40);
    for (const RecordedTriangle& t : band.clipped)
        for (const C3DPoint& v : t.vertices) {
            EXPECT_NEAR(v.GetZ(), 100 * v.GetX() - 12.5, 1e-9);
            EXPECT_LE(std::abs(v.GetZ()), 5 + 1e-12);
        }
    const std::vector<double> areas = band.SignedAreas();
    EXPECT_GE(*std::min_element(areas.begin(), areas.end()), 0);
    EXPECT_NEAR(Sum(areas), 1.0, 1e-9); // x from 0.075 to 0.175, all of y
}

TEST(SurfaceMesh, UndefinedEverywhereDrawsNothing)
{
    MeshUnderTest m;
    MeshRecorder r = m.Draw("sqrt(-1-x^2)");
    EXPECT_EQ(std::count(std::begin(m.mesh->MeshFlags), std::end(m.mesh->MeshFlags) - 1, MeshUndefined),
              MeshGridPoints);
    EXPECT_TRUE(r.indexed.empty());
    EXPECT_TRUE(r.clipped.empty());
}

TEST(SurfaceMesh, ViewSpaceRoundTrips)
{
    MeshUnderTest m;
    m.SetBox(1, 3, -2, 6, 0, 0.5);
    m.Draw("x");
    C3DPoint p(2, 2, 0.25);
    m.mesh->ToViewSpace(p);
    EXPECT_DOUBLE_EQ(p.GetX(), 0);
    EXPECT_DOUBLE_EQ(p.GetY(), 0);
    EXPECT_DOUBLE_EQ(p.GetZ(), 0);
    m.mesh->FromViewSpace(p);
    EXPECT_DOUBLE_EQ(p.GetX(), 2);
    EXPECT_DOUBLE_EQ(p.GetY(), 2);
    EXPECT_DOUBLE_EQ(p.GetZ(), 0.25);
}

TEST(SurfaceMesh, SlantedDomainEdgeIsFollowedWhereSearchesFail)
{
    // Defined where u = (x + 5) - (y - 4.75) / 2 >= 0, with finite slopes up
    // to its edge, which runs through grid points every second row. From such
    // a point the way to an undefined corner holds nothing defined, so that
    // search fails and its quadrilateral folds to the triangle inside.
    MeshUnderTest m;
    MeshRecorder r = m.Draw("((x+5)-(y-4.75)/2)^1.5/20");
    ASSERT_EQ(m.mesh->MeshFlags[Point(0, 0)], MeshUndefined);
    ASSERT_EQ(m.mesh->MeshFlags[Point(1, 0)], MeshInside) << "on the edge";
    const std::vector<double> areas = r.SignedAreas();
    EXPECT_GE(*std::min_element(areas.begin(), areas.end()), -1e-12);
    auto f = [](double x, double y) { return std::pow((x + 5) - (y - 4.75) / 2, 1.5) / 20; };
    for (const RecordedTriangle& t : r.clipped)
        for (const C3DPoint& v : t.vertices) {
            ASSERT_GE((v.GetX() + 5) - (v.GetY() - 4.75) / 2, -1e-9);
            EXPECT_NEAR(v.GetZ(), std::min(f(v.GetX(), v.GetY()), 5.0), 1e-6);
        }
    // The drawn area is the domain's part of the box where the value is at most 5.
    double expected = 0;
    const int steps = 2000;
    const double h = 10.0 / steps;
    for (int a = 0; a < steps; ++a)
        for (int b = 0; b < steps; ++b) {
            const double x = -5 + (a + 0.5) * h, y = -5 + (b + 0.5) * h;
            const double u = (x + 5) - (y - 4.75) / 2;
            expected += u >= 0 && f(x, y) <= 5 ? h * h : 0;
        }
    EXPECT_NEAR(Sum(areas), expected, 0.02);
}

TEST(SurfaceMesh, PlaneOfRadiusAndAngleIsWholeOnBothSidesOfTheYAxis)
{
    // r sin(theta) is y wherever the angle runs the full turn; an angle only
    // within +-pi/2 flips the plane left of the y axis.
    MeshUnderTest m;
    MeshRecorder r = m.Draw("r*sin(theta)");
    CMathFunction& f = *m.mesh->m_pFunction;
    int left_inside = 0;
    for (int row = 0; row < MeshColumns; ++row)
        for (int column = 0; column < MeshColumns; ++column) {
            const double x = -5 + 0.25 * column, y = 5 - 0.25 * row;
            m.calc.m_dX = x;
            m.calc.m_dY = y;
            if (x == 0 && y == 0) {
                EXPECT_EQ(f.Evaluate(), UndefinedValue) << "no angle at the origin";
                continue;
            }
            EXPECT_NEAR(f.Evaluate(), y, 1e-12) << x << ", " << y;
            const int k = Point(row, column);
            EXPECT_NE(m.mesh->MeshFlags[k], MeshUndefined) << "slopes on the y axis too, " << x << ", " << y;
            if (m.mesh->MeshFlags[k] != MeshInside)
                continue; // a hair beyond the z range at the top and bottom rows
            EXPECT_NEAR(m.mesh->MeshVertices[k][2], m.mesh->MeshVertices[k][1], 1e-12) << x << ", " << y;
            // One plane, one normal: (0, -1, 1) / sqrt 2 wherever it is lit.
            EXPECT_NEAR(m.mesh->MeshNormals[k][0], 0, 1e-9) << x << ", " << y;
            EXPECT_NEAR(m.mesh->MeshNormals[k][1], -std::sqrt(0.5), 1e-9) << x << ", " << y;
            EXPECT_NEAR(m.mesh->MeshNormals[k][2], std::sqrt(0.5), 1e-9) << x << ", " << y;
            left_inside += x < 0;
        }
    EXPECT_GT(left_inside, 19 * 41) << "the half left of the y axis is drawn";
}
