/*
 * Reads the pointer position from Qt's QCursor into a plain ScreenPoint.
 */
#include "platform/system/cursor_position.h"

#include <QCursor>

ScreenPoint cursor_position()
{
    const QPoint p = QCursor::pos();
    return {p.x(), p.y()};
}
