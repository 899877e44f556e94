// Device-context handles: a painter is found by its number while its
// handle lives, and by no other number.
#include "platform/forms/device_context.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <memory>

TEST(DeviceContext, HandleFindsItsPainterOnlyWhileItLives)
{
    QImage a(4, 4, QImage::Format_RGB32), b(4, 4, QImage::Format_RGB32);
    // Declared after the images, so the painters end before the images they draw on are destroyed.
    QPainter pa(&a), pb(&b);
    std::int32_t stale = 0;
    {
        forms::DeviceContext first(pa);
        forms::DeviceContext second(pb);
        EXPECT_NE(first.handle(), second.handle());
        EXPECT_EQ(forms::DeviceContext::Find(first.handle()), &pa);
        EXPECT_EQ(forms::DeviceContext::Find(second.handle()), &pb);
        // Copied out so that the number can be tried once its handle is gone.
        stale = first.handle();
    }
    EXPECT_EQ(forms::DeviceContext::Find(stale), nullptr);
    forms::DeviceContext again(pa);
    EXPECT_NE(again.handle(), stale) << "a handle is never given out twice";
    // The old number is tried again while the same painter has a new handle, since it must not
    // lead back to that painter.
    for (std::int32_t nothing : {0, -1, 1, stale})
        EXPECT_EQ(forms::DeviceContext::Find(nothing), nullptr) << nothing;
}
