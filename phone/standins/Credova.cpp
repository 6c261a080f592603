// The maker's About library.

#include <memory>

#include "platform/base/Format.h"
#include "platform/base/Libraries.h"
#include "platform/shell/AboutBox.h"
#include "platform/shell/Dialogs.h"
#include "platform/shell/Resources.h"

namespace {

constexpr WCHAR kTextOwner[] = u"Credova";
enum TextId : UINT { kCaption = 1, kBody };

// Collects the name and the years, and puts them into the text when Show is called, so both have
// to be set before.
class AboutBox final : public IAboutBox {
public:
    void SetProductName(std::u16string_view name) override { m_name = name; }

    void SetYears(int first, int last) override {
        // 2003 and 2006 give "2003–2006"; a last year that is not later than the first gives
        // "2003".
        m_years = last > first ? Format(u"%d–%d", first, last) : Format(u"%d", first);
    }

    void Show(HWND owner) override {
        MessageBoxW(owner, Format(LoadTextOf(kTextOwner, kBody), m_name, m_years), LoadTextOf(kTextOwner, kCaption),
                    MB_OK | MB_ICONINFORMATION);
    }

private:
    std::u16string m_name;
    std::u16string m_years;
};

}  // namespace

extern "C" {

// The caller owns the box and has to hand it back to ReleaseAboutBox.
VESTIGA_EXPORT IAboutBox* CreateAboutBox() {
    return std::make_unique<AboutBox>().release();
}

VESTIGA_EXPORT void ReleaseAboutBox(IAboutBox* box) {
    // Deletes the box as the type it was created with; null does nothing.
    const std::unique_ptr<AboutBox> owned(static_cast<AboutBox*>(box));
}

// The empty entry marks the end.
VESTIGA_EXPORT extern const OrdinalExport OrdinalTable[] = {
    {kCreateAboutBoxOrdinal, "CreateAboutBox"}, {kReleaseAboutBoxOrdinal, "ReleaseAboutBox"}, {}};
}
