#pragma once

#include <string>
#include <string_view>

#include "engine/VestigaMgr.h"

/// The record that is being read. Its numbers carry over from one record of a file to the next; its texts do not.
class VestigaRecord {
public:
    explicit VestigaRecord(CVestigaMgr& manager) : m_manager(manager) {}

    // Each takes the value of a key. One that breaks its rule is reported, and answers false.

    bool ParseName(std::u16string_view value);
    bool ParsePhoto(std::u16string_view value);
    bool ParseCategory(std::u16string_view value);
    bool ParseAudioStream(std::u16string_view value);
    bool ParseTelephone(std::u16string_view value);
    bool ParseDateTime(std::u16string_view value);
    bool ParseAddress(std::u16string_view value);
    bool ParseNotes(std::u16string_view value);
    bool ParseGeoCode(std::u16string_view value);

    /// Inserts the record, if it has a name, and reports the outcome.
    void Flush();
    void ClearTexts() { m_texts = {}; }

private:
    struct Texts {
        std::u16string name, photo, audio, telephone, notes, address;
    };

    FILETIME NextDefaultDate();

    CVestigaMgr& m_manager;
    VestigaItemStruct m_numbers{};
    Texts m_texts;
    FILETIME m_defaultDate{};
};
