#include "ui/skin/BmpBuilder.h"

#include "ui/controls/BmpButton.h"
#include "ui/controls/BmpColorBlock.h"
#include "ui/controls/BmpEditBox.h"
#include "ui/controls/BmpImage.h"
#include "ui/controls/BmpLabel.h"
#include "ui/controls/BmpListView.h"
#include "ui/controls/BmpMsgBox.h"
#include "ui/controls/BmpPopupMenu.h"
#include "ui/controls/BmpSeparator.h"
#include "ui/skin/IXmlNode.h"
#include "ui/skin/SkinConfig.h"
#include "ui/skin/SkinPages.h"
#include "ui/util/DebugLog.h"

BmpBuilder::~BmpBuilder() {
    if (m_controls) {
        m_controls->DestroyAll();
        SkinDefaults::Instance() = {};
    }
}

template <typename Control>
Control* BmpBuilder::CreateOrReload(std::u16string_view name, typename Control::Skin skin, HWND window) {
    if (Control* existing = FindControl<Control>(name)) {
        existing->Reload(std::move(skin));
        return nullptr;
    }
    auto control = std::make_unique<Control>();
    if (!control->Create(window, name, std::move(skin))) {
        LogFailure();
        return nullptr;
    }
    Control* created = control.get();
    m_controls->Adopt(std::move(control));
    return created;
}

bool BmpBuilder::LoadMainSkin(std::u16string_view folder, std::u16string_view fileName, HWND window) {
    CBmpBase::SetImageFolder(folder);
    if (!m_controls)
        m_controls.emplace();
    const std::unique_ptr root = LoadFile(folder, fileName);
    if (!root)
        return false;

    if (IXmlNode* element = root->FindChild(u"font"))
        m_reader.ReadDefaults(*element);
    if (IXmlNode* element = root->FindChild(u"titlebar"))
        CreateOrReload<CBmpLabel>(element->GetTag(), m_reader.ReadLabel(*element), window);
    if (IXmlNode* element = root->FindChild(u"popupmenu"))
        CreateOrReload<CBmpPopupMenu>(element->GetTag(), m_reader.ReadMenu(*element), window);
    for (const std::u16string_view name : {u"listview", u"listview_in_category"}) {
        if (IXmlNode* element = root->FindChild(name))
            CreateOrReload<CBmpListView>(name, m_reader.ReadListView(*element), window);
    }
    SkinConfig::Instance().Read(*root);
    return true;
}

std::unique_ptr<IXmlNode> BmpBuilder::LoadFile(std::u16string_view folder, std::u16string_view fileName) {
    int faultLine = 0;
    std::unique_ptr root = LoadXmlFile(std::u16string(folder).append(fileName), faultLine);
    if (!root)
        m_fault = {std::u16string(fileName), faultLine};
    return root;
}

bool BmpBuilder::BuildCategoryView(HWND window) {
    return BuildPage(kCategoryPage, MapVariant::WithoutMap, window);
}

bool BmpBuilder::BuildListView(HWND window) {
    return BuildPage(kListPage, MapVariant::WithoutMap, window);
}

bool BmpBuilder::BuildDetailView(HWND window, MapVariant variant) {
    return BuildPage(kDetailPage, variant, window);
}

bool BmpBuilder::BuildEditView(HWND window, MapVariant variant) {
    return BuildPage(kEditPage, variant, window);
}

bool BmpBuilder::BuildPostcardView(HWND window, MapVariant variant) {
    return BuildPage(kPostcardPage, variant, window);
}

bool BmpBuilder::RefreshControls() {
    if (!IsLoaded())
        return false;
    m_controls->RefreshAll();
    return true;
}

bool BmpBuilder::IsLoaded() const {
    if (!m_controls)
        LogFailure();
    return m_controls.has_value();
}

CBmpBase* BmpBuilder::FindByName(std::u16string_view name) const {
    return IsLoaded() ? m_controls->FindByName(name) : nullptr;
}

bool BmpBuilder::BuildPage(const SkinPage& page, MapVariant variant, HWND window) {
    if (!IsLoaded())
        return false;
    const bool withMap = variant == MapVariant::WithMap;
    const std::u16string_view file = withMap ? page.fileWithMap : page.file;
    const std::u16string path = std::u16string(kSkinFolder).append(file);
    const std::unique_ptr root = LoadFile(kSkinFolder, file);
    IXmlNode* pageElement = root ? root->FindChild(page.tag) : nullptr;
    if (!pageElement) {
        if (root)
            m_fault = {std::u16string(file)};
        LogFailure(path);
        return false;
    }

    for (const SkinGroup& group : page.groups)
        BuildGroup(group, pageElement->FindChild(group.GetTag()), window);

    if (withMap && page.hasMsgBoxWithMap) {
        if (IXmlNode* element = root->FindChild(u"msgbox"))
            BuildMsgBox(*element, window);
        else
            LogFailure(path);
    }
    return true;
}

void BmpBuilder::BuildGroup(const SkinGroup& group, IXmlNode* groupElement, HWND window) {
    for (const std::u16string_view name : group.names) {
        IXmlNode* element = groupElement ? groupElement->FindChild(name) : nullptr;
        const auto read = [&]<typename Skin>(Skin (SkinReader::*reader)(IXmlNode&) const) {
            return element ? (m_reader.*reader)(*element) : Skin{};
        };
        switch (group.kind) {
        case SkinGroup::kText:
            CreateOrReload<CBmpLabel>(name, read(&SkinReader::ReadLabel), window);
            break;
        case SkinGroup::kButton:
            CreateOrReload<CBmpButton>(name, read(&SkinReader::ReadButton), window);
            break;
        case SkinGroup::kIcon:
            CreateOrReload<CBmpImage>(name, read(&SkinReader::ReadIcon), window);
            break;
        case SkinGroup::kEditBox:
            CreateOrReload<CBmpEditBox>(name, read(&SkinReader::ReadEditBox), window);
            break;
        case SkinGroup::kSeparator:
            if (!element)
                LogFailure();
            CreateOrReload<CBmpSeparator>(name, read(&SkinReader::ReadSeparator), window);
            break;
        case SkinGroup::kColorBlock:
            if (!element)
                LogFailure(name);
            CreateOrReload<CBmpColorBlock>(name, read(&SkinReader::ReadColorBlock), window);
            break;
        }
    }
}

void BmpBuilder::BuildMsgBox(IXmlNode& element, HWND window) {
    for (const SkinGroup& group : kMsgBoxGroups) {
        if (IXmlNode* groupElement = element.FindChild(group.GetTag()))
            BuildGroup(group, groupElement, window);
    }
    if (CBmpMsgBox* created = CreateOrReload<CBmpMsgBox>(element.GetTag(), m_reader.ReadMsgBox(element), window))
        created->BuildControl(*this);
}
