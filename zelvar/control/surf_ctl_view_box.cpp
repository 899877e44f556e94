// The view-box verbs: zoom, shift and reset of the box the surface is
// sampled in.
#include "zelvar/control/surf_ctl.h"

using namespace com;

// ---- view box ------------------------------------------------------------

void CKVO_SurfCtlV1::SyncRanges()
{
    // The mesh holds its own copy of the box, so a change to these members reaches it only through
    // this call.
    m_mesh.m_dXMin = m_dXMin;
    m_mesh.m_dXMax = m_dXMax;
    m_mesh.m_dYMin = m_dYMin;
    m_mesh.m_dYMax = m_dYMax;
    m_mesh.m_dZMin = m_dZMin;
    m_mesh.m_dZMax = m_dZMax;
}

void CKVO_SurfCtlV1::ViewBoxChanged()
{
    // The copy comes first, so that a repaint below already finds the new box in the mesh.
    SyncRanges();
    InvalidateSurface();
    InvalidateAxes();
    if (IsWindowPresent())
        RepaintNow();
}

HRESULT CKVO_SurfCtlV1::ZoomIn()
{
    // Keeps the centre and halves the width: 2 to 6 has w = 4 and c = 4, and becomes 3 to 5.
    auto halve = [](double& lo, double& hi) {
        double w = hi - lo, c = lo + w * 0.5;
        lo = c - w * 0.25;
        hi = c + w * 0.25;
    };
    halve(m_dXMin, m_dXMax);
    halve(m_dYMin, m_dYMax);
    // z halves about 0, not about its centre.
    m_dZMin *= 0.5;
    // So a z range of 2 to 6 becomes 1 to 3, where x would become 3 to 5.
    m_dZMax *= 0.5;
    ViewBoxChanged();
    return S_OK;
}

HRESULT CKVO_SurfCtlV1::ZoomOut()
{
    // Undoes halve, apart from rounding: 3 to 5 has w = 2 and c = 4, and becomes 2 to 6.
    auto twice = [](double& lo, double& hi) {
        double w = hi - lo, c = lo + w * 0.5;
        lo = c - w;
        hi = c + w;
    };
    twice(m_dXMin, m_dXMax);
    twice(m_dYMin, m_dYMax);
    m_dZMin *= 2;
    m_dZMax *= 2;
    ViewBoxChanged();
    return S_OK;
}

namespace {

// Moves a range by a quarter of its width; direction +1 or -1.
void shift_quarter(double& lo, double& hi, int direction)
{
    // For -5 to 5 and direction +1, q is 2.5 and the range becomes -2.5 to 7.5. The width stays,
    // so the opposite shift leads back.
    const double q = (hi - lo) * 0.25 * direction;
    lo += q;
    hi += q;
}

} // namespace

HRESULT CKVO_SurfCtlV1::ShiftPosX()
{
    shift_quarter(m_dXMin, m_dXMax, +1);
    ViewBoxChanged();
    return S_OK;
}

HRESULT CKVO_SurfCtlV1::ShiftNegX()
{
    shift_quarter(m_dXMin, m_dXMax, -1);
    ViewBoxChanged();
    return S_OK;
}

HRESULT CKVO_SurfCtlV1::ShiftPosY()
{
    shift_quarter(m_dYMin, m_dYMax, +1);
    ViewBoxChanged();
    return S_OK;
}

HRESULT CKVO_SurfCtlV1::ShiftNegY()
{
    shift_quarter(m_dYMin, m_dYMax, -1);
    ViewBoxChanged();
    return S_OK;
}

HRESULT CKVO_SurfCtlV1::ResetBoundaries()
{
    m_dXMin = m_dYMin = m_dZMin = -5;
    m_dXMax = m_dYMax = m_dZMax = 5;
    ViewBoxChanged();
    return S_OK;
}
