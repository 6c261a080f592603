#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ui/controls/BmpControlList.h"
#include "ui/skin/BitmapCache.h"
#include "ui/skin/SkinReader.h"

struct SkinGroup;
struct SkinPage;

/// Three pages have a second skin file, with the controls that need the map program.
enum class MapVariant { WithoutMap, WithMap };

/// Makes and owns the controls that the skin files describe. Reading a file again updates the same controls, so
/// pointers to them hold for as long as the builder lives.
class BmpBuilder {
public:
    /// The file that a load or build could not use, by its name alone, and the line at or before which it is malformed
    /// (0 when the file could not be read at all, or lacks the element that was looked for).
    struct Fault {
        std::u16string file;
        int line = 0;
    };

    BmpBuilder() = default;
    BmpBuilder(const BmpBuilder&) = delete;
    ~BmpBuilder();

    /// Comes before any page.
    bool LoadMainSkin(std::u16string_view folder, std::u16string_view fileName, HWND window);

    /// After a page is built all of its controls exist; those that the file lacks have only zeros for values.
    bool BuildCategoryView(HWND window);
    bool BuildListView(HWND window);
    bool BuildDetailView(HWND window, MapVariant variant);
    bool BuildEditView(HWND window, MapVariant variant);
    bool BuildPostcardView(HWND window, MapVariant variant);

    /// Null when there is no control of that name and class.
    template <typename Control = CBmpBase>
    Control* FindControl(std::u16string_view name) const {
        return dynamic_cast<Control*>(FindByName(name));
    }

    /// Of the last load or build that failed.
    const Fault& GetFault() const { return m_fault; }

    /// Makes every control drop what it can rebuild.
    bool RefreshControls();

    /// Null when the description is all blanks, which means the default font.
    SharedFont CreateSkinFont(const FontDescription& description) const { return m_reader.CreateSkinFont(description); }

private:
    /// Logs a failure when no main skin has been loaded.
    bool IsLoaded() const;
    CBmpBase* FindByName(std::u16string_view name) const;
    bool BuildPage(const SkinPage& page, MapVariant variant, HWND window);
    void BuildGroup(const SkinGroup& group, IXmlNode* groupElement, HWND window);
    void BuildMsgBox(IXmlNode& element, HWND window);

    /// Answers the control only when it is new.
    template <typename Control>
    Control* CreateOrReload(std::u16string_view name, typename Control::Skin skin, HWND window);

    /// Null when the file cannot be used, which the fault then describes.
    std::unique_ptr<IXmlNode> LoadFile(std::u16string_view folder, std::u16string_view fileName);

    std::optional<CBmpControlList> m_controls;
    SkinReader m_reader;
    Fault m_fault;
};
