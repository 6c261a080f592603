/*
 * Decodes a picture held in memory with the gdk-pixbuf loader for its format and lays it on white.
 * Signal handlers run while the loader is fed and note in a shared Progress whether the size is
 * too large and which area has been decoded. After closing, those notes decide between TooLarge,
 * Corrupt and a finished raster.
 */
#include <algorithm>

#include <gdk-pixbuf/gdk-pixbuf.h>

#include "platform/imaging/Codecs.h"

namespace {

/// What the loader has told us while it ran.
struct Progress {
    bool tooLarge = false;
    RECT decoded{};
};

void OnSizeKnown(GdkPixbufLoader* loader, int width, int height, Progress* progress) {
    progress->tooLarge = !FitsInMemory(width, height);
    if (progress->tooLarge)
        gdk_pixbuf_loader_set_size(loader, 0, 0);  // makes it give up before it allocates
}

void OnAreaDecoded(GdkPixbufLoader*, int x, int y, int width, int height, Progress* progress) {
    // Grows to the rectangle round all areas reported so far, whose height later tells whether a
    // BMP was cut short.
    progress->decoded = Union(progress->decoded, RECT::At(x, y, width, height));
}

const char* LoaderName(PictureFormat format) {
    switch (format) {
    case PictureFormat::Png:
        return "png";
    case PictureFormat::Gif:
        return "gif";
    case PictureFormat::Bmp:
        return "bmp";
    default:
        return "tiff";
    }
}

/// The PNG and BMP loaders are content with half a file.
bool IsComplete(std::span<const BYTE> bytes, PictureFormat format, const GdkPixbuf* pixbuf, const Progress& progress) {
    if (format == PictureFormat::Png) {
        // The chunk that ends a PNG carries no data, so its name comes right after a length of
        // four zero bytes.
        static constexpr BYTE kEndChunk[] = {0, 0, 0, 0, 'I', 'E', 'N', 'D'};
        return !std::ranges::search(bytes, kEndChunk).empty();
    }
    // GIF and TIFF pass here without a further test.
    return format != PictureFormat::Bmp || progress.decoded.Height() >= gdk_pixbuf_get_height(pixbuf);
}

Raster OnWhite(const GdkPixbuf* pixbuf) {
    Raster raster({gdk_pixbuf_get_width(pixbuf), gdk_pixbuf_get_height(pixbuf)});
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const bool hasAlpha = gdk_pixbuf_get_has_alpha(pixbuf);
    for (LONG y = 0; y < raster.size.cy; ++y) {
        // Rows may be padded, so each start is taken from the row stride and not from where the
        // last row ended.
        const BYTE* from = gdk_pixbuf_read_pixels(pixbuf) + std::size_t(y) * gdk_pixbuf_get_rowstride(pixbuf);
        for (LONG x = 0; x < raster.size.cx; ++x, from += channels) {
            const int alpha = hasAlpha ? from[3] : 255;
            // Scales the distance from white by alpha: black at alpha 128 gives 255 - 255 * 128 /
            // 255 = 127. At 0 the result is 255, and at 255 the colour is unchanged.
            for (int channel = 0; channel < 3; ++channel)
                raster.At(x, y)[channel] = BYTE(255 - (255 - from[channel]) * alpha / 255);
        }
    }
    return raster;
}

}  // namespace

Raster DecodeWithPixbuf(std::span<const BYTE> bytes, PictureFormat format) {
    Progress progress;
    // The loader is named, never guessed: a file's contents must not choose among all the decoders of the host.
    const std::unique_ptr<GdkPixbufLoader, void (*)(void*)> loader(
        gdk_pixbuf_loader_new_with_type(LoaderName(format), nullptr), g_object_unref);
    if (!loader)
        throw KitError{KitStatus::UnknownFormat};
    // The handlers keep a pointer to `progress`, which is declared before the loader and so
    // outlives it.
    g_signal_connect(loader.get(), "size-prepared", G_CALLBACK(OnSizeKnown), &progress);
    g_signal_connect(loader.get(), "area-updated", G_CALLBACK(OnAreaDecoded), &progress);

    const bool written = !bytes.empty() && gdk_pixbuf_loader_write(loader.get(), bytes.data(), bytes.size(), nullptr);
    // A loader has to be closed before its last reference goes, so this runs even when writing
    // failed or was skipped.
    const bool closed = gdk_pixbuf_loader_close(loader.get(), nullptr);
    // Tested first, because giving up on the size also makes the loader fail, which would
    // otherwise count as Corrupt.
    if (progress.tooLarge)
        throw KitError{KitStatus::TooLarge};
    const GdkPixbuf* pixbuf = written && closed ? gdk_pixbuf_loader_get_pixbuf(loader.get()) : nullptr;
    if (!pixbuf || !IsComplete(bytes, format, pixbuf, progress))
        throw KitError{KitStatus::Corrupt};
    // The pixbuf belongs to the loader, so its pixels are copied before the loader is released.
    return OnWhite(pixbuf);
}
