// GLMeshSink: draws the mesh's triangles with GL 1.1 vertex arrays and
// immediate-mode triangles into the current context.
#pragma once

#include "zelvar/control/mesh_sink.h"

class GLMeshSink final : public MeshSink {
public:
    void BeginArrays(const double* vertices, const double* normals) override;
    void DrawIndexedTriangle(const unsigned int* indices) override;
    void DrawTriangle(const C3DPoint* vertices, const C3DPoint* normals) override;
    void EndArrays() override;
};
