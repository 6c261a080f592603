#pragma once

// A JPEG encoder that hands its stream out in pieces of any size, and encodes no further than it has been asked.

#include <memory>
#include <span>

#include "platform/imaging/codecs/VoTypes.h"

struct VoJpegEncoder;

void voJPEGEncUninit(VoJpegEncoder* encoder);

struct VoJpegEncoderDeleter {
    void operator()(VoJpegEncoder* encoder) const { voJPEGEncUninit(encoder); }
};

using VoJpegHandle = std::unique_ptr<VoJpegEncoder, VoJpegEncoderDeleter>;

enum VoParameter : DWORD {
    VOID_COM_VIDEO_WIDTH = 0x40000005,
    VOID_COM_VIDEO_HEIGHT = 0x40000006,
    VOID_JPEG_QUALITY = 0x40400001,    ///< 1 to 100
    VOID_PRE_JPEGSIZE = 0x40400002,    ///< the only one that is read: a length that the stream cannot exceed
    VOID_EXIFINFO_SUPPT = 0x40400003,  ///< only 0: the encoder writes no EXIF data
    VOID_THUMPIC_SUPPT = 0x40400004,   ///< 1 for a JFIF thumbnail, which must fit one segment uncompressed
    VOID_THUMPIC_WIDTH = 0x40400007,
    VOID_THUMPIC_HEIGHT = 0x40400008,
};

VoResult voJPEGEncInit(VoJpegHandle& handle);

/// Setting a parameter drops a stream that was not taken to its end.
VoResult voJPEGEncSetParameter(VoJpegEncoder& encoder, VoParameter parameter, LONG value);
VoResult voJPEGEncGetParameter(const VoJpegEncoder& encoder, VoParameter parameter, LONG& value);

/// Fills `output` with the next piece and shortens it to what was produced. While the answer is VORC_JPEG_MORE_OUTPUT
/// the picture must stay where it is. VORC_WRONG_STATE before the size is set.
VoResult voJPEGEncProcess(VoJpegEncoder& encoder, const VoImage& picture, std::span<BYTE>& output);
