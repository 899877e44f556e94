#include "platform/gl/pixel_format.h"

#include <gtest/gtest.h>

TEST(PixelFormat, AsksForTheFixedFunctionPipelineWithDepthAndNoAlpha)
{
    const QSurfaceFormat f = gl::ChoosePixelFormat({});
    EXPECT_EQ(f.profile(), QSurfaceFormat::CompatibilityProfile);
    EXPECT_EQ(f.renderableType(), QSurfaceFormat::OpenGL);
    EXPECT_EQ(f.swapBehavior(), QSurfaceFormat::DoubleBuffer);
    EXPECT_EQ(f.depthBufferSize(), 32);
    EXPECT_EQ(f.alphaBufferSize(), 0);
    EXPECT_EQ(f.stencilBufferSize(), 0);
    const gl::PixelFormatDescriptor d = gl::DescribePixelFormat(f);
    EXPECT_EQ(d.colour_bits, 24);
    EXPECT_TRUE(d.double_buffer);
    EXPECT_FALSE(d.needs_palette);
}

TEST(PixelFormat, EightBitFormatsPackThreeThreeTwoAndNeedAPalette)
{
    gl::PixelFormatRequest request;
    request.colour_bits = 8;
    request.double_buffer = false;
    const gl::PixelFormatDescriptor d = gl::DescribePixelFormat(gl::ChoosePixelFormat(request));
    EXPECT_EQ(d.colour_bits, 8);
    EXPECT_EQ(d.red_bits, 3);
    EXPECT_EQ(d.red_shift, 0);
    EXPECT_EQ(d.green_bits, 3);
    EXPECT_EQ(d.green_shift, 3);
    EXPECT_EQ(d.blue_bits, 2);
    EXPECT_EQ(d.blue_shift, 6);
    EXPECT_TRUE(d.needs_palette);
    EXPECT_FALSE(d.double_buffer);
}
