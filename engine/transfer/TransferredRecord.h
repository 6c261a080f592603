#pragma once

#include "engine/VestigaTypes.h"
#include "engine/transfer/TemporaryFile.h"

/// A record read from a transfer file. It owns its texts, and the files that were unpacked for it.
struct TransferredRecord {
    VestigaItemStruct GetFields() const {
        VestigaItemStruct fields = numbers;
        fields.name = name.c_str();
        fields.phone = phone.c_str();
        fields.address = address.c_str();
        fields.note = note.c_str();
        fields.thumbnailPath = photo.Path().c_str();
        fields.voicePath = voice.Path().c_str();
        return fields;
    }

    VestigaItemStruct numbers{};
    std::u16string name, phone, address, note;
    TemporaryFile photo, voice;
};
