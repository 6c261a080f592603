/*
 * Times the path from a camera frame to a saved picture against libjpeg-turbo used directly with
 * one flushed write. Both sides start from generated planes of YUV 4:2:0. The reference gets a
 * picture of the final size, while PictureMaker gets a frame of the sensor's size, so whatever it
 * does to fit the frame counts as its own time.
 */
#include <cstdio>
#include <cstdlib>
#include <random>

#include <fcntl.h>
#include <jpeglib.h>
#include <unistd.h>

#include "bench/Figure.h"
#include "camera/PictureMaker.h"
#include "platform/base/Host.h"

namespace {

constexpr int kRounds = 101;

/// Ripples under a little grain, which takes about as many bytes as a photo does.
std::vector<BYTE> Scenery(std::size_t length, std::size_t stride) {
    std::mt19937 random;
    std::vector<BYTE> samples(length);
    // The sum runs from 96 to 96 + 63 + 7 = 166, so it fits a BYTE without wrapping.
    for (std::size_t i = 0; i < length; ++i)
        samples[i] = BYTE(96 + (i % stride + i / stride) % 64 + random() % 8);
    return samples;
}

/// As the camera's, the picture comes as planes of YUV 4:2:0.
std::string BareEncode(std::vector<BYTE>& planes) {
    constexpr int kSide = kPictureSize.cx, kBand = 16;
    jpeg_compress_struct codec;
    jpeg_error_mgr errors;
    codec.err = jpeg_std_error(&errors);
    jpeg_create_compress(&codec);
    BYTE* bytes = nullptr;
    unsigned long length = 0;
    // Given a null buffer, libjpeg allocates one itself and leaves it to the caller, hence the
    // free after the bytes are copied.
    jpeg_mem_dest(&codec, &bytes, &length);
    codec.image_width = codec.image_height = kSide;
    codec.input_components = 3;
    codec.in_color_space = JCS_YCbCr;
    // Must come after the colour space is set, since the defaults depend on it.
    jpeg_set_defaults(&codec);
    jpeg_set_quality(&codec, 90, TRUE);
    codec.raw_data_in = TRUE;
    jpeg_start_compress(&codec, TRUE);
    // With the default 2 by 2 subsampling, raw data goes in bands of 16 rows of Y and 8 each of U
    // and V. kSide must be a multiple of 16, or the last band would reach beyond the planes.
    for (int top = 0; top < kSide; top += kBand) {
        JSAMPROW y[kBand], u[kBand / 2], v[kBand / 2];
        for (int row = 0; row < kBand; ++row) {
            y[row] = &planes[(top + row) * kSide];
            u[row / 2] = &planes[kSide * kSide + (top + row) / 2 * kSide / 2];
            v[row / 2] = u[row / 2] + kSide * kSide / 4;
        }
        JSAMPARRAY band[] = {y, u, v};
        jpeg_write_raw_data(&codec, band, kBand);
    }
    jpeg_finish_compress(&codec);
    jpeg_destroy_compress(&codec);
    std::string jpeg(reinterpret_cast<char*>(bytes), length);
    std::free(bytes);
    return jpeg;
}

void WriteDurably(const std::filesystem::path& path, const std::string& bytes) {
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (write(file, bytes.data(), bytes.size()) < 0 || fsync(file) != 0)
        std::abort();
    close(file);
}

}  // namespace

FIGURE(CameraFrameToClosedFile) {
    std::vector<BYTE> picture = Scenery(Yuv420Length(kPictureSize), kPictureSize.cx);
    const double reference =
        MedianSeconds(kRounds, [&] { WriteDurably(host::Root() / "bare.jpg", BareEncode(picture)); });

    const std::vector<BYTE> frame = Scenery(Yuv420Length(kSensorSize), kSensorSize.cx);
    PictureMaker maker;
    bool saved = true;
    // `&=` still calls SaveSnapImage after a failure, so each round does the same work and one
    // failed round spoils the figure.
    const double measured = MedianSeconds(
        kRounds, [&] { saved &= PictureMaker::SaveSnapImage(maker.EncodeImage(frame, kQuality90), u"\\photo.jpg"); });
    if (!saved)
        state.SkipWithError("The picture was not saved.");
    ReportRatio(state, measured, reference, 3, "bare libjpeg-turbo encode and one durable write");
}
