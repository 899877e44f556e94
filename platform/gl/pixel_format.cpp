/*
 * Converts a pixel format request into a Qt surface format, and a surface format into a plain
 * description of its bits. The request is only a wish, so GLContext describes the format its
 * context reports instead.
 */
#include "platform/gl/pixel_format.h"

namespace gl {

QSurfaceFormat ChoosePixelFormat(const PixelFormatRequest& request)
{
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setSwapBehavior(request.double_buffer ? QSurfaceFormat::DoubleBuffer : QSurfaceFormat::SingleBuffer);
    // 24 bits or more give 8 a channel, 16 gives 5, and 8 or fewer give 3, 3 and 2.
    const int per_channel = request.colour_bits >= 24 ? 8 : request.colour_bits <= 8 ? 3 : 5;
    format.setRedBufferSize(per_channel);
    format.setGreenBufferSize(per_channel);
    format.setBlueBufferSize(request.colour_bits <= 8 ? 2 : per_channel);
    format.setAlphaBufferSize(0);
    format.setDepthBufferSize(request.depth_bits);
    format.setStencilBufferSize(0);
    return format;
}

PixelFormatDescriptor DescribePixelFormat(const QSurfaceFormat& format)
{
    PixelFormatDescriptor d;
    // Qt reports an unset size as -1, which counts as 0.
    d.red_bits = format.redBufferSize() > 0 ? format.redBufferSize() : 0;
    d.green_bits = format.greenBufferSize() > 0 ? format.greenBufferSize() : 0;
    d.blue_bits = format.blueBufferSize() > 0 ? format.blueBufferSize() : 0;
    d.alpha_bits = format.alphaBufferSize() > 0 ? format.alphaBufferSize() : 0;
    // With 8 bits a channel the shifts are 0, 8 and 16 and the colour bits 24, alpha left out.
    d.red_shift = 0;
    d.green_shift = d.red_bits;
    d.blue_shift = d.red_bits + d.green_bits;
    d.colour_bits = d.red_bits + d.green_bits + d.blue_bits;
    d.depth_bits = format.depthBufferSize() > 0 ? format.depthBufferSize() : 0;
    d.double_buffer = format.swapBehavior() != QSurfaceFormat::SingleBuffer;
    d.needs_palette = d.colour_bits > 0 && d.colour_bits <= 8;
    return d;
}

} // namespace gl
