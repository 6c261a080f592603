#include "camera/helpers/A2dpRouting.h"

#include "camera/CamLog.h"
#include "platform/audio/WaveOut.h"

namespace CamGFunc {
namespace {

constexpr WCHAR kTag[] = u"[SPA]";
constexpr DWORD kNotApplicable = 1359;

}  // namespace

UINT FindA2dpDevice() {
    const std::vector<std::u16string> names = waveOutGetDeviceNames();
    for (UINT device = 0; device < names.size(); ++device) {
        if (names[device].starts_with(u"Bluetooth Advanced Audio Output")) {
            TaggedLog(kTag, u"A2DPDeviceID=%d", device);
            return device;
        }
    }
    return 0;
}

DWORD SetA2DPPreferredAudio() {
    const UINT device = FindA2dpDevice();
    const DWORD result = device != 0 ? DWORD{waveOutSetPreferredDevice(device)} : kNotApplicable;
    TaggedLog(kTag, u"SetA2DPPreferredAudio=%d", result);
    return result;
}

DWORD SetA2DPNonPreferredAudio() {
    const DWORD result = FindA2dpDevice() == 0 ? DWORD{waveOutSetPreferredDevice(std::nullopt)} : kNotApplicable;
    TaggedLog(kTag, u"SetA2DPNonPreferredAudio=%d", result);
    return result;
}

}  // namespace CamGFunc
