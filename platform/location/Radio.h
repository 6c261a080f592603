#pragma once

// The radio layer. All it knows of the cell is the country code that the phone was started with.

#include <functional>
#include <memory>

#include "platform/base/Types.h"

enum RilResult : DWORD { RIL_RESULT_OK = 1, RIL_RESULT_ERROR = 3 };

struct RILCELLTOWERINFO {
    DWORD dwMobileCountryCode;
};

/// Called once for each request, on a thread of the radio layer, perhaps before the request's own call has returned:
/// a caller that compares command ids holds its lock while it asks. Without a cell the result is an error and `info`
/// is null.
using RILRESULTCALLBACK = std::function<void(RilResult result, HRESULT commandId, const RILCELLTOWERINFO* info)>;

/// A connection to the radio layer, used by one thread at a time. It closes itself.
using HRIL = std::shared_ptr<class RadioConnection>;

HRIL RIL_Initialize(RILRESULTCALLBACK onResult);

/// The request's command id, which is positive, or a failure code.
HRESULT RIL_GetCellTowerInfo(const HRIL& radio);

/// Empties the handle. It waits for answers that are under way, so no callback runs once it has returned.
void RIL_Deinitialize(HRIL& radio);
