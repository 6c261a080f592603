/*
 * Encodes a picture with libjpeg one band of blocks at a time, as its reader asks for bytes. The
 * constructor sets up the codec and writes the first headers to the spill buffer; Read empties
 * that buffer and calls EncodeBand whenever it has run dry. The codec's destination pointers and
 * m_read together tell which bytes are still waiting. The picture may borrow the caller's pixels,
 * which must then last until the final band.
 */
#include "platform/imaging/codecs/JpegStream.h"

#include <algorithm>

namespace codecs {
namespace {

constexpr std::size_t kFirstSpillSize = 8192;
constexpr int kMaxBandRows = 2 * DCTSIZE;

// libjpeg requires that error_exit does not return. Throwing leaves the codec and takes its
// message to the caller.
[[noreturn]] void ThrowJpegError(j_common_ptr codec) {
    char text[JMSG_LENGTH_MAX];
    codec->err->format_message(codec, text);
    throw JpegError(text);
}

}  // namespace

JpegStream::Compressor::Compressor() : jpeg_compress_struct{} {
    // The error manager must be in place before jpeg_create_compress, which can already report an
    // error.
    err = jpeg_std_error(&errors);
    errors.error_exit = ThrowJpegError;
    jpeg_create_compress(this);
}

JpegStream::JpegStream(const Planes& picture, int quality, std::optional<SIZE> thumbnail)
    : m_picture(Converted(picture, ColorModel::Yuv)), m_spill(kFirstSpillSize) {
    const SIZE luma = m_picture.Size();
    const SIZE chroma = m_picture.components[1].size;
    m_compressor.image_width = luma.cx;
    m_compressor.image_height = luma.cy;
    m_compressor.input_components = int(m_picture.components.size());
    m_compressor.in_color_space = JCS_YCbCr;
    jpeg_set_defaults(&m_compressor);
    jpeg_set_quality(&m_compressor, quality, TRUE);
    // This and the fields below are set after jpeg_set_defaults, which would overwrite them.
    m_compressor.raw_data_in = TRUE;
    m_compressor.write_JFIF_header = thumbnail.has_value();
    m_compressor.JFIF_minor_version = 2;
    // A factor of 2 says that chroma has half the samples in that direction: luma of 640 by 480
    // with chroma of 320 by 480 gives 2 across and 1 down.
    m_compressor.comp_info[0].h_samp_factor = chroma.cx < luma.cx ? 2 : 1;
    m_compressor.comp_info[0].v_samp_factor = chroma.cy < luma.cy ? 2 : 1;

    ConnectDestination();
    jpeg_start_compress(&m_compressor, TRUE);
    // The thumbnail segment has to follow the JFIF header, which jpeg_start_compress has just
    // written, and precede the first band.
    if (thumbnail)
        WriteThumbnail(*thumbnail);
}

std::size_t JpegStream::Read(std::span<BYTE> buffer) {
    std::size_t filled = 0;
    while (filled < buffer.size() && !AtEnd()) {
        if (m_read == Written())
            EncodeBand();
        const std::size_t count = std::min(buffer.size() - filled, Written() - m_read);
        std::copy_n(m_spill.data() + m_read, count, buffer.data() + filled);
        m_read += count;
        filled += count;
    }
    return filled;
}

void JpegStream::ConnectDestination() {
    m_destination.next_output_byte = m_spill.data();
    m_destination.free_in_buffer = m_spill.size();
    m_destination.init_destination = m_destination.term_destination = [](j_compress_ptr) {};
    // libjpeg calls this when the buffer is full. All of it is still unread, so it is doubled
    // rather than emptied: 8192 bytes become 16384, with the upper half free.
    m_destination.empty_output_buffer = [](j_compress_ptr codec) -> boolean {
        std::vector<BYTE>& spill = static_cast<JpegStream*>(codec->client_data)->m_spill;
        const std::size_t full = spill.size();
        spill.resize(2 * full);
        codec->dest->next_output_byte = spill.data() + full;
        codec->dest->free_in_buffer = full;
        return TRUE;
    };
    m_compressor.dest = &m_destination;
    m_compressor.client_data = this;
}

void JpegStream::WriteThumbnail(SIZE size) {
    constexpr BYTE kRgbThumbnail = 0x13;
    std::vector<BYTE> segment{'J', 'F', 'X', 'X', 0, kRgbThumbnail, BYTE(size.cx), BYTE(size.cy)};
    // Scaling comes first, so only the thumbnail's few pixels are converted.
    const Planes small = Converted(Scaled(m_picture, size), ColorModel::Rgb);
    for (int y = 0; y < size.cy; ++y) {
        for (int x = 0; x < size.cx; ++x) {
            for (const Plane& plane : small.components)
                segment.push_back(plane.Row(y)[x]);
        }
    }
    jpeg_write_marker(&m_compressor, JPEG_APP0, segment.data(), unsigned(segment.size()));
}

void JpegStream::EncodeBand() {
    // Whatever the spill held has been read by now, so the band is written from its start again.
    m_read = 0;
    m_destination.next_output_byte = m_spill.data();
    m_destination.free_in_buffer = m_spill.size();

    // The library reads whole blocks, so the last column and row of each plane are repeated to fill theirs.
    const int bandRows = m_compressor.max_v_samp_factor * DCTSIZE;
    // With bands of 16 rows, row 96 starts band 6. In a 4:2:0 picture 100 rows high, chroma has
    // 50, so that band takes its rows 48 and 49 and then repeats 49.
    const int band = int(m_compressor.next_scanline) / bandRows;
    std::array<std::array<JSAMPROW, kMaxBandRows>, 3> rows;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Plane& plane = m_picture.components[i];
        const int width = int(m_compressor.comp_info[i].width_in_blocks) * DCTSIZE;
        const int height = m_compressor.comp_info[i].v_samp_factor * DCTSIZE;
        m_band[i].resize(std::size_t(width) * height);
        for (int y = 0; y < height; ++y) {
            const BYTE* source = plane.Row(std::min(band * height + y, plane.size.cy - 1));
            BYTE* row = rows[i][y] = m_band[i].data() + y * width;
            std::fill(std::copy_n(source, plane.size.cx, row), row + width, source[plane.size.cx - 1]);
        }
    }
    JSAMPARRAY components[] = {rows[0].data(), rows[1].data(), rows[2].data()};
    jpeg_write_raw_data(&m_compressor, components, bandRows);

    // next_scanline advances by whole bands and can pass the height: it ends at 112 for 100 rows.
    // Finishing adds the last bytes to the same spill.
    if (m_compressor.next_scanline >= m_compressor.image_height) {
        jpeg_finish_compress(&m_compressor);
        m_finished = true;
    }
}

}  // namespace codecs
