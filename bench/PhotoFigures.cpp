/*
 * Times making a 400 by 400 photo from a large JPEG, and a thumbnail from that photo, against
 * other JPEG tools and bare libjpeg, and measures how far making the photo raises peak memory.
 * MakeShot puts the shot where MakePhoto reads it, and MakePhoto writes the file that the
 * thumbnail is read from, so the figures have to call them in that order.
 */
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include <jpeglib.h>

#include "app/caps/VestigaPhoto.h"
#include "bench/Figure.h"
#include "tests/support/Sandbox.h"
#include "tests/support/Tools.h"

namespace {

constexpr std::u16string_view kShot = u"\\shot.jpg";
constexpr std::u16string_view kPhoto = u"\\photo.jpg";
constexpr int kRounds = 21;

// A call that fails early would otherwise count as a very fast round.
void Require(bool succeeded) {
    if (!succeeded)
        std::abort();
}

/// Twelve megapixels with about as much detail, and so as many bytes, as a camera's.
std::string MakeShot() {
    const std::string file = ScratchPath("shot.jpg");
    // 2000x1500 enlarged by 200% gives 4000x3000, twelve million pixels. The fixed seed repeats
    // the same picture, so that runs can be compared.
    Convert({"-seed", "1", "-size", "2000x1500", "plasma:", "-resize", "200%", "-quality", "90", "-sampling-factor",
             "2x2", file});
    InstallOnPhone(file, kShot);
    return file;
}

void MakePhoto() {
    Require(MakeVestigaPhoto(kShot, kPhoto, 400, 400));
}

double ToolSeconds(const std::vector<std::string>& command) {
    return MedianSeconds(kRounds, [&] { RunTool(command); });
}

// The field needs its colon, since words are split at white space: "VmRSS: 5120 kB" gives 5120 /
// 1024 = 5. A field that is not found gives 0.
double StatusMegabytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word && word != field) {
    }
    double kilobytes = 0;
    status >> kilobytes;
    return kilobytes / 1024;
}

void DecodeAnEighth(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "rb");
    jpeg_error_mgr errors;
    jpeg_decompress_struct decoder{.err = jpeg_std_error(&errors)};
    jpeg_create_decompress(&decoder);
    jpeg_stdio_src(&decoder, file);
    jpeg_read_header(&decoder, TRUE);
    // Reading the header resets the scale, and the start computes the output size from it, so this
    // has to stand between them.
    decoder.scale_denom = 8;
    jpeg_start_decompress(&decoder);
    std::vector<JSAMPLE> pixels(decoder.output_width * decoder.output_components);
    for (JSAMPROW row = pixels.data(); decoder.output_scanline < decoder.output_height;)
        jpeg_read_scanlines(&decoder, &row, 1);
    jpeg_destroy_decompress(&decoder);
    std::fclose(file);
}

}  // namespace

FIGURE(RecordPhotoBesideDjpeg) {
    const double reference = ToolSeconds({"djpeg", "-scale", "1/4", "-outfile", "/dev/null", MakeShot()});
    ReportRatio(state, MedianSeconds(kRounds, MakePhoto), reference, 1.5, "djpeg -scale 1/4");
}

FIGURE(RecordPhotoBesideVips) {
    const double reference =
        ToolSeconds({"vipsthumbnail", MakeShot(), "-s", "400x400", "-m", "centre", "-o", ScratchPath("vips.jpg")});
    ReportRatio(state, MedianSeconds(kRounds, MakePhoto), reference, 0.5, "vipsthumbnail");
}

FIGURE(RecordPhotoMemory) {
    MakeShot();
    // The temporary stream closes at the end of this statement, so the reset has reached the
    // kernel before VmRSS is read.
    std::ofstream("/proc/self/clear_refs") << "5";  // starts the peak afresh
    const double before = StatusMegabytes("VmRSS:");
    MakePhoto();
    ReportLimit(state, StatusMegabytes("VmHWM:") - before, 20, "MB");
}

FIGURE(ListThumbnail) {
    constexpr int kSide = 44;
    constexpr int kThumbnailRounds = 501;
    MakeShot();
    MakePhoto();
    const std::string file = HostPath(kPhoto);
    std::vector<std::uint16_t> pixels(kSide * kSide);

    const double reference = MedianSeconds(kThumbnailRounds, [&] { DecodeAnEighth(file); });
    const double measured = MedianSeconds(
        kThumbnailRounds, [&] { Require(GetVestigaPhotoThumbnail(kPhoto, kSide, kSide, pixels.data())); });
    ReportRatio(state, measured, reference, 2, "bare 1/8 decode");
}
