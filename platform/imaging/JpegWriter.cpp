/*
 * Compresses a raster to a JPEG in memory, feeding libjpeg one row at a time. The library writes
 * straight into a vector that grows in blocks and is cut to length at the end. Errors leave as
 * exceptions thrown through libjpeg.
 */
#include "platform/imaging/Codecs.h"
#include "platform/imaging/JpegErrors.h"

namespace {

constexpr int kQuality = 90;

/// Collects libjpeg's output.
struct VectorOutput : jpeg_destination_mgr {
    VectorOutput() : jpeg_destination_mgr{} {
        init_destination = [](j_compress_ptr encoder) { Of(encoder).Grow(); };
        empty_output_buffer = [](j_compress_ptr encoder) -> boolean {
            Of(encoder).Grow();
            return TRUE;
        };
        term_destination = [](j_compress_ptr encoder) {
            // The unused tail goes: after 100,000 bytes the vector holds 131,072, of which 31,072
            // are still free.
            VectorOutput& output = Of(encoder);
            output.bytes.resize(output.bytes.size() - output.free_in_buffer);
        };
    }

    std::vector<BYTE> bytes;

private:
    static VectorOutput& Of(j_compress_ptr encoder) { return static_cast<VectorOutput&>(*encoder->dest); }

    // Runs at the start and whenever the block is full. Resizing may move the vector, so the write
    // position is worked out afresh.
    void Grow() {
        free_in_buffer = 64 << 10;
        bytes.resize(bytes.size() + free_in_buffer);
        next_output_byte = bytes.data() + bytes.size() - free_in_buffer;
    }
};

}  // namespace

std::vector<BYTE> EncodeJpeg(const Raster& raster) {
    JpegErrors errors;
    VectorOutput output;
    jpeg_compress_struct encoder{.err = &errors};
    jpeg_create_compress(&encoder);
    // Declared after `errors` and `output`, so the encoder is destroyed before them, also when a
    // call throws.
    const std::unique_ptr<jpeg_compress_struct, void (*)(j_compress_ptr)> cleanUp(&encoder, jpeg_destroy_compress);

    encoder.dest = &output;
    encoder.image_width = raster.size.cx;
    encoder.image_height = raster.size.cy;
    encoder.input_components = Raster::kPixelBytes;
    encoder.in_color_space = JCS_EXT_RGBX;
    // Needs the input colour space, so that is set first.
    jpeg_set_defaults(&encoder);  // which are 4:2:0
    jpeg_set_quality(&encoder, kQuality, TRUE);

    jpeg_start_compress(&encoder, TRUE);
    for (LONG y = 0; y < raster.size.cy; ++y) {
        auto* row = const_cast<BYTE*>(raster.At(0, y));
        jpeg_write_scanlines(&encoder, &row, 1);
    }
    jpeg_finish_compress(&encoder);
    return std::move(output.bytes);
}
