// The library's two plain exports.

#include "engine/Log.h"
#include "engine/VestigaMgr.h"

// Makes a manager that the caller owns until ReleaseVestigaMgr deletes it. Releasing null is
// logged but still answers true.
bool CreateVestigaMgr(CVestigaMgr** manager) {
    if (!manager)
        return Failed(false);
    *manager = std::make_unique<CVestigaMgr>().release();
    return true;
}

bool ReleaseVestigaMgr(CVestigaMgr* manager) {
    const std::unique_ptr<CVestigaMgr> owned(manager);
    if (!owned)
        LogFailure();
    return true;
}
