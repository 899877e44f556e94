/*
 * Turns bitmaps, image resources and a generated checkerboard into GL textures. Resources are
 * decoded to a bitmap record, which is resized to power-of-two sides, brought to 24 or 32 bits and
 * handed to UploadTexture with its bytes in blue, green, red order. A process-wide registry owns
 * the textures. Each one is tied to the context that was current when its name was made, and
 * uploads in another context do nothing. The setters just record values, which reach GL through
 * ApplyTextureParameters.
 */
#include "zelvar/control/gl_texture.h"

#include "zelvar/control/image_readers.h"
#include "zelvar/control/resources.h"

#include <QImage>

#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Every live texture of the process; the controls that made them delete them.
std::vector<std::unique_ptr<CGLTexture>>& Registry()
{
    static std::vector<std::unique_ptr<CGLTexture>> textures;
    return textures;
}

// The upload reads the first byte as blue, so colour holds blue in bits 16 to 23 and red in the
// lowest byte: 0x00FF8040 becomes blue 255, green 128, red 64.
void PutColour(std::uint8_t* texel, std::uint32_t colour, std::uint8_t alpha)
{
    texel[0] = static_cast<std::uint8_t>(colour >> 16);
    texel[1] = static_cast<std::uint8_t>(colour >> 8);
    texel[2] = static_cast<std::uint8_t>(colour);
    texel[3] = alpha;
}

QImage DibToImage(const DibImage* bitmap)
{
    const std::int32_t w = GetDibWidth(bitmap), h = GetDibHeight(bitmap);
    // Below 32 bits the fourth byte of the colour is not taken as alpha, and the pixels are made
    // opaque.
    const bool alpha = GetDibBitCount(bitmap) == 32;
    QImage image(w, h, QImage::Format_ARGB32);
    if (image.isNull())
        return image;
    RgbQuad c;
    for (std::int32_t y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (std::int32_t x = 0; x < w; ++x) {
            GetDibPixelColor(bitmap, x, y, &c);
            line[x] = qRgba(c.rgbRed, c.rgbGreen, c.rgbBlue, alpha ? c.rgbReserved : 255);
        }
    }
    return image;
}

// A bottom-up record of the given size and depth (24 or 32) from an image.
DibImagePtr ImageToDib(const QImage& source, int width, int height, int depth, StretchMode mode)
{
    const QImage image = source
                             .scaled(width, height, Qt::IgnoreAspectRatio,
                                     mode == StretchMode::Halftone ? Qt::SmoothTransformation : Qt::FastTransformation)
                             .convertToFormat(QImage::Format_ARGB32);
    // A null source comes through scaling as a null image, so a failed DibToImage ends here as a
    // null record.
    DibImagePtr record = CreateDibImage(width, height, depth, 0);
    if (!record || image.isNull())
        return nullptr;
    // 3 or 4 bytes a pixel. Each row starts afresh from rows, so padding at the end of a row is
    // skipped.
    const int step = depth / 8;
    for (int y = 0; y < height; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        std::uint8_t* out = record->rows[static_cast<std::size_t>(y)];
        for (int x = 0; x < width; ++x, out += step) {
            out[0] = static_cast<std::uint8_t>(qBlue(line[x]));
            out[1] = static_cast<std::uint8_t>(qGreen(line[x]));
            out[2] = static_cast<std::uint8_t>(qRed(line[x]));
            if (step == 4)
                out[3] = static_cast<std::uint8_t>(qAlpha(line[x]));
        }
    }
    return record;
}

} // namespace

CGLTexture::~CGLTexture()
{
    if (m_nName && m_owner && QOpenGLContext::currentContext() == m_owner)
        glDeleteTextures(1, &m_nName);
}

// Makes the name on first use and remembers the current context as its owner. Later calls succeed
// just while that context is current, because the name may mean another texture, or none,
// elsewhere.
bool CGLTexture::EnsureName()
{
    if (m_nName)
        return m_owner && QOpenGLContext::currentContext() == m_owner;
    m_owner = QOpenGLContext::currentContext();
    if (!m_owner)
        return false;
    glGenTextures(1, &m_nName);
    return m_nName != 0;
}

