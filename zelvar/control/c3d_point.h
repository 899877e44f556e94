// C3DPoint: a point or vector of three doubles, laid out as the GL vertex and
// normal calls take them.
#pragma once

class C3DPoint {
public:
    C3DPoint() = default;
    C3DPoint(double x, double y, double z) : m_x(x), m_y(y), m_z(z) {}

    void SetX(double x) noexcept { m_x = x; }
    double GetX() const noexcept { return m_x; }
    void SetY(double y) noexcept { m_y = y; }
    double GetY() const noexcept { return m_y; }
    void SetZ(double z) noexcept { m_z = z; }
    double GetZ() const noexcept { return m_z; }

    void Set(const double* xyz) noexcept
    {
        m_x = xyz[0];
        m_y = xyz[1];
        m_z = xyz[2];
    }
    // x, y and z as one array of three.
    double* GetData() noexcept { return &m_x; }
    const double* GetData() const noexcept { return &m_x; }

private:
    double m_x = 0;
    double m_y = 0;
    double m_z = 0;
};
