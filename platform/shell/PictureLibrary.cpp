#include "platform/shell/PictureLibrary.h"

#include <algorithm>

#include "platform/base/Files.h"
#include "platform/base/Registry.h"
#include "platform/imaging/Picture.h"

namespace {

/// How many thumbnails are kept on either side of those in view.
constexpr int kKept = 48;

struct FoundPicture {
    std::u16string path;
    std::uint64_t written;
};

std::vector<std::u16string> StartFolders() {
    std::vector folders{SHGetSpecialFolderPath(CSIDL_MYPICTURES)};
    if (const auto card =
            RegistryGetString(HKEY_LOCAL_MACHINE, u"System\\StorageManager\\Profiles\\SDMemory", u"Folder"))
        folders.push_back(u'\\' + *card);
    return folders;
}

std::vector<std::u16string> FindPictures(const std::atomic<bool>& closing) {
    std::vector<FoundPicture> found;
    for (auto folders = StartFolders(); !folders.empty() && !closing;) {
        const std::u16string folder = std::move(folders.back()) + u'\\';
        folders.pop_back();
        for (const FileInfo& entry : FindFiles(folder + u"*.*")) {
            // A longer path would not fit the callers' records.
            if (entry.name.starts_with(u'.') || folder.size() + entry.name.size() >= MAX_PATH)
                continue;
            if (entry.isDirectory && !entry.isLink)
                folders.push_back(folder + entry.name);
            else if (!entry.isDirectory && FormatFromFileName(entry.name))
                found.push_back({folder + entry.name, entry.lastWrite.Count()});
        }
    }
    std::ranges::stable_sort(found, std::greater{}, &FoundPicture::written);

    std::vector<std::u16string> paths(found.size());
    std::ranges::transform(found, paths.begin(), &FoundPicture::path);
    return paths;
}

PictureLibrary::Thumbnail MakeThumbnail(std::u16string_view path, int side) {
    UniqueBitmap bitmap(CreateCompatibleBitmap(nullptr, side, side));
    if (!RenderFileThumbnail(path, *GetObject(bitmap.get())))
        return nullptr;
    return bitmap;
}

}  // namespace

PictureLibrary::PictureLibrary(int thumbnailSide, std::function<void()> onProgress)
    : m_side(thumbnailSide), m_onProgress(std::move(onProgress)), m_worker([this] { Work(); }) {}

PictureLibrary::~PictureLibrary() {
    m_closing = true;
    m_wake.Set();
}

std::optional<int> PictureLibrary::Count() const {
    const std::scoped_lock lock(m_mutex);
    return m_paths ? std::optional(int(m_paths->size())) : std::nullopt;
}

std::u16string PictureLibrary::PathOf(int index) const {
    const std::scoped_lock lock(m_mutex);
    return m_paths->at(index);
}

void PictureLibrary::SetInView(int first, int last) {
    const std::scoped_lock lock(m_mutex);
    m_first = first;
    m_last = last;
    std::erase_if(m_thumbnails,
                  [&](const auto& kept) { return kept.first < first - kKept || kept.first >= last + kKept; });
    m_wake.Set();
}

std::optional<PictureLibrary::Thumbnail> PictureLibrary::ThumbnailOf(int index) const {
    const std::scoped_lock lock(m_mutex);
    const auto found = m_thumbnails.find(index);
    return found == m_thumbnails.end() ? std::nullopt : std::optional(found->second);
}

void PictureLibrary::Work() {
    {
        auto paths = FindPictures(m_closing);
        const std::scoped_lock lock(m_mutex);
        m_paths = std::move(paths);
    }
    m_onProgress();

    while (!m_closing) {
        const auto index = NextWanted();
        if (!index) {
            m_wake.Wait();
            continue;
        }
        {
            Thumbnail thumbnail = MakeThumbnail(PathOf(*index), m_side);
            const std::scoped_lock lock(m_mutex);
            m_thumbnails[*index] = std::move(thumbnail);
        }
        m_onProgress();
    }
}

std::optional<int> PictureLibrary::NextWanted() const {
    const std::scoped_lock lock(m_mutex);
    for (int index = m_first; index < m_last; ++index) {
        if (!m_thumbnails.contains(index))
            return index;
    }
    return std::nullopt;
}
