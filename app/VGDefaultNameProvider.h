#pragma once

#include <mutex>
#include <string>
#include <string_view>

#include "platform/location/Radio.h"

/// Numbers the names of new records, and asks the radio layer which country the phone is in.
class VGDefaultNameProvider {
public:
    ~VGDefaultNameProvider() { Release(); }

    /// The answer arrives later, on a thread of the radio layer.
    bool RequestMobileCountryCode();
    void Release();

    /// The latest code that arrived, or 0.
    DWORD GetMobileCountryCode() const;

    /// "Munich 001", then "Munich 002". Each prefix counts for itself, and starts again after 999.
    static std::u16string MakeDefaultName(std::u16string_view prefix);

private:
    void RILResultCallback(RilResult result, HRESULT commandId, const RILCELLTOWERINFO* cell);

    HRIL m_radio;

    mutable std::mutex m_mutex;
    HRESULT m_requestId = 0;
    DWORD m_mobileCountryCode = 0;
};
