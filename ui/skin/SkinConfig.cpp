/*
 * Holds one process-wide set of bar heights. Read clears it first, so a skin without a config or
 * int element leaves no heights of an earlier skin behind.
 */
#include "ui/skin/SkinConfig.h"

#include "ui/skin/IXmlNode.h"
#include "ui/util/DebugLog.h"

namespace {

// A missing height and a malformed one both give 0.
int ReadHeight(const IXmlNode& numbers, std::u16string_view name) {
    constexpr int kNotGiven = 1234567;
    const int height = numbers.GetIntAttribute(name, kNotGiven);
    return height == kNotGiven ? 0 : height;
}

}  // namespace

SkinConfig& SkinConfig::Instance() {
    static SkinConfig config;
    return config;
}

void SkinConfig::Read(IXmlNode& mainSkin) {
    *this = {};
    IXmlNode* config = mainSkin.FindChild(u"config");
    if (!config) {
        DebugTrace(u"Failed to read config element from skin xml.");
    } else if (const IXmlNode* numbers = config->FindChild(u"int")) {
        titleBarHeight = ReadHeight(*numbers, u"titlebar_height");
        menuBarHeight = ReadHeight(*numbers, u"menubar_height");
    }
}
