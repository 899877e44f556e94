/*
 * Builds fonts as runs of display lists, one list per character, and draws and measures text with
 * them. The registry owns each font and callers hold plain pointers until DeleteGLFont. Lists
 * belong to the context that was current at construction, so creating, drawing and deleting need
 * that context current. A font whose lists could not be reserved is still registered, and drawing
 * with it does nothing.
 */
#include "zelvar/control/gl_font.h"

#include "zelvar/control/deci_point_font.h"

#include <GL/gl.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int first_char = 32;
constexpr int glyph_count = 96;

// Every live GL font of the process; the controls that made them delete them.
std::vector<std::unique_ptr<CGLFont>>& Registry()
{
    static std::vector<std::unique_ptr<CGLFont>> fonts;
    return fonts;
}

template <class T>
T* Register(std::unique_ptr<T> font)
{
    // The pointer is taken before the move empties font. It stays valid while the registry grows,
    // because the vector moves the owners and not the fonts.
    T* raw = font.get();
    Registry().push_back(std::move(font));
    return raw;
}

bool Printable(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b >= first_char && b < first_char + glyph_count;
    });
}

} // namespace

CGLFont::CGLFont() : m_owner(QOpenGLContext::currentContext())
{
    // Without a current context m_nFirstList stays 0, which the other functions read as a font
    // without glyphs.
    if (m_owner)
        m_nFirstList = glGenLists(glyph_count);
}

CGLFont::~CGLFont()
{
    // Deleting names in another context, or in none, would hit the wrong
    // objects; without its own context current they die with that context.
    if (m_nFirstList && m_owner && QOpenGLContext::currentContext() == m_owner)
        glDeleteLists(m_nFirstList, glyph_count);
}

CGLOutlineFont* CreateOutlineFont(const QPaintDevice& device, const QString& face, float deviation, float extrusion,
                                  int bits, bool logical)
{
    // Ten points at the face's natural width; the glyphs scale to an em of 1.
    const QFont gdi = zelvar::CreateDeciPointFont(device, face, 100, 100, bits, logical);
    auto font = std::make_unique<CGLOutlineFont>();
    font->m_fExtrusion = extrusion;
    if (font->m_nFirstList)
        gl::BuildOutlineFontLists(gdi, font->m_nFirstList, first_char, glyph_count, deviation, extrusion,
                                  font->m_metrics);
    return Register(std::move(font));
}

CGLBitmapFont* CreateBitmapFont(const QPaintDevice& device, const QString& face, int height, int width, int bits,
                                bool logical)
{
    auto font = std::make_unique<CGLBitmapFont>(
        zelvar::CreateDeciPointFont(device, face, height, width, bits, logical));
    if (font->m_nFirstList)
        gl::BuildBitmapFontLists(font->m_font, font->m_nFirstList, first_char, glyph_count);
    return Register(std::move(font));
}

void DeleteGLFont(CGLFont* font)
{
    if (!font)
        return;
    // Compares addresses without reading through font, so a pointer that is not registered removes
    // nothing. Erasing the entry runs the destructor.
    std::erase_if(Registry(), [font](const std::unique_ptr<CGLFont>& f) { return f.get() == font; });
}

bool IsRegisteredGLFont(const CGLFont* font)
{
    return std::any_of(Registry().begin(), Registry().end(),
                       [font](const std::unique_ptr<CGLFont>& f) { return f.get() == font; });
}

void DrawGLText(const CGLFont* font, std::string_view text)
{
    if (!font || !font->m_nFirstList || !Printable(text))
        return;
    glPushAttrib(GL_LIST_BIT | GL_POLYGON_BIT);
    // Each byte of the text is added to the base. With the first list at 100 the base is 68, so
    // 'A' (65) calls list 133, the one for the 34th character from 32. The attribute push keeps
    // the caller's own list base.
    glListBase(font->m_nFirstList - first_char);
    glCallLists(static_cast<GLsizei>(text.size()), GL_UNSIGNED_BYTE, text.data());
    glPopAttrib();
}

GLTextExtent GetGLTextExtent(const CGLOutlineFont* font, std::string_view text)
{
    GLTextExtent extent;
    if (!font || !Printable(text))
        return extent;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const gl::GlyphMetrics& m = font->m_metrics[static_cast<unsigned char>(text[i]) - first_char];
        // The last glyph counts with its box instead of its advance, leaving out the space after
        // it. Two glyphs with advance 0.6 and box 0.5 measure 1.1.
        extent.width += i + 1 < text.size() ? m.cell_inc_x : m.black_box_x;
        extent.height = std::max(extent.height, m.black_box_y);
    }
    extent.depth = font->m_fExtrusion;
    return extent;
}
