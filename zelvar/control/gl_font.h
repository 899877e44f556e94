// GL fonts for the renderer: 96 display lists of glyphs (characters 32 to
// 127), outline glyphs in 3D for the range labels and bitmap glyphs for the
// title, kept in one process-wide registry.
#pragma once

#include "platform/gl/font_lists.h"

#include <QFont>
#include <QOpenGLContext>
#include <QPointer>
#include <QString>

#include <string_view>

class QPaintDevice;

class CGLFont {
public:
    virtual ~CGLFont();
    CGLFont(const CGLFont&) = delete;
    CGLFont& operator=(const CGLFont&) = delete;

    // The first of the 96 lists; 0 when none could be reserved.
    unsigned m_nFirstList = 0;

protected:
    // Reserves the lists in the current context, which then owns them.
    CGLFont();

private:
    QPointer<QOpenGLContext> m_owner;
};

class CGLOutlineFont final : public CGLFont {
public:
    float m_fExtrusion = 0;
    gl::GlyphMetrics m_metrics[96];
};

class CGLBitmapFont final : public CGLFont {
public:
    explicit CGLBitmapFont(QFont font) : m_font(std::move(font)) {}
    // The font the glyphs were drawn from, kept with them.
    QFont m_font;
};

struct GLTextExtent {
    float width = 0, height = 0, depth = 0;
};

// Both need the owning context current. A font that cannot be made gives a
// GL font without glyphs.
// Sizes come from `device` as for zelvar::CreateDeciPointFont.
CGLOutlineFont* CreateOutlineFont(const QPaintDevice& device, const QString& face, float deviation, float extrusion,
                                  int bits, bool logical);
CGLBitmapFont* CreateBitmapFont(const QPaintDevice& device, const QString& face, int height, int width, int bits,
                                bool logical);
// Removes the font from the registry and deletes it; its lists go with
// the owning context current, or with that context when it is gone.
void DeleteGLFont(CGLFont* font);
bool IsRegisteredGLFont(const CGLFont* font);

void DrawGLText(const CGLFont* font, std::string_view text);
GLTextExtent GetGLTextExtent(const CGLOutlineFont* font, std::string_view text);
