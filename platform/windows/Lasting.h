#pragma once

namespace wire {

/// The process's one object of that type. It is never destroyed, because a program's own static objects and abandoned
/// threads still make calls while the process ends.
template <typename Object>
Object& Lasting() {
    static union Holder {
        Holder() : object() {}
        ~Holder() {}
        Object object;
    } holder;
    return holder.object;
}

}  // namespace wire
