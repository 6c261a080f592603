#pragma once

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
void DeleteAttachments(UINT uid);

/// The changes to the files of one record. All that needs space is done before the record is committed, and touches no
/// file that a stored record shows. The copies are deleted again unless KeepCopies or Finish is called, and what
/// PutInPlace changed is put back unless Finish is called.
class AttachmentChanges {
public:
    explicit AttachmentChanges(UINT uid) : m_uid(uid) {}
    AttachmentChanges(const AttachmentChanges&) = delete;
    ~AttachmentChanges();

    /// Copies the files of a record that is not stored yet straight to their places.
    bool PrepareInsert(const VestigaItemStruct& fields);
    void KeepCopies() { m_copies.clear(); }

    /// Copies the new files of a stored record next to their places.
    bool PrepareUpdate(const VestigaItemStruct& fields);
    /// Puts them in, and sets aside the files that they replace and those that are to be removed. At every moment a
    /// place holds either its former file or its new one.
    bool PutInPlace();
    /// Once the record is committed: deletes what was set aside.
    void Finish();

private:
    struct Copy {
        std::u16string path;
        std::u16string place;
    };
    struct Change {
        std::u16string place;
        bool hadFile;  ///< which is set aside until Finish
    };

    bool Make(std::u16string_view source, Copy copy);
    void PutBack();

    UINT m_uid;
    std::vector<Copy> m_copies;
    std::vector<std::u16string> m_removals;
    std::vector<Change> m_changes;
};