CGLTexture* CreateGLTexture()
{
    Registry().push_back(std::make_unique<CGLTexture>());
    // The address stays good as the vector grows, since the vector moves the owning pointers and
    // not the textures.
    return Registry().back().get();
}

void DeleteGLTexture(CGLTexture* texture)
{
    if (!texture)
        return;
    std::erase_if(Registry(), [texture](const std::unique_ptr<CGLTexture>& t) { return t.get() == texture; });
}

bool IsRegisteredGLTexture(const CGLTexture* texture)
{
    return std::any_of(Registry().begin(), Registry().end(),
                       [texture](const std::unique_ptr<CGLTexture>& t) { return t.get() == texture; });
}

void SetTextureFilters(CGLTexture* texture, GLenum minifying, GLenum magnifying)
{
    if (!texture)
        return;
    texture->m_eMinFilter = minifying;
    texture->m_eMagFilter = magnifying;
}

void SetTextureMipmaps(CGLTexture* texture, bool mipmaps)
{
    if (texture)
        texture->m_bMipmaps = mipmaps;
}

void SetTextureEnvMode(CGLTexture* texture, GLenum mode)
{
    if (texture)
        texture->m_eEnvMode = mode;
}

// Needs the texture bound, as glTexParameteri acts on the bound one. The environment mode belongs
// to the texture unit instead, so it has to be applied again after another texture has set its
// own.
void ApplyTextureParameters(const CGLTexture* texture)
{
    if (!texture)
        return;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(texture->m_eWrapS));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(texture->m_eWrapT));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(texture->m_eMagFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(texture->m_eMinFilter));
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, static_cast<GLint>(texture->m_eEnvMode));
}

void UploadTexture(CGLTexture* texture, const std::uint8_t* bytes, GLenum format)
{
    // The size is read from the texture, so callers set m_nWidth and m_nHeight before the call.
    if (!texture || !bytes || texture->m_nWidth <= 0 || texture->m_nHeight <= 0 || !texture->EnsureName())
        return;
    const bool rgba = format == GL_RGBA;
    const GLint components = rgba ? 4 : 3;
    const GLenum order = rgba ? GL_BGRA : GL_BGR;
    glBindTexture(GL_TEXTURE_2D, texture->m_nName);
    ApplyTextureParameters(texture);
    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    // Rows of a bitmap record are padded to four bytes: two pixels of 24 bits take 6 bytes and the
    // row 8. The caller's alignment is put back after the upload.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (texture->m_bMipmaps)
        gluBuild2DMipmaps(GL_TEXTURE_2D, components, texture->m_nWidth, texture->m_nHeight, order, GL_UNSIGNED_BYTE,
                          bytes);
    else
        glTexImage2D(GL_TEXTURE_2D, 0, components, texture->m_nWidth, texture->m_nHeight, 0, order, GL_UNSIGNED_BYTE,
                     bytes);
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
}

std::vector<std::uint8_t> CheckerTexels(std::uint32_t a, std::uint32_t b, int square)
{
    // The size serves as a bit mask below, so it has to be a single bit. A value that is not
    // listed, such as 3 or 0, becomes 16.
    if (square != 1 && square != 2 && square != 4 && square != 8 && square != 32 && square != 64)
        square = 16;
    constexpr int side = 128;
    std::vector<std::uint8_t> texels(side * side * 4);
    for (int n = 0; n < side; ++n)
        for (int i = 0; i < side; ++i) {
            std::uint8_t* t = texels.data() + (n * side + i) * 4;
            // The bit flips every square texels, and the colour is a where the column and row bits
            // differ. With 16, texel (16, 0) is a and opaque, while (0, 0) and (16, 16) are b with
            // alpha 0.
            if (((i & square) != 0) != ((n & square) != 0))
                PutColour(t, a, 255);
            else
                PutColour(t, b, 0);
        }
    return texels;
}

