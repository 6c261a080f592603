#pragma once

#include <memory>

#include "platform/base/Libraries.h"

/// A library that stays loaded for as long as this holds it.
class LoadedLibrary {
public:
    LoadedLibrary() = default;
    explicit LoadedLibrary(std::u16string_view name) : m_module(LoadLibraryW(name)) {}

    explicit operator bool() const { return m_module != nullptr; }

    /// False, with a null function, when the library lacks it.
    template <typename Function>
    bool Bind(Function*& function, auto nameOrOrdinal) const {
        function = m_module ? GetProcAddressAs<Function>(m_module.get(), nameOrOrdinal) : nullptr;
        return function != nullptr;
    }

private:
    struct Unloader {
        void operator()(HMODULE module) const { FreeLibrary(module); }
    };

    std::unique_ptr<Module, Unloader> m_module;
};
