#include "engine/store/Attachments.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/VestigaMgr.h"
#include "platform/base/Errors.h"
#include "platform/base/Files.h"

namespace {

/// Where the next version of a file waits.
std::u16string WaitingPath(const std::u16string& place) {
    return place + u".new";
}

/// Where a file that an update replaces or removes waits until the update is committed.
std::u16string FormerPath(const std::u16string& place) {
    return place + u".old";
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

void DeleteAttachments(UINT uid) {
    for (const AttachmentKind& kind : kAttachmentKinds) {
        DeleteFileW(kind.PathOf(uid));
        DeleteFileW(WaitingPath(kind.PathOf(uid)));
        DeleteFileW(FormerPath(kind.PathOf(uid)));
    }
}

AttachmentChanges::~AttachmentChanges() {
    // Putting back and removing the copies must not hide why they were not kept.
    const DWORD error = GetLastError();
    PutBack();
    for (const Copy& copy : m_copies)
        DeleteFileW(copy.path);
    SetLastError(error);
}

bool AttachmentChanges::PrepareInsert(const VestigaItemStruct& fields) {
    return std::ranges::all_of(kAttachmentKinds, [&](const AttachmentKind& kind) {
        const auto source = TextOrEmpty(fields.*kind.source);
        const auto place = kind.PathOf(m_uid);
        return source.empty() || Make(source, {place, place});
    });
}

bool AttachmentChanges::PrepareUpdate(const VestigaItemStruct& fields) {
    for (const AttachmentKind& kind : kAttachmentKinds) {
        const auto source = TextOrEmpty(fields.*kind.source);
        const auto place = kind.PathOf(m_uid);
        if (source.empty() || (StartsWithNoCase(source, kind.folder) && GetFileAttributesW(source)))
            continue;
        if (source == CVestigaMgr::kRemoveFile)
            m_removals.push_back(place);
        else if (!Make(source, {WaitingPath(place), place}))
            return false;
    }
    return true;
}

bool AttachmentChanges::PutInPlace() {
    for (const Copy& copy : m_copies) {
        const bool hadFile = GetFileAttributesW(copy.place).has_value();
        // Copied rather than moved aside, so that the place is never empty.
        if (hadFile && !CopyFileW(copy.place, FormerPath(copy.place)))
            return Failed(false, copy.place);
        m_changes.push_back({copy.place, hadFile});
        if (!MoveFileW(copy.path, copy.place))
            return Failed(false, GetLastError());
    }
    for (const std::u16string& place : m_removals) {
        if (!GetFileAttributesW(place))
            continue;
        if (!MoveFileW(place, FormerPath(place)))
            return Failed(false, GetLastError());
        m_changes.push_back({place, true});
    }
    return true;
}

void AttachmentChanges::Finish() {
    KeepCopies();
    // One that stays behind harms nothing, and goes with its record.
    for (const Change& change : m_changes) {
        if (change.hadFile && !DeleteFileW(FormerPath(change.place)))
            LogFailure(GetLastError());
    }
    m_changes.clear();
}

void AttachmentChanges::PutBack() {
    for (auto change = m_changes.rbegin(); change != m_changes.rend(); ++change) {
        const bool restored =
            change->hadFile ? MoveFileW(FormerPath(change->place), change->place) : DeleteFileW(change->place);
        if (!restored)
            LogFailure(change->place);
    }
    m_changes.clear();
}

bool AttachmentChanges::Make(std::u16string_view source, Copy copy) {
    m_copies.push_back(std::move(copy));
    return CopyFileW(source, m_copies.back().path) || Failed(false, source);
}
