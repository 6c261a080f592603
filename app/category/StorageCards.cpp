/*
 * Takes the folder names of visible storage profiles from the registry and keeps those that exist
 * in the root of the file system. The registry thus supplies only candidates, and a card that is
 * not mounted drops out at the path check.
 */
#include "app/category/StorageCards.h"

#include "ui/util/BufferedFile.h"
#include "ui/util/DebugLog.h"
#include "ui/util/RegKey.h"

namespace {

constexpr WCHAR kProfilesKey[] = u"\\System\\StorageManager\\Profiles";
constexpr WCHAR kSystemImageFolder[] = u"imgfs";
constexpr std::size_t kMaxCards = 3;

StringList MountFolders() {
    StringList folders;
    // If the key cannot be enumerated, the list is empty and no cards are reported.
    for (const std::u16string& name : RegKey(HKEY_LOCAL_MACHINE, kProfilesKey).EnumSubKeys().value_or(StringList())) {
        RegKey profile(HKEY_LOCAL_MACHINE, Format(u"%s\\%s", kProfilesKey, name));
        const std::u16string folder = profile.GetString(u"Folder");
        if (profile.GetDWORD(u"MountHidden", 0) == 0 && !folder.empty())
            folders.AddSorted(folder);
    }
    folders.RemoveSorted(kSystemImageFolder);
    return folders;
}

}  // namespace

std::vector<std::u16string> RefreshFlashCardInfo() {
    DebugLog(u"RefreshFlashCardInfo");
    std::vector<std::u16string> cards;
    for (const std::u16string& folder : MountFolders()) {
        // A second card of the same profile is mounted with a 2 after the name.
        for (const std::u16string& card : {folder, folder + u"2"}) {
            // The count is tested first, so no more paths are probed once three cards are found.
            if (cards.size() < kMaxCards && PathExists(u"\\" + card))
                cards.push_back(card);
        }
    }
    return cards;
}
