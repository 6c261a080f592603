#pragma once

#include <cstdio>

// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include "platform/imaging/Raster.h"

/// Makes libjpeg silent, and has it throw KitError where it would end the program or make up pixels.
struct JpegErrors : jpeg_error_mgr {
    JpegErrors() {
        jpeg_std_error(this);
        error_exit = Fail;
        emit_message = FailOnLostPixels;
    }

private:
    static void Fail(j_common_ptr codec) {
        const int code = codec->err->msg_code;
        const bool tooLarge = code == JERR_NO_BACKING_STORE || code == JERR_OUT_OF_MEMORY || code == JERR_IMAGE_TOO_BIG;
        throw KitError{tooLarge ? KitStatus::TooLarge : KitStatus::Corrupt};
    }

    // The other warnings are about oddities that real cameras write, such as padding between segments.
    static void FailOnLostPixels(j_common_ptr codec, int) {
        switch (codec->err->msg_code) {
        case JWRN_ARITH_BAD_CODE:
        case JWRN_HIT_MARKER:
        case JWRN_HUFF_BAD_CODE:
        case JWRN_JPEG_EOF:
        case JWRN_MUST_RESYNC:
            throw KitError{KitStatus::Corrupt};
        }
    }
};
