/*
 * Passes whole triangles to GL by index into the caller's arrays and cut ones by value.
 * BeginArrays hands over pointers, so both arrays must stay in place until the last indexed
 * triangle is drawn.
 */
#include "zelvar/control/gl_mesh_sink.h"

#include <GL/gl.h>

void GLMeshSink::BeginArrays(const double* vertices, const double* normals)
{
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glVertexPointer(3, GL_DOUBLE, 0, vertices);
    glNormalPointer(GL_DOUBLE, 0, normals);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

void GLMeshSink::DrawIndexedTriangle(const unsigned int* indices)
{
    glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_INT, indices);
}

void GLMeshSink::DrawTriangle(const C3DPoint* vertices, const C3DPoint* normals)
{
    glBegin(GL_TRIANGLES);
    for (int i = 0; i < 3; ++i) {
        // The normal goes first because glVertex3dv takes the current one.
        glNormal3dv(normals[i].GetData());
        glVertex3dv(vertices[i].GetData());
    }
    glEnd();
}

void GLMeshSink::EndArrays()
{
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
}
