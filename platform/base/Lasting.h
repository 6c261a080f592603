#pragma once

/// The process's one object of that type. It is never destroyed, because abandoned threads and the destructors of other
/// static objects may still call the layer while the process ends.
template <typename T>
T& Lasting() {
    static T& object = *new T();
    return object;
}
