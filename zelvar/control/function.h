// CFunction: the surface mesh of one control. It samples the calculator's "F1"
// on a 41 x 41 grid over the view box, keeps the points inside the z range in
// view coordinates with unit normals from the symbolic slopes, and draws the
// surface, clipping the triangles that leave the range or the function's domain.
#pragma once

#include "zelvar/control/c3d_point.h"
#include "zelvar/control/mesh_sink.h"
#include "zelvar/control/triangle_tables.h"

class CMathFunction;

// What a grid point is, and so what its position and normal hold.
enum MeshFlag : int {
    MeshUndefined = 0, // value or a slope undefined: (x, y, value) in function coordinates
    MeshInside = 1,    // zmin <= value <= zmax: view coordinates, unit normal
    MeshOutside = 2,   // defined but outside: function coordinates, normal not normalised
};

class CFunction {
public:
    CFunction() = default;

    void ComputeMesh();
    // Draws through GL into the current context (or the list being compiled).
    void DrawMesh();
    void DrawMesh(MeshSink& sink);

    // The unit normal at the point's x and y (function coordinates); out is
    // left as it was when the normal has no length.
    void UnitNormalAt(const C3DPoint& point, C3DPoint& out);
    void ToViewSpace(C3DPoint& point) const;
    void FromViewSpace(C3DPoint& point) const;

    CMathFunction* m_pFunction = nullptr; // the calculator's "F1", not owned
    double m_dXMin = -5, m_dXMax = 5;
    double m_dYMin = -5, m_dYMax = 5;
    double m_dZMin = -5, m_dZMax = 5;
    // 1 applies the continuity tests to clipped edges, 0 counts them as passed.
    int m_bContinuityCheck = 1;

    double MeshVertices[MeshArrayEntries][3] = {};
    double MeshNormals[MeshArrayEntries][3] = {};
    int MeshFlags[MeshArrayEntries] = {};
    double m_dScaleX = 1, m_dScaleY = 1, m_dScaleZ = 1;

private:
    // Slopes of "F1" at the calculator's current x and y.
    void Slopes(double& fx, double& fy);
    void NormalFromSlopes(double fx, double fy, double* n) const;
    void SetCalculatorPoint(double x, double y);

    C3DPoint Position(unsigned int corner) const
    {
        return C3DPoint(MeshVertices[corner][0], MeshVertices[corner][1], MeshVertices[corner][2]);
    }
    C3DPoint Normal(unsigned int corner) const
    {
        return C3DPoint(MeshNormals[corner][0], MeshNormals[corner][1], MeshNormals[corner][2]);
    }

    // Clipping of the triangles that are not wholly inside.
    void DrawPartialTriangle(int t, MeshSink& sink);
    void DrawOneInside(int t, int j, MeshSink& sink);
    void DrawTwoInside(int t, int k, MeshSink& sink);
    void DrawSlab(int t, MeshSink& sink);
    void DrawQuad(const C3DPoint* q, const C3DPoint* nq, MeshSink& sink);
    int FindBoundaryPoint(unsigned int inside, const C3DPoint& target, C3DPoint& out, int targetFlag);
    void SlabEdgePoints(const C3DPoint& lonely, const C3DPoint& other, C3DPoint& onLonelySide,
                        C3DPoint& onOtherSide) const;
    // A point found in function coordinates gets its normal, then moves to view coordinates.
    void PrepareFoundPoint(C3DPoint& point, C3DPoint& normal);
    C3DPoint PointAtHeight(const C3DPoint& a, const C3DPoint& b, double z) const;

    // Continuity tests; each passes while the check is off.
    bool EdgeIsContinuous(const C3DPoint& p, const C3DPoint& q, const C3DPoint& np, const C3DPoint& nq) const;
    bool BoundaryIsContinuous(const C3DPoint& p, const C3DPoint& q, const C3DPoint& np, const C3DPoint& nq) const;
    bool SlabEdgeTest(const C3DPoint& p, const C3DPoint& q, const C3DPoint& np, const C3DPoint& nq) const;
    bool SlabIsContinuous(int t) const;
    bool TriangleIsContinuous(const C3DPoint* p, const C3DPoint* n) const;
};
