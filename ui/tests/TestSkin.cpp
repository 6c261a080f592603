/*
 * Generates the pictures, texts and XML files of a small but complete skin, so tests depend on no
 * files from elsewhere. Pictures are computed pixel by pixel from a colour function, encoded as
 * BMP and stored by WriteSkinFile, which the XML goes through as well. WriteTestSkin writes the
 * whole set and can be called again to replace it. Sizes, colours and arrow shapes matter to tests
 * that count pixels in screenshots.
 */
#include "ui/tests/TestSkin.h"

#include <cmath>

#include "tests/support/Sandbox.h"
#include "ui/drawing/Drawing.h"
#include "ui/skin/BitmapCache.h"

namespace {

// Copies each number as its four bytes in memory, which on a little-endian machine is the order
// that BMP headers need.
void Append(std::string& bytes, std::initializer_list<DWORD> numbers) {
    for (const DWORD number : numbers)
        bytes.append(reinterpret_cast<const char*>(&number), sizeof number);
}

// Shares outside 0 to 1 become plain black or white, so callers may pass distances without
// limiting them first.
COLORREF Grey(double share) {
    const auto level = BYTE(std::clamp(share, 0.0, 1.0) * 255);
    return RGB(level, level, level);
}

// Takes the distance from a pixel's centre to the rectangle that remains when radius is taken off
// each side, and fades over one pixel at the edge. For 64 by 28 with radius 8, the corner pixel
// has dx = dy = 7.5 and a distance of 10.6; 8.5 - 10.6 is negative, so it is black. Halfway down
// the left edge dy is 0, and 8.5 - 7.5 = 1 gives white.
void WriteRoundedMask(const std::u16string& name, SIZE size, double radius) {
    WriteBitmap(name, size, [=](int x, int y) {
        const double dx = std::max(0.0, std::abs(x + 0.5 - size.cx / 2.0) - size.cx / 2.0 + radius);
        const double dy = std::max(0.0, std::abs(y + 0.5 - size.cy / 2.0) - size.cy / 2.0 + radius);
        return Grey(radius + 0.5 - std::hypot(dx, dy));
    });
}

void WriteArt() {
    WriteBitmap(u"t_button.bmp", {64, 28}, kButtonColor);
    WriteBitmap(u"t_focused.bmp", {64, 28}, kFocusedButtonColor);
    WriteRoundedMask(u"t_button_mask.bmp", {64, 28}, 8);
    // The last pixel, 27, gives 216 and 108, so neither product outgrows a byte.
    WriteBitmap(u"t_icon.bmp", {28, 28}, [](int x, int y) { return RGB(255, BYTE(y * 8), BYTE(x * 4)); });
    // A radius of half the side makes the mask a circle.
    WriteRoundedMask(u"t_icon_mask.bmp", {28, 28}, 14);
    WriteBitmap(u"t_box.bmp", {220, 60}, RGB(224, 232, 240));
    WriteBitmap(u"t_arrow.bmp", {11, 11}, kArrowColor);
    // The shares are whole numbers, so pixels are fully black or white. Rows 3 to 7 have 1, 3, 5,
    // 7 and 9 white pixels, 25 together; the other two arrows are the same shape turned. The menu
    // test relies on that number.
    WriteBitmap(u"t_up.bmp", {11, 11}, [](int x, int y) { return Grey(y < 8 ? y - 2 - std::abs(x - 5) : 0); });
    WriteBitmap(u"t_down.bmp", {11, 11}, [](int x, int y) { return Grey(y > 2 ? 8 - y - std::abs(x - 5) : 0); });
    WriteBitmap(u"t_right.bmp", {11, 11}, [](int x, int y) { return Grey(x > 2 ? 8 - x - std::abs(y - 5) : 0); });
}

}  // namespace

SkinBitmap WriteBitmap(const std::u16string& name, SIZE size, const std::function<COLORREF(int, int)>& colorAt) {
    // The file header has 14 bytes and the info header 40. The combined number holds two 16-bit
    // fields: 1 plane in the low half, 24 bits (0x18) in the high half.
    constexpr DWORD kHeaders = 54, kOnePlaneOf24Bits = 0x180001;
    // BMP rows are padded to a multiple of four bytes: 11 pixels take 33 bytes and so occupy 36.
    const DWORD pitch = (size.cx * 3 + 3) & ~3;
    std::string bytes = "BM";
    // File size, reserved fields and the offset of the pixels; with the two letters before them
    // they fill the 14 bytes.
    Append(bytes, {kHeaders + pitch * size.cy, 0, kHeaders});
    Append(bytes, {40, DWORD(size.cx), DWORD(size.cy), kOnePlaneOf24Bits, 0, 0, 0, 0, 0, 0});
    // A positive height in the header means that the bottom row is stored first.
    for (int y = size.cy - 1; y >= 0; --y) {
        for (int x = 0; x < size.cx; ++x) {
            const COLORREF color = colorAt(x, y);
            // BMP stores blue before green before red.
            bytes += {char(GetBValue(color)), char(GetGValue(color)), char(GetRValue(color))};
        }
        bytes.append(pitch - size.cx * 3, '\0');
    }
    // The file has to be there before the bitmap of that name is handed out and used.
    WriteSkinFile(name, bytes);
    return SkinBitmap(name);
}

