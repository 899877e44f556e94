// MeshSink: where the surface mesh sends its triangles. The product draws them
// with GL; tests record them.
#pragma once

#include "zelvar/control/c3d_point.h"

class MeshSink {
public:
    virtual ~MeshSink() = default;
    // The grid's vertex and normal arrays, three doubles per entry, for the
    // indexed triangles that follow; both faces filled.
    virtual void BeginArrays(const double* vertices, const double* normals) = 0;
    // One whole grid triangle by three indices into the arrays.
    virtual void DrawIndexedTriangle(const unsigned int* indices) = 0;
    // One clipped triangle in view coordinates, a normal before each vertex.
    virtual void DrawTriangle(const C3DPoint* vertices, const C3DPoint* normals) = 0;
    virtual void EndArrays() = 0;
};
