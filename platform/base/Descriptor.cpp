/*
 * Closes the file at the end of its owner's life.
 */
#include "platform/base/Descriptor.h"

#include <unistd.h>

host::Descriptor::~Descriptor() {
    if (*this)
        close(m_number);
}
