#include <array>
#include <cmath>

#include "platform/imaging/Codecs.h"
#include "platform/imaging/JpegErrors.h"

namespace {

constexpr std::int64_t kMaxPixels = 256 << 20;

/// Only progressive files come near it: they need all their coefficients at once.
constexpr long kMaxDecoderMemory = 192 << 20;

/// Real files have about ten. Each costs a pass over the whole picture, however few bytes it has.
constexpr int kMaxScans = 100;

/// Feeds libjpeg from a file, a piece at a time.
class FileInput : public jpeg_source_mgr {
public:
    explicit FileInput(File& file) : jpeg_source_mgr{}, m_file(file) {
        init_source = term_source = [](j_decompress_ptr) {};
        fill_input_buffer = Fill;
        skip_input_data = Skip;
        resync_to_restart = jpeg_resync_to_restart;
    }

private:
    static boolean Fill(j_decompress_ptr decoder) {
        auto& input = static_cast<FileInput&>(*decoder->src);
        const auto count = input.m_file.Read(input.m_buffer.data(), input.m_buffer.size());
        if (count.value_or(0) == 0)
            throw KitError{count ? KitStatus::Corrupt : KitStatus::CannotRead};
        input.next_input_byte = input.m_buffer.data();
        input.bytes_in_buffer = *count;
        return TRUE;
    }

    static void Skip(j_decompress_ptr decoder, long count) {
        jpeg_source_mgr& input = *decoder->src;
        auto left = std::size_t(std::max(count, 0L));
        while (left > input.bytes_in_buffer) {
            left -= input.bytes_in_buffer;
            Fill(decoder);
        }
        input.next_input_byte += left;
        input.bytes_in_buffer -= left;
    }

    File& m_file;
    std::array<BYTE, 32 << 10> m_buffer;
};

/// A decompressor that is freed also when an error is thrown through it.
struct Decompressor : jpeg_decompress_struct {
    Decompressor() : jpeg_decompress_struct{} {
        err = &errors;
        jpeg_create_decompress(this);
        mem->max_memory_to_use = kMaxDecoderMemory;
        monitor.progress_monitor = [](j_common_ptr codec) {
            if (reinterpret_cast<j_decompress_ptr>(codec)->input_scan_number > kMaxScans)
                throw KitError{KitStatus::Corrupt};
        };
        progress = &monitor;
    }
    Decompressor(const Decompressor&) = delete;
    ~Decompressor() { jpeg_destroy_decompress(this); }

    JpegErrors errors;
    jpeg_progress_mgr monitor{};
};

/// The smallest number of eighths at which `part` still has as many pixels as the output.
unsigned EighthsThatCover(const RECT& part, SIZE output) {
    const double scale = std::max(double(output.cx) / part.Width(), double(output.cy) / part.Height());
    return unsigned(std::clamp(std::ceil(scale * DCTSIZE), 1.0, double{DCTSIZE}));
}

/// Adobe's programs, which write nearly all such files, store the inks inverted.
void CmykToRgb(Raster& raster, bool inverted) {
    const BYTE flip = inverted ? 0x00 : 0xFF;
    for (std::size_t i = 0; i < raster.bytes.size(); i += Raster::kPixelBytes) {
        BYTE* pixel = &raster.bytes[i];
        for (int channel = 0; channel < 3; ++channel)
            pixel[channel] = BYTE((pixel[channel] ^ flip) * (pixel[3] ^ flip) / 255);
    }
}

class JpegSource final : public PictureSource {
public:
    /// From the file when it is open, else from the bytes.
    JpegSource(File file, std::vector<BYTE> bytes) : m_file(std::move(file)), m_bytes(std::move(bytes)) {
        ReadHeader();
        m_size = {LONG(m_decoder.image_width), LONG(m_decoder.image_height)};
        if (std::int64_t{m_size.cx} * m_size.cy > kMaxPixels)
            throw KitError{KitStatus::TooLarge};
    }

    SIZE Size() const override { return m_size; }

    Raster Scale(const RECT& part, SIZE size, RenderLevel level) override {
        if (std::exchange(m_used, true))
            Rewind();
        const unsigned eighths = EighthsThatCover(part, size);
        const double scale = double(eighths) / DCTSIZE;
        const Extent across{part.left * scale, part.Width() * scale};
        const Extent down{part.top * scale, part.Height() * scale};

        RECT area{LONG(across.start), LONG(down.start), LONG(std::ceil(across.start + across.length)),
                  LONG(std::ceil(down.start + down.length))};
        const Raster decoded = Decode(eighths, area);
        return Resample(decoded, {across.start - area.left, across.length}, {down.start - area.top, down.length}, size,
                        level);
    }

private:
    void ReadHeader() {
        if (m_file)
            m_decoder.src = &m_input;
        else
            jpeg_mem_src(&m_decoder, m_bytes.data(), m_bytes.size());
        jpeg_read_header(&m_decoder, TRUE);
    }

    void Rewind() {
        jpeg_abort_decompress(&m_decoder);
        m_input.bytes_in_buffer = 0;
        if (m_file && !m_file.Seek(0, FILE_BEGIN))
            throw KitError{KitStatus::CannotRead};
        ReadHeader();
        if (SIZE{LONG(m_decoder.image_width), LONG(m_decoder.image_height)} != m_size)
            throw KitError{KitStatus::Corrupt};
    }

    /// `area` is in reduced pixels. Its left edge moves out to where a block begins.
    Raster Decode(unsigned eighths, RECT& area) {
        const bool inks = m_decoder.jpeg_color_space == JCS_CMYK || m_decoder.jpeg_color_space == JCS_YCCK;
        m_decoder.out_color_space = inks ? JCS_CMYK : JCS_EXT_RGBX;
        m_decoder.scale_num = eighths;
        m_decoder.scale_denom = DCTSIZE;
        jpeg_start_decompress(&m_decoder);

        JDIMENSION left = area.left, width = area.Width();
        jpeg_crop_scanline(&m_decoder, &left, &width);
        area.left = LONG(left);

        Raster raster({LONG(width), area.Height()});
        SkipToRow(area.top);
        for (LONG y = 0; y < raster.size.cy; ++y)
            ReadRow(raster.At(0, y));
        CheckRestOfPicture();
        if (inks)
            CmykToRgb(raster, m_decoder.saw_Adobe_marker);
        return raster;
    }

    /// A file that is cut off below the part in use is damaged all the same.
    void CheckRestOfPicture() {
        if (m_decoder.output_scanline == m_decoder.output_height)
            return;
        SkipToRow(m_decoder.output_height - 1);
        ReadRow(Raster({LONG(m_decoder.output_width), 1}).At(0, 0));
    }

    void SkipToRow(JDIMENSION row) {
        if (row > m_decoder.output_scanline)
            jpeg_skip_scanlines(&m_decoder, row - m_decoder.output_scanline);
    }

    void ReadRow(BYTE* row) { jpeg_read_scanlines(&m_decoder, &row, 1); }

    File m_file;
    std::vector<BYTE> m_bytes;
    FileInput m_input{m_file};
    Decompressor m_decoder;
    SIZE m_size{};
    bool m_used = false;
};

}  // namespace

std::unique_ptr<PictureSource> OpenJpegSource(File file) {
    return std::make_unique<JpegSource>(std::move(file), std::vector<BYTE>());
}

std::unique_ptr<PictureSource> OpenJpegSource(std::vector<BYTE> bytes) {
    return std::make_unique<JpegSource>(File(), std::move(bytes));
}
