#pragma once

class IXmlNode;

/// The heights of the phone's bars as the main skin gives them; 0 where it does not.
struct SkinConfig {
    static SkinConfig& Instance();

    void Read(IXmlNode& mainSkin);

    int titleBarHeight = 0;
    int menuBarHeight = 0;
};
