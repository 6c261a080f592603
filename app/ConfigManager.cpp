/*
 * Holds the settings in arrays that start with built-in defaults and are then overwritten by
 * whatever usable values the registry has. The tables here give each row its key, name and
 * default, and the same index finds the row in the tables, in the arrays and in the header's Row.
 * The constructor does the whole loading once; later only a single number can be read again,
 * through GetValue.
 */
#include "app/ConfigManager.h"

#include <algorithm>
#include <span>

namespace {

// `root` is a reference, so it has to name an object that lives as long as the program.
struct Key {
    const HKEY& root;
    std::u16string_view path;
};

constexpr Key kJournal{HKEY_LOCAL_MACHINE, u"Software\\Velmo\\VelmoVestiga"};
constexpr Key kAlbum{HKEY_LOCAL_MACHINE, u"\\Software\\Velmo\\Skimora\\VelmoAlbumClass"};
constexpr Key kRotation{HKEY_LOCAL_MACHINE, u"\\System\\GDI\\Rotation"};
constexpr Key kTaskManager{HKEY_CURRENT_USER, u"\\Software\\Velmo\\TaskManager"};
constexpr Key kScreenLock{HKEY_LOCAL_MACHINE, u"\\Software\\Velmo\\ScreenLock"};
constexpr Key kIgnoredFolders{HKEY_LOCAL_MACHINE, u"Software\\Velmo\\VelmoAlbum\\Ignored"};

template <typename Value>
struct Setting {
    const Key& key;
    std::u16string_view name;  ///< empty for one that is never read
    Value byDefault;
};

// The position is the row number, so an entry put in or taken out moves all rows after it away
// from Row. The two nameless entries hold their places and keep their default of 50.
constexpr Setting<DWORD> kNumbers[] = {
    {kJournal, u"default_viewer", 1},
    {kJournal, u"slideshow_orient", 0},
    {kJournal, u"slideshow_interval", 3},
    {kJournal, u"slideshow_repeat", 0},
    {kJournal, u"slideshow_transition", 1},
    {kJournal, u"slideshow_effect", 0},
    {kJournal, u"photo_transition", 1},
    {kJournal, u"skin_cache", 1},
    {kJournal, u"ok_minimize", 1},
    {kJournal, u"thumb_fill", 1},
    {kJournal, u"rotate", 1},
    {kJournal, u"transition_dir", 0},
    {kJournal, u"rotate_direction", 1},
    {kJournal, u"camera_icon", 1},
    {kJournal, u"sys_wheel", 0},
    {kJournal, u"generic_upload", 1},
    {kJournal, u"use_def_upload", 1},
    {kJournal, u"pan_timeout", 1000},
    {kJournal, u"cache_serial", 0x7F000000},
    {kJournal, u"transition_frame", 12},
    {kJournal, u"dbl_timeout", 300},
    {kJournal, u"", 50},
    {kJournal, u"", 50},
    {kJournal, u"enable_click_timeout", 200},
    {kJournal, u"wheel_zoomin_frames", 2},
    {kJournal, u"wheel_zoomout_frames", 1},
    {kJournal, u"require_init_memory", 6144},
    {kJournal, u"require_activate_memory", 3072},
    {kJournal, u"vg_image_width", 400},
    {kJournal, u"vg_image_height", 400},
    {kJournal, u"cll_timeout", 2500},
    {kJournal, u"postcardview_gps_timeout", 60000},
    {kJournal, u"postcardview_msgbox_timeout", 2000},
    {kJournal, u"editview_gps_timeout", 120000},
    {kJournal, u"gmap_zoom_level", 15},
    {kJournal, u"lsk_more", 0},
    {kAlbum, u"Orientation", 0},
    {kAlbum, u"V_enable", 0},
    {kAlbum, u"V_min", 0},
    {kAlbum, u"V_max", 0},
    {kAlbum, u"V_page", 0},
    {kAlbum, u"V_pos", 0},
    {kRotation, u"SlideKey", 0},
    {kTaskManager, u"Enable", 0},
    {kTaskManager, u"EnableTapAndHold", 0},
};
// Row counts on from 27 to 34 without gaps, so checking both ends catches an entry added or lost
// between them.
static_assert(kNumbers[ConfigManager::REQUIRE_ACTIVATE_MEMORY].name == u"require_activate_memory");
static_assert(kNumbers[ConfigManager::GMAP_ZOOM_LEVEL].name == u"gmap_zoom_level");
static_assert(kNumbers[ConfigManager::SLIDE_KEY].name == u"SlideKey");

constexpr Setting<std::u16string_view> kTexts[] = {
    {kJournal, u"favorite_folder", u"[CAMERA]"},
    {kScreenLock, u"Wallpaperfolder", u"\\My Documents\\My Wallpaper"},
    {kScreenLock, u"Wallpaperfile", u""},
    {kJournal, u"def_upload", u"PB"},
};

/// Makes the key where it is missing, which is how the journal's keys come to exist.
std::optional<RegistryValue> ReadValue(const Key& key, std::u16string_view name) {
    const auto opened = RegCreateKeyExW(key.root, key.path);
    return opened ? RegQueryValueExW(*opened, name) : std::nullopt;
}

// The result points into `value`, which must outlive it. Text includes its terminator, so a single
// character already makes four bytes.
std::span<const std::byte> BytesOf(const RegistryValue& value) {
    if (const auto* text = std::get_if<std::u16string>(&value))
        return std::as_bytes(std::span(text->c_str(), text->size() + 1));
    if (const auto* data = std::get_if<std::vector<BYTE>>(&value))
        return std::as_bytes(std::span(*data));
    return std::as_bytes(std::span(&std::get<DWORD>(value), 1));
}

}  // namespace

