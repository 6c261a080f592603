// The stand-in for the system library "mlang", which programs load by name.

#include <string>

#include <unicode/locid.h>

#include "platform/base/Locale.h"
#include "platform/base/Text.h"

/// The tag of a locale, such as "en-US" or "fr".
extern "C" VESTIGA_EXPORT HRESULT LcidToRfc1766W(LCID id, WCHAR* tag, int capacity) {
    if (!tag || capacity <= 0)
        return E_INVALIDARG;

    char name[ULOC_FULLNAME_CAPACITY]{};
    UErrorCode status = U_ZERO_ERROR;
    uloc_getLocaleForLCID(id, name, sizeof name - 1, &status);
    if (U_FAILURE(status))
        return E_FAIL;

    const icu::Locale locale(name);
    std::string text = locale.getLanguage();
    if (*locale.getCountry())
        text.append("-").append(locale.getCountry());
    return CopyText({tag, std::size_t(capacity)}, ToUtf16(text)) ? S_OK : E_FAIL;
}
