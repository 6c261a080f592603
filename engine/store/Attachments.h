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

    /// Where the new file waits. An earlier release keeps it beside the place, also in a store that has the folder.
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

/// Carrying a change out again does no harm: a file that is already in its place, or gone, stays so. A new file is
/// looked for where it waits, and else where an earlier release would have left it.
bool CarryOut(const FileChange& change);
/// The changes that delete every file of a record.
std::vector<FileChange> RemovalOfAttachments(UINT uid);

/// Files that lie in the places while no committed record shows them: a new record's before its commit, and every
/// record's while they are all deleted. A mark in the waiting folder names them meanwhile, by the record's id or by
/// kEveryRecord. Making it takes no flush of its own: a killed process leaves it in the folder before any such file is
/// in its place, and the flush that puts a file in place writes it too on a file system that keeps changes in order.
inline constexpr UINT kEveryRecord = 0;  // no record has this id
bool Mark(UINT uid);
/// True when it is gone.
bool Unmark(UINT uid);

// Both only while no change is left to carry out and no other process writes.

/// Deletes what writes that were cut short left in the waiting folder. A mark is first handed to `settle`, which
/// removes the files that it names where no record shows them, and stays when that answers false. The marks of an
/// import's copies are left to ClearUnpackedCopies.
void ClearWaitingFolder(const std::function<bool(UINT marked)>& settle);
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

    /// Copies the files of a record that is not stored yet to their places, by way of the waiting folder, under its
    /// mark.
    bool PrepareInsert(const VestigaItemStruct& fields);
    /// Notes each change of a stored record's files with `note`, which numbers it, and copies each new file to where
    /// it waits.
    bool PrepareUpdate(const VestigaItemStruct& fields, const std::function<bool(FileChange&)>& note);

    /// Once the record is committed: its files are its own now.
    void KeepCopies();
    /// Where the store cannot tell whether it was committed: whoever settles the mark finds out.
    void KeepCopiesAndMark() { m_copies.clear(); }

private:
    bool Make(std::u16string_view source, const std::u16string& copy);
    bool MakeInPlace(std::u16string_view source, const AttachmentKind& kind);

    UINT m_uid;
    bool m_marked = false;
    /// Deleted last first, so that a mark outlasts the files that it names.
    std::vector<std::u16string> m_copies;
};
