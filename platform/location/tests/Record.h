#pragma once

#include <cstring>
#include <vector>

#include "platform/base/Text.h"

/// A request or reply of the location driver by plain offsets, which holds the structs of both sides to the wire
/// format.
struct Record {
    explicit Record(std::size_t size) : bytes(size) {}

    template <typename Value>
    Record& Put(std::size_t offset, Value value) {
        std::memcpy(&bytes.at(offset), &value, sizeof value);
        return *this;
    }

    Record& PutText(std::size_t offset, std::u16string_view text) {
        for (std::size_t i = 0; i < text.size(); ++i)
            Put(offset + i * sizeof(WCHAR), text[i]);
        return *this;
    }

    template <typename Value>
    Value Get(std::size_t offset) const {
        Value value;
        std::memcpy(&value, &bytes.at(offset), sizeof value);
        return value;
    }

    std::string Text(std::size_t offset, std::size_t units) const {
        std::vector<WCHAR> field(units);
        std::memcpy(field.data(), &bytes.at(offset), units * sizeof(WCHAR));
        return ToUtf8(FieldText(field));
    }

    bool operator==(const Record&) const = default;

    std::vector<std::byte> bytes;
};
