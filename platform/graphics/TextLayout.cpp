/*
 * Shapes a text with Pango and draws it through a cached picture. The constructor fixes the font,
 * line height, breaks and width; Draw then finds the visible part, has Render paint it with cairo
 * if the kept picture does not cover it, and blends it over the pixels. The picture is in the
 * text's own coordinates, with 0,0 at its top left corner, so it can be used again at another
 * position.
 */
#include "platform/graphics/TextLayout.h"

#include <cmath>

#include "platform/base/Text.h"
#include "platform/graphics/Pixels.h"
#include "platform/graphics/Theme.h"

namespace {

constexpr double kSystemEm = 14;
constexpr double kLargestEm = 128;
constexpr double kLinePerEm = 1.2;

/// How far a glyph may reach out of its line.
constexpr int kOverhang = 4;

/// A text of up to this many pixels is rendered whole, to be drawn again wherever it scrolls to.
constexpr std::int64_t kWholePictureLimit = 240 * 64;

using FontDescription = std::unique_ptr<PangoFontDescription, Releaser<pango_font_description_free>>;

FontDescription Describe(const LOGFONT& font) {
    // A negative height is the em size itself, a positive one the height of a line: 24 gives 24 /
    // 1.2 = 20. Zero asks for the system size.
    const double em = font.lfHeight < 0   ? -double(font.lfHeight)
                      : font.lfHeight > 0 ? std::round(font.lfHeight / kLinePerEm)
                                          : kSystemEm;
    // The theme's face follows as a fallback for when the requested one is not found.
    const std::u16string faces = font.lfFaceName.empty() ? theme::kFace : font.lfFaceName + u',' + theme::kFace;
    FontDescription description(pango_font_description_new());
    pango_font_description_set_family(description.get(), ToUtf8(faces).c_str());
    pango_font_description_set_absolute_size(description.get(), std::min(em, kLargestEm) * PANGO_SCALE);
    pango_font_description_set_weight(
        description.get(), PangoWeight(font.lfWeight > 0 ? std::clamp(font.lfWeight, 100, 1000) : FW_NORMAL));
    return description;
}

// Takes the logical extent, not the inked one, so spaces count as well.
int WidthOf(PangoLayoutLine* line) {
    PangoRectangle extent;
    pango_layout_line_get_pixel_extents(line, nullptr, &extent);
    return extent.width;
}

// The color already includes its opacity, so only `below` is scaled before the two are added. A
// channel of 200 under opacity 128 shrinks to 100, and a premultiplied 64 makes it 164.
COLORREF Over(COLORREF below, DWORD premultiplied) {
    const int opacity = premultiplied >> 24;
    if (opacity == 0)
        return below;
    const COLORREF rest = Mix(below, 0, opacity);
    const auto add = [](BYTE a, BYTE b) { return BYTE(std::min(a + b, 255)); };
    return RGB(add(GetRValue(rest), BYTE(premultiplied >> 16)), add(GetGValue(rest), BYTE(premultiplied >> 8)),
               add(GetBValue(rest), BYTE(premultiplied)));
}

}  // namespace

TextLayout::TextLayout(PangoContext& context, const TextRequest& request)
    : m_layout(pango_layout_new(&context)), m_alignment(request.alignment) {
    const FontDescription description = Describe(request.font);
    if (const std::unique_ptr<PangoFont, Releaser<g_object_unref>> font{
            pango_context_load_font(&context, description.get())}) {
        cairo_font_extents_t extents;
        cairo_scaled_font_extents(pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font.get())), &extents);
        m_ascent = int(std::lround(extents.ascent));
        m_lineHeight = m_ascent + int(std::lround(extents.descent));
    }
    // Render divides by the line height, so it must not be 0 even when no font could be loaded.
    m_lineHeight = std::max(m_lineHeight, 1);

    PangoLayout* layout = m_layout.get();
    pango_layout_set_font_description(layout, description.get());
    pango_layout_set_auto_dir(layout, false);
    if (request.width > 0) {
        // A hyphen at a forced break would pass for a part of the name or path.
        const std::unique_ptr<PangoAttrList, Releaser<pango_attr_list_unref>> attributes(pango_attr_list_new());
        pango_attr_list_insert(attributes.get(), pango_attr_insert_hyphens_new(false));
        pango_layout_set_attributes(layout, attributes.get());
        pango_layout_set_width(layout, request.width * PANGO_SCALE);
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    }
    if (request.maxLines > 0) {
        // Pango reads a negative height as a number of lines per paragraph, and heeds it only when
        // a width is set and ellipsizing is on.
        pango_layout_set_height(layout, -request.maxLines);
        pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
    }
    pango_layout_set_text(layout, ToUtf8(request.text).c_str(), -1);

    for (GSList* line = pango_layout_get_lines_readonly(layout); line; line = line->next)
        m_width = std::max(m_width, WidthOf(static_cast<PangoLayoutLine*>(line->data)));
}

