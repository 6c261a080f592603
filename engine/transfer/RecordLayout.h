#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/VestigaTypes.h"
#include "engine/transfer/FileCursor.h"

/// Where a file that a record embeds lies in the transfer file.
struct EmbeddedFile {
    std::u16string name;  ///< as the writer stored it: a path, whose last part names the unpacked file
    std::uint64_t offset;
    DWORD size;
};

/// One record of a transfer file, read the one way that both finds a file's records and unpacks them, so that the two
/// can never disagree about the same bytes.
///
/// A record is what a journal writes, or it is damage. Every length is held to what a journal can store before it is
/// believed, so that what a damaged or crafted file claims never decides how much is read or kept. The numbers are
/// held only to what any journal could have stored, since every backup that one wrote must be read back whole.
struct RecordLayout {
    /// Whether a journal could have written a record with these fields. The writer puts no other, so that every backup
    /// can be read back.
    static bool IsWritable(const VestigaItemStruct& fields);

    /// Reads the record that begins where the cursor stands, and leaves the cursor where it ends: nothing when the
    /// bytes are not a record that a journal writes, or could not be read (the cursor tells which).
    static std::optional<RecordLayout> Read(FileCursor& at);

    /// Whether a record begins where the cursor stands, read by the same code as Read but keeping nothing: its texts
    /// are looked at where they lie in the cursor's block. It leaves the cursor where Read would.
    static bool Skim(FileCursor& at);

    /// A quick look, offset after offset through a file, at where a record may begin, by its category and, where the
    /// bytes hold it, its name: before a read that would otherwise fail there. It carries where the zeros lie
    /// from one look to the next, so that the bytes ahead are not looked at again.
    class Beginnings {
    public:
        /// The first offset within `bytes`, which lie at `offset` in the file, at which a record may begin. Where none
        /// may, an offset too near the end for a category, and before which none may either.
        std::size_t Find(std::uint64_t offset, std::span<const BYTE> bytes);

    private:
        static constexpr std::uint64_t kNoWindow = ~std::uint64_t{0};
        /// Where in the file the window of m_zeros begins; the one of m_next follows it.
        std::uint64_t m_window = kNoWindow;
        /// A bit for each byte of a window, set where it is zero.
        std::uint64_t m_zeros = 0, m_next = 0;
        /// A bit for each offset of the window, set where the zeros let a record begin.
        std::uint64_t m_candidates = 0;
    };

    /// The numbers; the texts and paths are null.
    VestigaItemStruct numbers{};
    std::u16string name, phone, address, note;
    std::optional<EmbeddedFile> photo, voice;
};
