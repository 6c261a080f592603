/*
 * Keeps the latest scene from a sensor, or a card when there is none, and shows it as a live
 * preview or hands it out as a still. Scenes arrive through See, mostly on the sensor's thread, so
 * m_mutex guards the scene, the properties and the preview flag. Begin picks one of the two modes
 * and ends the one before it; a still is delivered on a thread of its own.
 */
#include "phone/standins/camera/Camera.h"

#include <cstdlib>
#include <utility>

#include "platform/base/RunOptions.h"
#include "platform/windows/Display.h"

namespace {

constexpr int kFramesPerCapture = 2;
constexpr LONG kLongestSide = 4096;

std::filesystem::path HostCamera() {
    const char* chosen = std::getenv("VESTIGA_CAMERA");
    return chosen ? chosen : "/dev/video0";
}

// Even, because StillFrame halves both sides for its colour planes.
bool IsFrameSide(LONG side) {
    return side >= kScreenWidth && side <= kLongestSide && side % 2 == 0;
}

}  // namespace

// End leaves the last preview on the screen, so the overlay is hidden here, once no sensor can
// send another scene.
Camera::~Camera() {
    End();
    m_sensor.reset();
    HideVideoOverlay();
}

bool Camera::Open() {
    const auto see = [this](Scene scene) { See(std::move(scene)); };
    const std::filesystem::path picture = host::CurrentRunOptions().camera;
    std::error_code ignored;
    // A picture that was asked for but can't be read is a failure, with no fallback to the host's
    // camera or the card.
    if (!picture.empty()) {
        m_sensor = Sensor::Open(Sensor::Source::File, picture, see);
        return m_sensor != nullptr;
    }
    if (std::filesystem::exists(HostCamera(), ignored))
        m_sensor = Sensor::Open(Sensor::Source::Device, HostCamera(), see);
    if (!m_sensor)
        See(NoCameraCard());
    return true;
}

bool Camera::Begin(const CameraBeginParam& parameters) {
    // Must come before the lock, since End takes the same mutex, which is not recursive.
    End();
    const std::scoped_lock lock(m_mutex);
    m_properties[CameraProperty::Power] = 1;
    if (parameters.mode == CameraStream::Still)
        return BeginStill(parameters);
    m_previewing = true;
    RefreshPreview();
    return true;
}

// Called with m_mutex held. The edges are inclusive: 0 to 319 makes 320.
bool Camera::BeginStill(const CameraBeginParam& parameters) {
    const SIZE size{parameters.nEncodeRight - parameters.nEncodeLeft + 1,
                    parameters.nEncodeBottom - parameters.nEncodeTop + 1};
    if (!parameters.frameCallback || !IsFrameSide(size.cx) || !IsFrameSide(size.cy))
        return false;
    // The scene is developed here, under the lock, so the thread works on its own copy and later
    // scenes or settings don't touch the still.
    m_still = Thread([scene = Developed(m_scene, m_properties), size, deliver = parameters.frameCallback] {
        const std::vector<BYTE> frame = StillFrame(scene, size);
        for (int i = 0; i < kFramesPerCapture; ++i)
            deliver(frame.data(), DWORD(frame.size()), 0);
    });
    return bool(m_still);
}

void Camera::End() {
    // Joined without the lock, so that a callback that asks for a property can still finish.
    if (m_still)
        m_still.Join();
    // The last preview stays on the screen, so that nothing flickers before the review covers it.
    const std::scoped_lock lock(m_mutex);
    m_previewing = false;
}

std::optional<DWORD> Camera::Property(CameraProperty property) {
    const std::scoped_lock lock(m_mutex);
    const auto found = m_properties.find(property);
    return found == m_properties.end() ? std::nullopt : std::optional(found->second);
}

bool Camera::SetProperty(CameraProperty property, DWORD value) {
    const std::scoped_lock lock(m_mutex);
    const auto found = m_properties.find(property);
    if (found == m_properties.end())
        return false;
    if (std::exchange(found->second, value) != value)
        RefreshPreview();
    return true;
}

void Camera::See(Scene scene) {
    const std::scoped_lock lock(m_mutex);
    m_scene = std::move(scene);
    if (m_previewing)
        RefreshPreview();
}

// Called with m_mutex held. Power 0 hides the overlay in either mode, but m_previewing stays, so
// setting Power back to 1 brings the preview back.
void Camera::RefreshPreview() {
    if (m_properties[CameraProperty::Power] == 0)
        HideVideoOverlay();
    else if (m_previewing)
        ShowVideoOverlay(PreviewFrame(Developed(m_scene, m_properties)));
}
