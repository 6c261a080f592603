#pragma once

// The maker's About library, which a program loads when it needs it and binds by ordinal.

#include <string_view>

#include "platform/windows/Messages.h"

class IAboutBox {
public:
    virtual void SetProductName(std::u16string_view name) = 0;
    virtual void SetYears(int first, int last) = 0;

    /// Modal.
    virtual void Show(HWND owner) = 0;

protected:
    ~IAboutBox() = default;
};

inline constexpr WCHAR kAboutLibrary[] = u"Credova.dll";

inline constexpr int kCreateAboutBoxOrdinal = 1;
using CreateAboutBoxFunction = IAboutBox*();

inline constexpr int kReleaseAboutBoxOrdinal = 2;
using ReleaseAboutBoxFunction = void(IAboutBox* box);
