#pragma once

#include <cstdio>
#include <stdexcept>
#include <vector>

#include <jpeglib.h>

#include "platform/imaging/codecs/Planes.h"

namespace codecs {

struct JpegError : std::runtime_error {
    using runtime_error::runtime_error;
};

/// The stream of one picture. It is encoded band by band as it is read. Any call may throw JpegError.
class JpegStream {
public:
    JpegStream(const Planes& picture, int quality, std::optional<SIZE> thumbnail);
    JpegStream(const JpegStream&) = delete;

    /// Fills the buffer unless the stream ends first.
    std::size_t Read(std::span<BYTE> buffer);
    bool AtEnd() const { return m_finished && m_read == Written(); }

private:
    struct Compressor : jpeg_compress_struct {
        Compressor();
        ~Compressor() { jpeg_destroy_compress(this); }

        jpeg_error_mgr errors;
    };

    void ConnectDestination();
    void WriteThumbnail(SIZE size);
    void EncodeBand();
    std::size_t Written() const { return m_spill.size() - m_destination.free_in_buffer; }

    Planes m_picture;
    Compressor m_compressor;
    jpeg_destination_mgr m_destination{};
    std::vector<BYTE> m_spill;  ///< what has been encoded and not yet read
    std::size_t m_read = 0;
    std::array<std::vector<BYTE>, 3> m_band;
    bool m_finished = false;
};

}  // namespace codecs
