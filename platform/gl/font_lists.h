// Display lists of text glyphs for a font: bitmap glyphs drawn at the
// raster position, and extruded outline glyphs in units of the em height.
// Both need the owning context current while they are built.
#pragma once

#include <QFont>

namespace gl {

// One outline glyph's measures, the em height being 1.0; the origin is the
// upper-left corner of the black box relative to the glyph's start point.
struct GlyphMetrics {
    float black_box_x = 0, black_box_y = 0;
    float origin_x = 0, origin_y = 0;
    float cell_inc_x = 0, cell_inc_y = 0;
};

// Lists first_list.. for the characters first_char..first_char+count-1:
// each draws its glyph with glBitmap at the raster position and advances it.
bool BuildBitmapFontLists(const QFont& font, unsigned first_list, int first_char, int count);

// Lists of filled glyph outlines, flattened so that no chord leaves the
// curve by more than `deviation`, in the plane z = 0 facing +z and extruded
// back to z = -extrusion; each list ends by moving x on by the glyph's
// advance. `metrics` receives count entries.
bool BuildOutlineFontLists(const QFont& font, unsigned first_list, int first_char, int count, float deviation,
                           float extrusion, GlyphMetrics* metrics);

} // namespace gl
