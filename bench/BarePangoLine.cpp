// The least that a program with text must do before it can show anything: the reference for the journal's start.

#include <pango/pangocairo.h>

int main() {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB16_565, 240, 26);
    cairo_t* context = cairo_create(surface);
    PangoLayout* layout = pango_cairo_create_layout(context);
    pango_layout_set_font_description(layout, pango_font_description_from_string("Roboto 14px"));
    pango_layout_set_text(layout, "Favorites", -1);
    pango_cairo_show_layout(context, layout);
    return 0;
}
