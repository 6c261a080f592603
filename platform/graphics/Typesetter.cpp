/*
 * Sets up one Pango context for the process and keeps the layouts made with it, keyed by their
 * full request. The caller of LayoutOf must hold the mutex, as With does for as long as the layout
 * is in use.
 */
#include "platform/graphics/Typesetter.h"

#include <algorithm>

Typesetter::Typesetter() {
    const std::unique_ptr<PangoFontMap, Releaser<g_object_unref>> fonts(pango_cairo_font_map_new());
    m_context.reset(pango_font_map_create_context(fonts.get()));

    const std::unique_ptr<cairo_font_options_t, Releaser<cairo_font_options_destroy>> options(
        cairo_font_options_create());
    // Gray smoothing, because a layout's picture keeps a single opacity per pixel.
    cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_SLIGHT);
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_ON);
    pango_cairo_context_set_font_options(m_context.get(), options.get());
    pango_context_set_base_dir(m_context.get(), PANGO_DIRECTION_LTR);
}

Typesetter& Typesetter::Instance() {
    // Never destroyed: Pango's own threads may still be matching fonts when the program ends.
    static Typesetter& instance = *new Typesetter;
    return instance;
}

TextLayout& Typesetter::LayoutOf(const TextRequest& request) {
    Entry& entry = m_layouts.try_emplace(request, *m_context, request).first->second;
    // Stamped before the eviction, so the entry about to be returned is the newest and is not the
    // one erased. Erasing another leaves references into the map valid.
    entry.lastUse = ++m_uses;
    if (m_layouts.size() > kMaxLayouts)
        m_layouts.erase(std::ranges::min_element(m_layouts, {}, [](const auto& kept) { return kept.second.lastUse; }));
    return entry.layout;
}