SkinBitmap WriteBitmap(const std::u16string& name, SIZE size, COLORREF color) {
    return WriteBitmap(name, size, [color](int, int) { return color; });
}

void WriteSkinFile(const std::u16string& name, const std::string& content) {
    // Nothing is put between folder and name, so kSkinFolder has to end with a separator.
    WritePhoneFile(kSkinFolder + name, content);
}

// The look ends up in ui_style of the popup menu. A test that wants another look calls this again
// and reloads the main skin.
void WriteTestSkin(int menuLook) {
    WriteArt();
    // The numbers are the ids by which message boxes and menu items ask for their texts, and bar 7
    // is the menu bar that the form creates.
    WriteSkinFile(u"ui_tests.0409.strings", "1 No position was found. What now?\n2 Map\n3 Retry\n4 Skip\n");
    WriteSkinFile(u"ui_tests.0409.menus", "bar 7\n  100 Back\n  0 Menu\n    101 About\n");

    // An XML declaration must be the very first thing in a file, so this text starts right after
    // the parenthesis. The pages further down have no declaration and may begin with a line break.
    WriteSkinFile(kTestSkin, R"(<?xml version="1.0"?>
        <skin>
          <font fsize="10" fweight="400" clr="0,0,0" selclr="255,255,255" disclr="160,160,160"/>
          <titlebar w="230" h="24" align="1" fweight="700" clr="255,255,255" bgclr="40,40,40"/>
          <listview w="240" h="268" itemheight="40"/>
          <popupmenu ui_style=")" +
                                 std::to_string(menuLook) + R"(" x="40" y="108" w="200" h="160"
              itemheight="30" rows="5" navi_rows="4" itemshift1="10" itemshift2="16" min_w="120"
              bgclr="248,248,248" borderclr="128,128,128" selbgclr="0,120,216" selfgclr="0,60,140" maskclr="200,200,200"
              img_arrow_up="t_arrow.bmp" img_arrow_up_mask="t_up.bmp" img_arrow_dn="t_arrow.bmp"
              img_arrow_dn_mask="t_down.bmp" img_arrow_rt="t_arrow.bmp" img_arrow_rt_mask="t_right.bmp"/>
          <config><int titlebar_height="26" menubar_height="1234567"/></config>
        </skin>)");

    // Shared by four buttons. It closes the element itself, so each use supplies the tag name and,
    // where needed, a position.
    const std::string button = R"( w="64" h="28" clr="255,255,255" img="t_button.bmp" img_mask="t_button_mask.bmp"
        img_selected="t_focused.bmp"/>)";
    WriteSkinFile(u"vg_skin_ev_p.xml", R"(
        <skin><edit>
          <editbox>
            <edit_editbox_nam w="230" h="20" bgclr="255,240,200"/>
            <edit_editbox_tel w="230" h="20" bgclr="220,255,220" sip="2"/>
            <edit_editbox_not w="230" h="20" bgclr="220,230,255"/>
            <edit_editbox_geo_d w="40" h="20" bgclr="230,230,230" sip="1" focus_sel="1" align="2"/>
          </editbox>
          <text><edit_record_id w="230" h="200" bgclr="250,250,210" align="2"/></text>
          <icon><edit_icon_geo w="28" h="28" img="t_icon.bmp" img_mask="t_icon_mask.bmp"/></icon>
          <hseparator><edit_hseparator w="230" h="1" linestyle="1" clr="0,0,0"/></hseparator>
          <button><edit_gps_btn)" + button +
                                           R"(</button>
        </edit></skin>)");
    // The three buttons are 64 wide and start at 18, 88 and 158, which leaves gaps of 6 and a
    // margin of 8 on either side of the box from 10 to 230.
    WriteSkinFile(u"vg_skin_pv2_p.xml", R"(
        <skin>
          <postcard/>
          <msgbox x="10" y="70" w="220" h="120" img_top="t_box.bmp" img_bottom="t_box.bmp">
            <icon>
              <msgbox_bg_top x="10" y="70" w="220" h="60" img="t_box.bmp"/>
              <msgbox_bg_bottom x="10" y="130" w="220" h="60" img="t_box.bmp" border="1" borderclr="128,128,128"/>
            </icon>
            <text><msgbox_title x="20" y="80" w="200" h="40" align="1"/></text>
            <button>
              <msgbox_firstbtn x="18" y="146")" +
                                            button + R"(
              <msgbox_secondbtn x="88" y="146")" +
                                            button + R"(
              <msgbox_thirdbtn x="158" y="146")" +
                                            button + R"(
            </button>
          </msgbox>
        </skin>)");
}
