#include "camera/framework/CamPaths.h"

#include "platform/base/Files.h"

namespace {

constexpr WCHAR kSeparators[] = u"/:\\";

}  // namespace

std::u16string AddBackslash(std::u16string_view path) {
    const bool bareServer = path.starts_with(u"\\\\") && path.find(u'\\', 2) == path.npos;
    std::u16string result(path);
    if (bareServer || (path.size() > 1 && !path.ends_with(u'\\')))
        result += u'\\';
    return result;
}

bool FileExists(std::u16string_view path) {
    return path == u"\\" || GetFileAttributesW(path);
}

std::u16string_view FileNameOf(std::u16string_view path) {
    return path.substr(path.find_last_of(kSeparators) + 1);
}

std::u16string_view FolderOf(std::u16string_view path, Separator separator) {
    const std::size_t last = path.find_last_of(kSeparators);
    return last == path.npos ? path : path.substr(0, separator == Separator::Keep ? last + 1 : last);
}
