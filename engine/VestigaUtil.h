#pragma once

#include "engine/VestigaTypes.h"

/// Hands a place to the dialler and to the map program. A null text counts as empty.
class VESTIGA_EXPORT CVestigaUtil {
public:
    CVestigaUtil();
    ~CVestigaUtil();

    /// VG_FAIL when the dialler refuses.
    static VGRet PhoneDial(LPCWSTR number, LPCWSTR calledParty);

    /// The texts are passed plain, not encoded. Always VG_OK: nobody learns whether the map program started.
    static VGRet ShowOnMap(double latitude, double longitude, LPCWSTR title, LPCWSTR description, LPCWSTR phone);
};