std::vector<TextCluster> TextLayout::Clusters() const {
    PangoLayoutLine* line = pango_layout_get_line_readonly(m_layout.get(), 0);
    const PangoLogAttr* attributes = pango_layout_get_log_attrs_readonly(m_layout.get(), nullptr);
    const char* text = pango_layout_get_text(m_layout.get());
    const auto edge = [&](const char* character, bool trailing) {
        int x = 0;
        pango_layout_line_index_to_x(line, int(character - text), trailing, &x);
        return PANGO_PIXELS(x);
    };

    std::vector<TextCluster> clusters;
    std::size_t unit = 0;
    // Walks the UTF-8 text by character, with one attribute for each, while `unit` counts UTF-16
    // units, of which a character above 0xFFFF takes two. A character where no cursor can stand
    // joins the cluster before it: an e, a combining accent and an x give units 0 to 2 and 2 to 3.
    for (const char* at = text; at < text + line->length; at = g_utf8_next_char(at), ++attributes) {
        if (attributes->is_cursor_position || clusters.empty())
            clusters.push_back({unit, unit, edge(at, false), edge(at, true)});
        unit += g_utf8_get_char(at) > 0xFFFF ? 2 : 1;
        clusters.back().end = unit;
    }
    return clusters;
}

// `lines` must not exceed LineCount(), since Render looks up each line by its index.
void TextLayout::Draw(const BITMAP& pixels, const RECT& area, std::int64_t x, std::int64_t y, int lines,
                      COLORREF color) {
    const RECT whole = RECT{0, 0, m_width, lines * m_lineHeight}.Inset(-kOverhang, -kOverhang);
    const RECT visible = Box::At(x + whole.left, y + whole.top, whole.Width(), whole.Height()).Within(area);
    if (visible.IsEmpty())
        return;
    // Narrowed only now: a text that meets the area has its corner near it, while one scrolled far
    // away may not fit a LONG.
    const POINT corner{LONG(x), LONG(y)};
    const RECT needed = visible.Moved(-corner.x, -corner.y);
    // The kept picture will do only if it has the same color and lines and contains all of
    // `needed`. A new layout's picture is empty, so the first call renders.
    if (m_picture.color != color || m_picture.lines != lines || Intersection(m_picture.area, needed) != needed) {
        const bool small = std::int64_t{whole.Width()} * whole.Height() <= kWholePictureLimit;
        m_picture = Render(small ? whole : needed, lines, color);
    }

    const RECT placed = m_picture.area.Moved(corner.x, corner.y);
    ShadePixels(pixels, visible, [&](LONG column, LONG row, COLORREF below) {
        return Over(below, m_picture.pixels[(row - placed.top) * placed.Width() + column - placed.left]);
    });
    // A large picture is used once and dropped, so that cached layouts do not hold on to much
    // memory.
    if (std::ssize(m_picture.pixels) > kWholePictureLimit)
        m_picture = {};
}

TextLayout::Picture TextLayout::Render(const RECT& area, int lines, COLORREF color) const {
    // The pixels start as zero, which is transparent. Cairo draws straight into this vector, so it
    // must not be resized while the surface exists.
    Picture picture{area, lines, color, std::vector<DWORD>(std::size_t(area.Width()) * area.Height())};
    const std::unique_ptr<cairo_surface_t, Releaser<cairo_surface_destroy>> surface(
        cairo_image_surface_create_for_data(reinterpret_cast<BYTE*>(picture.pixels.data()), CAIRO_FORMAT_ARGB32,
                                            area.Width(), area.Height(), area.Width() * int(sizeof(DWORD))));
    const std::unique_ptr<cairo_t, Releaser<cairo_destroy>> cairo(cairo_create(surface.get()));
    cairo_set_source_rgb(cairo.get(), GetRValue(color) / 255.0, GetGValue(color) / 255.0, GetBValue(color) / 255.0);

    const int last = std::min(lines - 1, (area.bottom + kOverhang) / m_lineHeight);
    for (int index = std::max(0, (area.top - kOverhang) / m_lineHeight); index <= last; ++index) {
        PangoLayoutLine* line = pango_layout_get_line_readonly(m_layout.get(), index);
        // Lines are aligned within the widest one, not within the requested width: centered, a
        // line of 60 in a text of 100 starts at 20.
        const int indent = int(AlignedOffset(m_width - WidthOf(line), m_alignment));
        cairo_move_to(cairo.get(), indent - area.left, index * m_lineHeight + m_ascent - area.top);
        pango_cairo_show_layout_line(cairo.get(), line);
    }
    cairo_surface_flush(surface.get());
    return picture;
}
