// The control's own window: it paints the margin, the border and the GL
// square through the control, and hands the GL square's mouse to it.
#pragma once

#include "platform/gl/gl_window.h"

#include <QWidget>

class CKVO_SurfCtlV1;

class ControlWindow final : public QWidget, public gl::GLWindowHandler {
public:
    ControlWindow(CKVO_SurfCtlV1& control, QWidget* parent);
    // The control releases its GL objects while the GL square still exists.
    ~ControlWindow() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void GLButtonDown(int x, int y) override;
    void GLMouseMove(int x, int y) override;
    void GLButtonUp() override;
    void GLExposed() override;

    CKVO_SurfCtlV1& m_control;
};
