#pragma once

// Where the transfer file lies on a storage card.

#include "platform/base/Format.h"

inline std::u16string TransferFolder(std::u16string_view card) {
    return Format(u"\\%s\\Viravudi", card);
}

inline std::u16string TransferFile(std::u16string_view folder) {
    return Format(u"%s\\Viravudi.vdb", folder);
}

/// What an export writes, until it is complete.
inline std::u16string UnfinishedTransferFile(std::u16string_view folder) {
    return Format(u"%s\\Viravudi~Tmp.vdb", folder);
}
