// A mesh sink that keeps what the mesh draws, for tests without a GL context.
#pragma once

#include "zelvar/control/function.h"
#include "zelvar/engine/calculator.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string_view>
#include <vector>

struct RecordedTriangle {
    std::array<C3DPoint, 3> vertices;
    std::array<C3DPoint, 3> normals;
};

class MeshRecorder final : public MeshSink {
public:
    void BeginArrays(const double* v, const double* n) override
    {
        vertices = v;
        normals = n;
        ++beginCount;
    }
    void DrawIndexedTriangle(const unsigned int* i) override { indexed.push_back({i[0], i[1], i[2]}); }
    void DrawTriangle(const C3DPoint* v, const C3DPoint* n) override
    {
        clipped.push_back({{v[0], v[1], v[2]}, {n[0], n[1], n[2]}});
    }
    void EndArrays() override { ++endCount; }

    // Twice the signed area in x and y (view coordinates) of every triangle
    // drawn, whole or clipped; positive for the grid's own winding.
    std::vector<double> SignedAreas() const
    {
        std::vector<double> areas;
        auto area = [](const double* a, const double* b, const double* c) {
            return 0.5 * ((b[0] - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (b[1] - a[1]));
        };
        for (const auto& t : indexed)
            areas.push_back(area(vertices + 3 * t[0], vertices + 3 * t[1], vertices + 3 * t[2]));
        for (const auto& t : clipped)
            areas.push_back(area(t.vertices[0].GetData(), t.vertices[1].GetData(), t.vertices[2].GetData()));
        return areas;
    }

    const double* vertices = nullptr;
    const double* normals = nullptr;
    int beginCount = 0;
    int endCount = 0;
    std::vector<std::array<unsigned int, 3>> indexed;
    std::vector<RecordedTriangle> clipped;
};

// A calculator and a mesh over its "F1", prepared the way the control
// prepares them before it samples a caption.
struct MeshUnderTest {
    CCalculator calc;
    std::unique_ptr<CFunction> mesh = std::make_unique<CFunction>();

    MeshUnderTest() { mesh->m_pFunction = calc.FindFunction("F1"); }

    // False when the text does not give a surface the control would draw.
    bool Prepare(std::string_view text)
    {
        CMathFunction& f = *mesh->m_pFunction;
        f.m_bAllowX = 1;
        f.m_bAllowY = 1;
        f.m_bAllowZ = 0;
        if (f.Parse(text) != 0)
            return false;
        const int d = f.AnalyseVariables();
        if (d < 1 || d > 3)
            return false;
        f.ComputeDerivatives();
        return true;
    }

    void SetBox(double x0, double x1, double y0, double y1, double z0, double z1)
    {
        mesh->m_dXMin = x0, mesh->m_dXMax = x1;
        mesh->m_dYMin = y0, mesh->m_dYMax = y1;
        mesh->m_dZMin = z0, mesh->m_dZMax = z1;
    }

    MeshRecorder Draw(std::string_view text)
    {
        EXPECT_TRUE(Prepare(text)) << text;
        mesh->ComputeMesh();
        MeshRecorder recorder;
        mesh->DrawMesh(recorder);
        return recorder;
    }
};
