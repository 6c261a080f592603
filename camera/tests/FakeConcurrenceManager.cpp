/*
 * Plays the concurrence manager: a registry value set by the test says whether the camera is
 * taken, and a release is only logged.
 */
#include "platform/base/Debug.h"
#include "platform/base/Registry.h"
#include "platform/camera/ConcurrenceManager.h"
#include "platform/windows/Messages.h"

int gCMIsHigherPriorityAPExist(LPCWSTR, LPCWSTR, int) {
    return int(RegistryGetDWORD(HKEY_LOCAL_MACHINE, u"Test", u"CameraTaken").value_or(0));
}

UINT gCMGetNotifyMessage() {
    return RegisterWindowMessageW(u"GiveUpCamera");
}

void gCMFinishRelease() {
    OutputDebugStringW(u"fake manager: released\n");
}
