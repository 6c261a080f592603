#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Folders.h"
#include "engine/VestigaTypes.h"

/// One of the two kinds of file that a record can have. The database holds no path: the file is named after the id.
struct AttachmentKind {
    std::u16string PathOf(UINT uid) const;
    /// Empty when the record has no such file.
    std::u16string ExistingPathOf(UINT uid) const;

    std::u16string_view folder;
    std::u16string_view extension;
    LPCWSTR VestigaItemStruct::*source;
};

inline constexpr AttachmentKind kVoiceNote{kVoicesFolder, u".amr", &VestigaItemStruct::voicePath};
inline constexpr AttachmentKind kPhoto{kPhotosFolder, u".jpg", &VestigaItemStruct::thumbnailPath};
inline constexpr AttachmentKind kAttachmentKinds[] = {kVoiceNote, kPhoto};

bool HasAttachments(UINT uid);

/// What becomes of a file of a stored record once the transaction that notes it is committed. Of several for one
/// file, the last one noted counts.
struct FileChange {
    enum Action : LONG {
        PutIn,   ///< the waiting file takes the place of the file
        Remove,  ///< the file goes
    };

    /// Where the new file waits. An earlier release kept it beside the place.
    enum Layout { InWaitingFolder, BesideThePlace };

    /// Null for a number that names no kind.
    const AttachmentKind* Kind() const;
    /// Named after the place and the note: a note that is carried out again cannot take a later copy for its own.
    std::u16string WaitingPath(Layout layout = InWaitingFolder) const;

    UINT uid;
    LONG kind;  ///< in kAttachmentKinds
    Action action;
    DWORD note = 0;  ///< its number in the store
};

/// Carrying a change out again does no harm: a file that is already in its place, or gone, stays so.
bool CarryOut(const FileChange& change, FileChange::Layout layout = FileChange::InWaitingFolder);
/// The changes that delete every file of a record.
std::vector<FileChange> RemovalOfAttachments(UINT uid);

// Both only while no change is left to carry out and no other process writes.

/// Deletes what writes that were cut short left in the waiting folder.
void ClearWaitingFolder();
/// Deletes what writes of earlier releases left beside the places when they were cut short, and puts back the files
/// that they set aside during an update. True when nothing is left.
bool ClearLeftoversBesideThePlaces();

/// The files of one record, made before it is committed. Making them needs space, but touches no file that a stored
/// record shows. They are deleted again unless KeepCopies is called.
class AttachmentChanges {
public:
    explicit AttachmentChanges(UINT uid) : m_uid(uid) {}
    AttachmentChanges(const AttachmentChanges&) = delete;
    ~AttachmentChanges();

    /// Copies the files of a record that is not stored yet to their places, by way of the waiting folder.
    bool PrepareInsert(const VestigaItemStruct& fields);
    /// Notes each change of a stored record's files with `note`, which numbers it, and copies each new file to where
    /// it waits.
    bool PrepareUpdate(const VestigaItemStruct& fields, const std::function<bool(FileChange&)>& note);

    void KeepCopies() { m_copies.clear(); }

private:
    bool Make(std::u16string_view source, const std::u16string& copy);
    bool MakeInPlace(std::u16string_view source, const AttachmentKind& kind);

    UINT m_uid;
    std::vector<std::u16string> m_copies;
};
