// The index table of the 40 x 40 cells of the 41 x 41 surface grid, two
// triangles per cell.
#pragma once

#include <array>

inline constexpr int MeshColumns = 41;
inline constexpr int MeshGridPoints = MeshColumns * MeshColumns; // 1681
inline constexpr int MeshArrayEntries = MeshGridPoints + 1;      // 1682
inline constexpr int MeshTriangles = 2 * 40 * 40;                // 3200

using TriangleTable = std::array<std::array<unsigned int, 3>, MeshTriangles>;

// Cell (row j, column i) with v = 41j + i gives triangle 2(40j + i) =
// (v, v+41, v+42) and triangle 2(40j + i) + 1 = (v, v+42, v+1).
constexpr TriangleTable BuildTriangleTables()
{
    TriangleTable table{};
    for (unsigned int j = 0; j < 40; ++j)
        for (unsigned int i = 0; i < 40; ++i) {
            unsigned int v = MeshColumns * j + i;
            unsigned int t = 2 * (40 * j + i);
            table[t] = {v, v + 41, v + 42};
            table[t + 1] = {v, v + 42, v + 1};
        }
    return table;
}

// Shared by every control; its contents never change.
inline constexpr TriangleTable FineTriangles = BuildTriangleTables();