void MakeCheckerTexture(CGLTexture* texture, std::uint32_t a, std::uint32_t b, int square)
{
    if (!texture || !texture->EnsureName())
        return;
    texture->m_nWidth = texture->m_nHeight = 128;
    const std::vector<std::uint8_t> texels = CheckerTexels(a, b, square);
    UploadTexture(texture, texels.data(), GL_RGBA);
}

// The nearest power of two on a logarithmic scale: 90 gives 64 and 91 gives 128. The limit is
// applied before rounding, so 3000 with a limit of 2048 gives 2048. A limit of 0 or less means
// none, and an empty side gives 0.
int TextureSide(int source, int max_size)
{
    const int side = max_size > 0 ? std::min(source, max_size) : source;
    if (side <= 0)
        return 0;
    return 1 << static_cast<int>(std::floor(std::log2(side) + 0.5));
}

void TextureFromBitmap(CGLTexture* texture, const DibImage* bitmap, std::uint32_t background, bool flatten,
                       StretchMode mode)
{
    // EnsureName also guarantees a current context for the size query below.
    if (!texture || !IsDibImage(bitmap) || !texture->EnsureName())
        return;
    const int depth = GetDibBitCount(bitmap);
    const int target = depth == 32 ? 32 : 24;
    GLint max_size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_size);
    const int width = TextureSide(GetDibWidth(bitmap), max_size);
    const int height = TextureSide(GetDibHeight(bitmap), max_size);
    // Rows go up in GL as in a bottom-up record; a top-down one is copied too.
    const bool top_down = bitmap->section.dsBmih.biHeight < 0;
    DibImagePtr made;
    const DibImage* source = bitmap;
    // A record that already fits is uploaded straight from its own bytes. Otherwise made owns the
    // converted copy and has to live until the upload is done.
    if (width != GetDibWidth(bitmap) || height != GetDibHeight(bitmap) || depth != target || (depth == 32 && flatten) ||
        top_down) {
        made = ImageToDib(DibToImage(bitmap), width, height, target, mode);
        if (made && depth == 32 && flatten)
            made = FlattenDibAlpha(std::move(made), background);
        if (!made)
            return;
        source = made.get();
    }
    // Set after the conversion has succeeded, so a failed one leaves the old size in place.
    texture->m_nWidth = width;
    texture->m_nHeight = height;
    // The format follows the record actually used, as flattening may change its depth.
    UploadTexture(texture, source->bits.data(), GetDibBitCount(source) == 32 ? GL_RGBA : GL_RGB);
}

void LoadTextureResource(CGLTexture* texture, int number, std::uint32_t background, bool flatten, StretchMode mode)
{
    if (!texture || !texture->EnsureName())
        return;
    const QByteArray bitmap = zelvar::LoadResource("bitmap", number);
    if (!bitmap.isEmpty()) {
        const QImage image = QImage::fromData(bitmap, "BMP");
        // A bitmap resource that exists but cannot be decoded ends the load; the "image" resource
        // of the same number is not tried.
        if (image.isNull())
            return;
        const int depth = image.hasAlphaChannel() ? 32 : 24;
        const DibImagePtr record = ImageToDib(image, image.width(), image.height(), depth, mode);
        TextureFromBitmap(texture, record.get(), background, flatten, mode);
        return;
    }
    const QByteArray bytes = zelvar::LoadResource("image", number);
    if (bytes.isEmpty())
        return;
    // A view into bytes, which must outlive the readers below.
    const std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                             static_cast<std::size_t>(bytes.size()));
    // The readers are tried in turn and the first that returns a record wins; Qt's own decoders
    // come last.
    DibImagePtr record = ReadPpmImage(data);
    if (!record)
        record = ReadTgaImage(data);
    if (!record)
        record = ReadPgmImage(data);
    if (!record)
        record = PictureToDibImage(QImage::fromData(bytes));
    TextureFromBitmap(texture, record.get(), background, flatten, mode);
}
