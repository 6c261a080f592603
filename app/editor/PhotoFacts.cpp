#include "app/editor/PhotoFacts.h"

#include "app/caps/ExifGps.h"
#include "platform/base/Files.h"
#include "ui/util/DebugLog.h"

std::u16string_view FileNameStem(std::u16string_view path) {
    const std::u16string_view name = PathFileName(path);
    return name.substr(0, name.rfind(u'.'));
}

Position TrustedPhotoPosition(std::u16string_view photo) {
    constexpr float kWorstDilution = 6.0f;
    if (const auto dilution = ReadExifGpsDop(photo)) {
        DebugLog(u"GPS DOP: %f", *dilution);
        if (*dilution > kWorstDilution) {
            DebugLog(u"Reject GeoCode.");
            return {};
        }
    }
    const auto position = ReadExifGpsPosition(photo);
    return position ? Position{position->latitude, position->longitude} : Position{};
}