ConfigManager& ConfigManager::Instance() {
    static ConfigManager instance;
    return instance;
}

ConfigManager::ConfigManager() {
    // Ties the tables' lengths to the sizes of the arrays in the header.
    static_assert(std::size(kNumbers) == kNumberCount && std::size(kTexts) == kTextCount);
    // The defaults must be in place before LoadAll, because the loaders leave an entry alone when
    // its value is missing or unusable.
    std::ranges::transform(kNumbers, m_numbers.begin(), &Setting<DWORD>::byDefault);
    std::ranges::transform(kTexts, m_texts.begin(), &Setting<std::u16string_view>::byDefault);
    LoadAll();
}

int ConfigManager::GetValue(unsigned row, Source source) {
    // A negative number passed as `row` becomes a huge unsigned one and is caught here too. A
    // stored 0xFFFFFFFF also comes back as -1.
    if (row >= kNumberCount)
        return -1;
    // If the value can no longer be read, the one held so far stays; the default does not return.
    if (source == Reload)
        LoadNumber(row);
    return int(m_numbers[row]);
}

// Reads the held value without going to the registry. Where the default is itself 0, as for
// SLIDE_KEY, the result can still be 0.
int ConfigManager::GetNonZeroValue(Row row) {
    const int value = GetValue(row);
    return value != 0 ? value : int(kNumbers[row].byDefault);
}

void ConfigManager::LoadAll() {
    for (std::size_t row = 0; row < kNumberCount; ++row)
        LoadNumber(row);
    for (std::size_t row = 0; row < kTextCount; ++row)
        LoadText(row);
    LoadIgnoredFolders();
}

void ConfigManager::LoadNumber(std::size_t row) {
    if (kNumbers[row].name.empty())
        return;
    const auto value = ReadValue(kNumbers[row].key, kNumbers[row].name);
    if (!value)
        return;
    // A value of any type will do, as long as it fits.
    const auto bytes = BytesOf(*value);
    // Copies raw bytes without parsing them: the text "1" is 0x31 followed by zeros and gives 49,
    // not 1. Longer values, such as a text of two characters, are ignored.
    if (bytes.size() <= sizeof(DWORD))
        std::ranges::copy(bytes, std::as_writable_bytes(std::span(&m_numbers[row], 1)).begin());
}

void ConfigManager::LoadText(std::size_t row) {
    const auto value = ReadValue(kTexts[row].key, kTexts[row].name);
    const auto* text = value ? std::get_if<std::u16string>(&*value) : nullptr;
    // At most 259 characters, which leaves room for a terminator in a buffer of MAX_PATH. Longer
    // texts and values of other types leave the entry as it is.
    if (text && text->size() < MAX_PATH)
        m_texts[row] = *text;
}

void ConfigManager::LoadIgnoredFolders() {
    // Opens the key without making it, unlike ReadValue. If it is missing, the list stays empty.
    const auto key = RegOpenKeyExW(kIgnoredFolders.root, kIgnoredFolders.path);
    if (!key)
        return;
    for (const auto& [name, value] : RegEnumValues(*key)) {
        // The folder is the value's data; its name is not used. Entries are appended, so a second
        // run would list them twice.
        if (const auto* folder = std::get_if<std::u16string>(&value))
            m_ignoredFolders.push_back(*folder);
    }
}
