#include "ui/util/ObjectBase.h"

int HashString(std::u16string_view text) {
    unsigned hash = 0;
    for (WCHAR character : text)
        hash = hash * 31 + character;
    return int(hash);
}
