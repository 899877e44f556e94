/*
 * Samples a function of x and y on a square grid, classifies each grid point, and draws the
 * surface as triangles. ComputeMesh stores the scales, positions, normals and flags that the other
 * methods read, so it must run before drawing or converting points and again when a range changes.
 * Evaluation goes through the calculator's shared x and y, which every sample overwrites.
 */
#include "zelvar/control/function.h"

#include "zelvar/control/gl_mesh_sink.h"
#include "zelvar/engine/calculator.h"
#include "zelvar/engine/math_function.h"

#include <cmath>

void CFunction::SetCalculatorPoint(double x, double y)
{
    m_pFunction->m_pCalculator->m_dX = x;
    m_pFunction->m_pCalculator->m_dY = y;
}

void CFunction::Slopes(double& fx, double& fy)
{
    CMathFunction& f = *m_pFunction;
    if (f.m_bPolar || f.m_bSpherical) {
        // Slopes by r and theta would tilt the normal wrongly; the mesh lies in x and y.
        fx = f.GetCartDXValue();
        fy = f.GetCartDYValue();
        return;
    }
    switch (f.m_nDimension) {
    case DimensionX:
        fx = f.GetDXValue();
        fy = 0;
        break;
    case DimensionY:
        // A function that does not use x is level along x, so its slope there is 0 without asking
        // for a derivative.
        fx = f.m_bUsesX == 1 ? f.GetDXValue() : 0;
        fy = f.GetDYValue();
        break;
    default: fx = fy = 0; break;
    }
}

// The normal of the surface as drawn in view coordinates; its z is positive.
void CFunction::NormalFromSlopes(double fx, double fy, double* n) const
{
    // The surface normal is (-fx, -fy, 1). Scaling the axes turns fx into fx * Z / X and fy into
    // fy * Z / Y; multiplying all through by X * Y removes the divisions. With fx 2, fy 0 and
    // scales 1, 1 and 0.5 this gives (-1, 0, 1). The result is not of unit length.
    n[0] = -fx * m_dScaleY * m_dScaleZ;
    n[1] = -fy * m_dScaleX * m_dScaleZ;
    n[2] = m_dScaleX * m_dScaleY;
}

void CFunction::ComputeMesh()
{
    // Each range is mapped to a length of 10, so its maximum must differ from its minimum. The
    // range 0 to 20 gives a scale of 0.5.
    m_dScaleX = 10 / (m_dXMax - m_dXMin);
    m_dScaleY = 10 / (m_dYMax - m_dYMin);
    m_dScaleZ = 10 / (m_dZMax - m_dZMin);
    const bool polar = m_pFunction->m_bPolar || m_pFunction->m_bSpherical;
    for (int j = 0; j < MeshColumns; ++j)
        for (int i = 0; i < MeshColumns; ++i) {
            const int k = MeshColumns * j + i;
            // The step is a fortieth of the range, so i = 40 lands on the maximum. Rows run the
            // other way: j = 0 is the largest y.
            const double x = m_dXMin + (m_dXMax - m_dXMin) * 0.025 * i;
            const double y = m_dYMax - (m_dYMax - m_dYMin) * 0.025 * j;
            SetCalculatorPoint(x, y);
            const double w = m_pFunction->Evaluate();
            // Slopes start as undefined, so a polar point without a value skips the derivatives
            // and is still flagged below.
            double fx = UndefinedValue, fy = UndefinedValue;
            if (!polar || w != UndefinedValue)
                Slopes(fx, fy);
            double* pos = MeshVertices[k];
            pos[0] = x;
            pos[1] = y;
            pos[2] = w;
            if (w == UndefinedValue || fx == UndefinedValue || fy == UndefinedValue) {
                MeshFlags[k] = MeshUndefined;
                continue;
            }
            double* n = MeshNormals[k];
            NormalFromSlopes(fx, fy, n);
            // Points inside the z range are moved to view space, -5 to 5 on each axis, and their
            // normals get unit length. Points outside keep function coordinates and the unscaled
            // normal, so the flag must be read before either array is used.
            if (m_dZMin <= w && w <= m_dZMax) {
                MeshFlags[k] = MeshInside;
                pos[0] = (x - m_dXMin) * m_dScaleX - 5;
                pos[1] = (y - m_dYMin) * m_dScaleY - 5;
                pos[2] = (w - m_dZMin) * m_dScaleZ - 5;
                const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
                n[0] /= len;
                n[1] /= len;
                n[2] /= len;
            } else {
                MeshFlags[k] = MeshOutside;
            }
        }
}

// Takes a point in function coordinates, not view space, and uses the scales from the last
// ComputeMesh. If the normal has no length, out keeps its old value.
void CFunction::UnitNormalAt(const C3DPoint& point, C3DPoint& out)
{
    SetCalculatorPoint(point.GetX(), point.GetY());
    double fx = 0, fy = 0;
    Slopes(fx, fy);
    double n[3];
    NormalFromSlopes(fx, fy, n);
    const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    if (len != 0)
        out = C3DPoint(n[0] / len, n[1] / len, n[2] / len);
}

void CFunction::ToViewSpace(C3DPoint& p) const
{
    // With x from 0 to 20, x = 15 becomes 15 * 0.5 - 5 = 2.5; FromViewSpace turns it back with 7.5
    // / 0.5 = 15.
    p = C3DPoint((p.GetX() - m_dXMin) * m_dScaleX - 5, (p.GetY() - m_dYMin) * m_dScaleY - 5,
                 (p.GetZ() - m_dZMin) * m_dScaleZ - 5);
}

void CFunction::FromViewSpace(C3DPoint& p) const
{
    p = C3DPoint((p.GetX() + 5) / m_dScaleX + m_dXMin, (p.GetY() + 5) / m_dScaleY + m_dYMin,
                 (p.GetZ() + 5) / m_dScaleZ + m_dZMin);
}

void CFunction::DrawMesh()
{
    GLMeshSink sink;
    DrawMesh(sink);
}

void CFunction::DrawMesh(MeshSink& sink)
{
    sink.BeginArrays(&MeshVertices[0][0], &MeshNormals[0][0]);
    for (int t = 0; t < MeshTriangles; ++t) {
        const auto& c = FineTriangles[t];
        // Indexed drawing needs three inside corners, since only those hold view coordinates and
        // unit normals. Any other triangle goes to DrawPartialTriangle, within the same
        // BeginArrays and EndArrays pair.
        if (MeshFlags[c[0]] == MeshInside && MeshFlags[c[1]] == MeshInside && MeshFlags[c[2]] == MeshInside)
            sink.DrawIndexedTriangle(c.data());
        else
            DrawPartialTriangle(t, sink);
    }
    sink.EndArrays();
}
