#include "engine/store/Attachments.h"

#include <algorithm>
#include <ranges>

#include "engine/Log.h"
#include "engine/VestigaMgr.h"
#include "engine/transfer/UnpackedCopies.h"
#include "platform/base/Errors.h"
#include "platform/base/Files.h"

namespace {

// The endings of what an interrupted write leaves in the waiting folder, and what one of an earlier release left beside
// a place.
constexpr std::u16string_view kWaitingSuffix = u".new";
constexpr std::u16string_view kDraftSuffix = u".part";  // of a copy that was cut short
constexpr std::u16string_view kSetAsideSuffix = u".old";
constexpr std::u16string_view kMarkSuffix = u".unshown";
constexpr std::u16string_view kMarkOfEveryRecord = u"every place.unshown";

std::u16string MarkPath(UINT uid) {
    return uid != kEveryRecord ? Format(u"%s%08X%s", kWaitingFolder, uid, kMarkSuffix)
                               : Format(u"%s%s", kWaitingFolder, kMarkOfEveryRecord);
}

/// Nothing when the name is no mark.
std::optional<UINT> MarkNamed(std::u16string_view name) {
    if (EqualNoCase(name, kMarkOfEveryRecord))
        return kEveryRecord;
    constexpr std::size_t kDigits = 8;
    if (name.size() != kDigits + kMarkSuffix.size() || !EqualNoCase(name.substr(kDigits), kMarkSuffix))
        return std::nullopt;
    UINT uid = 0;
    for (const char16_t digit : name.substr(0, kDigits)) {
        const bool isDecimal = digit >= u'0' && digit <= u'9', isLetter = digit >= u'A' && digit <= u'F';
        if (!isDecimal && !isLetter)
            return std::nullopt;
        uid = uid * 16 + static_cast<UINT>(isDecimal ? digit - u'0' : digit - u'A' + 10);
    }
    return uid;
}

bool ClearLeftover(const std::u16string& path) {
    // An earlier release set a file aside before its update was committed, which most often it never was.
    if (path.ends_with(kSetAsideSuffix))
        return MoveFileW(path, path.substr(0, path.size() - kSetAsideSuffix.size()));
    if (path.ends_with(kWaitingSuffix) || path.ends_with(kDraftSuffix))
        return DeleteFileW(path);
    return true;
}

}  // namespace

std::u16string AttachmentKind::PathOf(UINT uid) const {
    return Format(u"%s%08X%s", folder, uid, extension);
}

std::u16string AttachmentKind::ExistingPathOf(UINT uid) const {
    std::u16string path = PathOf(uid);
    return GetFileAttributesW(path) ? path : std::u16string();
}

bool HasAttachments(UINT uid) {
    return std::ranges::any_of(kAttachmentKinds, [&](auto& kind) { return !kind.ExistingPathOf(uid).empty(); });
}

const AttachmentKind* FileChange::Kind() const {
    return kind >= 0 && kind < std::ssize(kAttachmentKinds) ? &kAttachmentKinds[kind] : nullptr;
}

std::u16string FileChange::WaitingPath(Layout layout) const {
    if (!Kind())
        return u"";
    const std::u16string place = Kind()->PathOf(uid);
    const std::u16string_view folder = layout == InWaitingFolder ? kWaitingFolder : Kind()->folder;
    return Format(u"%s%s.%u%s", folder, PathFileName(place), note, kWaitingSuffix);
}

bool CarryOut(const FileChange& change) {
    if (!change.Kind())
        return Failed(true, change.kind);
    const std::u16string place = change.Kind()->PathOf(change.uid);
    if (change.action == FileChange::PutIn) {
        // An earlier release that writes to this store notes its changes alike, but keeps its copies beside the places.
        for (const FileChange::Layout layout : {FileChange::InWaitingFolder, FileChange::BesideThePlace}) {
            const std::u16string waiting = change.WaitingPath(layout);
            if (GetFileAttributesW(waiting))
                return MoveFileW(waiting, place) || Failed(false, GetLastError());
        }
        return true;
    }
    return !GetFileAttributesW(place) || DeleteFileW(place) || Failed(false, GetLastError());
}

std::vector<FileChange> RemovalOfAttachments(UINT uid) {
    std::vector<FileChange> removals;
    for (LONG kind = 0; kind < std::ssize(kAttachmentKinds); ++kind)
        removals.push_back({uid, kind, FileChange::Remove});
    return removals;
}

