/*
 * Offers the one global Camera as plain functions, which return FALSE while none is open, except
 * for Camera_Init.
 */
#include "phone/standins/camera/Camera.h"

namespace {

std::optional<Camera> g_camera;

}  // namespace

BOOL Camera_Init(DWORD, DWORD* error) {
    constexpr DWORD kNoPicture = 1;
    // A camera that fails to open is dropped at once. The caller learns of it through error alone,
    // as the result is TRUE either way.
    if (!g_camera.emplace().Open())
        g_camera.reset();
    *error = g_camera ? kCameraReady : kNoPicture;
    return TRUE;
}

void Camera_Deinit() {
    g_camera.reset();
}

BOOL Camera_Begin(const CameraBeginParam* parameters) {
    return g_camera && g_camera->Begin(*parameters);
}

BOOL Camera_End() {
    if (g_camera)
        g_camera->End();
    return g_camera.has_value();
}

BOOL Camera_GetProperty(CameraProperty property, DWORD* value) {
    const auto found = g_camera ? g_camera->Property(property) : std::nullopt;
    if (found)
        *value = *found;
    return found.has_value();
}

BOOL Camera_SetProperty(CameraProperty property, const DWORD* value) {
    return g_camera && g_camera->SetProperty(property, *value);
}
