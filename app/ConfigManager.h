#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/base/Registry.h"

/// The journal's settings: the registry's values, with a default for each. For the UI thread only.
class ConfigManager {
public:
    /// The rows that the program reads.
    enum Row : unsigned {
        REQUIRE_ACTIVATE_MEMORY = 27,  ///< in KiB
        VG_IMAGE_WIDTH,
        VG_IMAGE_HEIGHT,
        CLL_TIMEOUT,
        POSTCARDVIEW_GPS_TIMEOUT,
        POSTCARDVIEW_MSGBOX_TIMEOUT,
        EDITVIEW_GPS_TIMEOUT,
        GMAP_ZOOM_LEVEL,
        SLIDE_KEY = 42,
    };

    enum Source { Cached, Reload };

    /// Loads every setting at the first call.
    static ConfigManager& Instance();

    /// -1 for a row that does not exist.
    int GetValue(unsigned row, Source source = Cached);

    /// For settings of which a stored 0 asks for the default.
    int GetNonZeroValue(Row row);

private:
    static constexpr std::size_t kNumberCount = 45;
    static constexpr std::size_t kTextCount = 4;

    ConfigManager();

    void LoadAll();
    void LoadNumber(std::size_t row);
    void LoadText(std::size_t row);
    void LoadIgnoredFolders();

    std::array<DWORD, kNumberCount> m_numbers{};
    std::array<std::u16string, kTextCount> m_texts;
    std::vector<std::u16string> m_ignoredFolders;
};
