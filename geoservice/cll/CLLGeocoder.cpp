#include "geoservice/cll/CLLGeocoder.h"

#include "geoservice/ProgramName.h"
#include "platform/base/Libraries.h"
#include "platform/base/Locale.h"

namespace {

/// The system's locale as the driver spells it: "en_US" or "fr". Empty when it cannot be told.
std::u16string LocaleTag() {
    constexpr std::size_t kSeparator = 2;
    WCHAR buffer[6]{};
    if (const HMODULE library = LoadLibraryW(u"mlang")) {
        if (auto* const convert = GetProcAddressAs<HRESULT(LCID, WCHAR*, int)>(library, u"LcidToRfc1766W"))
            if (FAILED(convert(GetSystemDefaultLCID(), buffer, std::size(buffer))))
                buffer[0] = 0;
        FreeLibrary(library);
    }
    std::u16string tag(FieldText(buffer));
    if (tag.size() > kSeparator)
        tag[kSeparator] = u'_';
    return tag;
}

}  // namespace

CLLGeocoder::CLLGeocoder() : m_application(ProgramName()), m_localeTag(LocaleTag()) {}

std::optional<std::vector<CLLAddress>> CLLGeocoder::GetFromLocation(double latitude, double longitude, int maxResults,
                                                                    DWORD timeout) const {
    cll::GeocodeRequest request{
        .latitude = float(latitude), .longitude = float(longitude), .maxAddresses = maxResults, .timeout = timeout};
    CopyText(request.locale, m_localeTag);
    cll::FillField(request.application, m_application);
    return CLLDevice::Get()->ReverseGeocode(request);
}