bool Mark(UINT uid) {
    File mark = CreateFileW(MarkPath(uid), FileAccess::Write, CREATE_ALWAYS);
    return (mark && mark.Close()) || Failed(false, GetLastError());
}

bool Unmark(UINT uid) {
    return DeleteFileW(MarkPath(uid)) || !GetFileAttributesW(MarkPath(uid));
}

void ClearWaitingFolder(const std::function<bool(UINT)>& settle) {
    const std::u16string folder(kWaitingFolder);
    for (const FileInfo& file : FindFiles(folder + u"*.*")) {
        // An import that runs meanwhile, in another process too, needs its marks.
        if (file.isDirectory || IsMarkOfUnpackedCopy(file.name))
            continue;
        const auto mark = MarkNamed(file.name);
        if (mark && !settle(*mark))
            LogFailure(file.name);
        else if (!DeleteFileW(folder + file.name))
            LogFailure(file.name);
    }
}

bool ClearLeftoversBesideThePlaces() {
    bool cleared = true;
    for (const AttachmentKind& kind : kAttachmentKinds) {
        for (const FileInfo& file : FindFiles(std::u16string(kind.folder) + u"*.*")) {
            if (!file.isDirectory && !ClearLeftover(std::u16string(kind.folder) + file.name))
                cleared = Failed(false, file.name);
        }
    }
    return cleared;
}

AttachmentChanges::~AttachmentChanges() {
    // Removing the copies must not hide why they were not kept.
    const DWORD error = GetLastError();
    for (const std::u16string& copy : m_copies | std::views::reverse)
        DeleteFileW(copy);
    SetLastError(error);
}

bool AttachmentChanges::PrepareInsert(const VestigaItemStruct& fields) {
    const auto sourceOf = [&](const AttachmentKind& kind) { return TextOrEmpty(fields.*kind.source); };
    if (std::ranges::all_of(kAttachmentKinds, [&](auto& kind) { return sourceOf(kind).empty(); }))
        return true;
    m_copies.push_back(MarkPath(m_uid));
    m_marked = true;
    if (!Mark(m_uid))
        return false;
    return std::ranges::all_of(kAttachmentKinds, [&](const AttachmentKind& kind) {
        return sourceOf(kind).empty() || MakeInPlace(sourceOf(kind), kind);
    });
}

void AttachmentChanges::KeepCopies() {
    m_copies.clear();
    // Left behind, a mark of a stored record only costs the next open a look.
    if (m_marked && !Unmark(m_uid))
        LogFailure(GetLastError());
}

bool AttachmentChanges::PrepareUpdate(const VestigaItemStruct& fields, const std::function<bool(FileChange&)>& note) {
    for (LONG kind = 0; kind < std::ssize(kAttachmentKinds); ++kind) {
        const auto source = TextOrEmpty(fields.*kAttachmentKinds[kind].source);
        if (source.empty() || (StartsWithNoCase(source, kAttachmentKinds[kind].folder) && GetFileAttributesW(source)))
            continue;
        // A removal is noted even where there is no file, since it also overrules a change noted before.
        const bool removal = source == CVestigaMgr::kRemoveFile;
        FileChange change{m_uid, kind, removal ? FileChange::Remove : FileChange::PutIn};
        if (!note(change))
            return false;
        if (removal)
            continue;
        // A number is given again only when no commit kept it, so a copy of an earlier release under it is of an edit
        // that never was, and would be taken for this one's once this one's is in place.
        DeleteFileW(change.WaitingPath(FileChange::BesideThePlace));
        if (!Make(source, change.WaitingPath()))
            return false;
    }
    return true;
}

bool AttachmentChanges::Make(std::u16string_view source, const std::u16string& copy) {
    m_copies.push_back(copy);
    return CopyFileW(source, copy) || Failed(false, source);
}

bool AttachmentChanges::MakeInPlace(std::u16string_view source, const AttachmentKind& kind) {
    const std::u16string place = kind.PathOf(m_uid);
    const std::u16string copy = std::u16string(kWaitingFolder) + std::u16string(PathFileName(place));
    m_copies.push_back(copy);
    m_copies.push_back(place);
    // A copy that is cut short lies in the waiting folder, which the next open clears.
    return (CopyFileContent(source, copy) && MoveFileW(copy, place)) || Failed(false, source);
}
