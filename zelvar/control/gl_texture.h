// Texture objects of the renderer, filled from a checkerboard, a bitmap or
// an image resource, kept in one process-wide registry.
#pragma once

#include "zelvar/control/dib_image.h"

#include <QOpenGLContext>
#include <QPointer>

#include <GL/gl.h>

#include <cstdint>
#include <vector>

class CGLTexture {
public:
    // Needs the owning context current, or none of its names are deleted
    // (they go with that context).
    ~CGLTexture();

    GLuint m_nName = 0;
    std::int32_t m_nWidth = 0, m_nHeight = 0;
    GLenum m_eEnvMode = GL_DECAL;
    GLenum m_eMinFilter = GL_LINEAR;
    GLenum m_eMagFilter = GL_LINEAR;
    GLenum m_eWrapS = GL_REPEAT, m_eWrapT = GL_REPEAT;
    bool m_bMipmaps = false;

    // Generates the name in the current context when there is none yet.
    bool EnsureName();

private:
    QPointer<QOpenGLContext> m_owner;
};

// How a bitmap is fitted to a texture's size.
enum class StretchMode { ColorOnColor, Halftone };

CGLTexture* CreateGLTexture();
void DeleteGLTexture(CGLTexture* texture);
bool IsRegisteredGLTexture(const CGLTexture* texture);

void SetTextureFilters(CGLTexture* texture, GLenum minifying, GLenum magnifying);
void SetTextureMipmaps(CGLTexture* texture, bool mipmaps);
void SetTextureEnvMode(CGLTexture* texture, GLenum mode);
// Wrap, filters and environment mode onto the bound 2D texture.
void ApplyTextureParameters(const CGLTexture* texture);
// Rows of blue, green, red (and alpha) bytes, each row 4-byte aligned;
// `format` GL_RGB or GL_RGBA. The texture's width and height say the size.
void UploadTexture(CGLTexture* texture, const std::uint8_t* bytes, GLenum format);

// 128 x 128 texels, blue, green, red, alpha: colour A (alpha 255) where
// exactly one of column and row falls in an odd square, else B (alpha 0).
// Colours are packed red + 256 green + 65536 blue; a square size other than
// 1, 2, 4, 8, 32 or 64 counts as 16.
std::vector<std::uint8_t> CheckerTexels(std::uint32_t a, std::uint32_t b, int square);
void MakeCheckerTexture(CGLTexture* texture, std::uint32_t a, std::uint32_t b, int square);

// The power of two nearest in the logarithm (halves up) to a side, no larger
// than the largest texture.
int TextureSide(int source, int max_size);
void TextureFromBitmap(CGLTexture* texture, const DibImage* bitmap, std::uint32_t background, bool flatten,
                       StretchMode mode);
// A bitmap resource of the library, else an image resource read as PPM,
// TGA, PGM or any picture Qt reads; nothing found leaves the texture empty.
void LoadTextureResource(CGLTexture* texture, int number, std::uint32_t background, bool flatten, StretchMode mode);
