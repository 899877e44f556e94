// CFunction: the surface mesh of one control, sampling the calculator's "F1"
// over the control's view box.
#pragma once

class CMathFunction;

class CFunction {
public:
    CMathFunction* m_pFunction = nullptr; // the calculator's "F1", not owned
    double m_dXMin = -5, m_dXMax = 5;
    double m_dYMin = -5, m_dYMax = 5;
    double m_dZMin = -5, m_dZMax = 5;
    // 1 applies the continuity tests to clipped edges, 0 counts them as passed.
    int m_bContinuityCheck = 1;
};
