#include "platform/base/StreamDevice.h"

#include <map>
#include <mutex>

#include "platform/base/Lasting.h"
#include "platform/base/Text.h"

namespace {

struct Devices {
    std::mutex mutex;
    std::map<std::u16string, std::shared_ptr<StreamDevice>> byName;
};

}  // namespace

void RegisterDevice(std::u16string_view name, std::shared_ptr<StreamDevice> device) {
    Devices& devices = Lasting<Devices>();
    const std::scoped_lock lock(devices.mutex);
    devices.byName[FoldCase(name)].swap(device);
}

std::shared_ptr<StreamDevice> FindDevice(std::u16string_view name) {
    Devices& devices = Lasting<Devices>();
    const std::scoped_lock lock(devices.mutex);
    const auto found = devices.byName.find(FoldCase(name));
    return found == devices.byName.end() ? nullptr : found->second;
}
