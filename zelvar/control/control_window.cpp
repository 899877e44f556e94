/*
 * Forwards painting, resizing, destruction and the GL square's mouse and expose events to the
 * control, which does the work. The control is held by reference and must outlive the window,
 * because the destructor still calls it.
 */
#include "zelvar/control/control_window.h"

#include "zelvar/control/surf_ctl.h"

#include <QPaintEvent>
#include <QPainter>

ControlWindow::ControlWindow(CKVO_SurfCtlV1& control, QWidget* parent) : QWidget(parent), m_control(control)
{
    // The control paints every pixel itself; the system erases nothing.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
}

// This body runs before QWidget's destructor deletes the child widgets.
ControlWindow::~ControlWindow() { m_control.OnDestroy(); }

void ControlWindow::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    m_control.OnDraw(painter, event->rect());
}

void ControlWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_control.OnSize();
}

void ControlWindow::GLButtonDown(int x, int y) { m_control.OnGLButtonDown(x, y); }
void ControlWindow::GLMouseMove(int x, int y) { m_control.OnGLMouseMove(x, y); }
void ControlWindow::GLButtonUp() { m_control.OnGLButtonUp(); }
void ControlWindow::GLExposed() { m_control.OnGLExposed(); }
