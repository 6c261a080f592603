#pragma once

#include <optional>
#include <string>
#include <vector>

struct CLLAddress {
    std::optional<double> latitude;
    std::optional<double> longitude;
    std::vector<std::u16string> lines;
    std::u16string adminArea;
    std::u16string locale;
    std::u16string locality;

    /// The driver's eight further texts in their order. Only the outside service knows what they mean.
    std::vector<std::u16string> otherTexts;
};
