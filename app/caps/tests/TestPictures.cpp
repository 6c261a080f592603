/*
 * Builds test pictures with a known layout through ImageMagick and reduces a result to four
 * letters that a test can compare. JPEG files and bitmaps in memory are sampled by the same code
 * and differ just in how a pixel is fetched.
 */
#include "app/caps/tests/TestPictures.h"

#include <cstdio>

#include "platform/base/Host.h"
#include "platform/base/Text.h"

namespace {

// Each channel must be near 0 or 255, which leaves room for JPEG losses; anything between gives
// '?'. The three channels then form a binary index: (250, 10, 5) gives 4, which is 'R'.
char Letter(COLORREF color) {
    const auto isPure = [](int channel) { return channel < 48 || channel > 207; };
    const int red = GetRValue(color), green = GetGValue(color), blue = GetBValue(color);
    return isPure(red) && isPure(green) && isPure(blue) ? "KBGCRMYW"[red / 128 * 4 + green / 128 * 2 + blue / 128]
                                                        : '?';
}

std::string CornersOf(SIZE size, const auto& colorAt) {
    // Stays off the outermost pixels, where scaling and compression blend colours.
    constexpr int kInset = 2;
    std::string letters;
    for (const int y : {kInset, size.cy - 1 - kInset}) {
        for (const int x : {kInset, size.cx - 1 - kInset})
            letters += Letter(colorAt(x, y));
    }
    return letters;
}

}  // namespace

std::string HostName(const std::string& name) {
    return host::Root() / name;
}

std::u16string PhoneName(const std::string& name) {
    return u"\\" + ToUtf16(name);
}

void MakeQuarters(const std::string& name, SIZE size, const Arguments& options) {
    const std::string side = std::to_string(std::min(size.cx, size.cy));
    // Four single pixels are joined to two by two, enlarged without blending to the shorter side
    // and centred on white. For 16 by 8 that is an 8 by 8 square with four white columns on either
    // side.
    Arguments command{"(", "xc:red", "xc:lime", "+append", ")", "(", "xc:blue", "xc:yellow", "+append", ")"};
    command.insert(command.end(), {"-append", "-sample", side + "x" + side, "-gravity", "center", "-extent",
                                   std::to_string(size.cx) + "x" + std::to_string(size.cy), "+repage", "-depth", "8"});
    command.insert(command.end(), options.begin(), options.end());
    command.push_back(HostName(name));
    Convert(command);
}

std::string Corners(const std::string& name) {
    // -rgb gives three bytes per pixel even for a grey JPEG, which the offsets below rely on.
    const std::string ppm = RunTool({"djpeg", "-rgb", HostName(name)});
    SIZE size{};
    if (std::sscanf(ppm.c_str(), "P6 %d %d", &size.cx, &size.cy) != 2)
        return "unreadable";
    // Counting back from the end avoids having to know the length of the text header.
    const std::size_t start = ppm.size() - std::size_t(size.cx) * size.cy * 3;
    return CornersOf(size, [&](int x, int y) {
        const char* pixel = &ppm[start + (y * size.cx + x) * 3];
        return RGB(pixel[0], pixel[1], pixel[2]);
    });
}

std::string Corners(const BITMAP& bitmap) {
    return CornersOf({bitmap.bmWidth, bitmap.bmHeight},
                     [&](int x, int y) { return FromRgb565(bitmap.Row<WORD>(y)[x]); });
}
