#pragma once

#include <mutex>

#include "phone/standins/camera/Development.h"
#include "phone/standins/camera/Sensor.h"

/// The camera while it is switched on. It sees the picture of --camera, else the host's camera ($VESTIGA_CAMERA, or
/// /dev/video0), else a card that says there is none.
class Camera {
public:
    ~Camera();

    /// False when the file of --camera is no picture. A host camera that gives none counts as missing.
    bool Open();

    bool Begin(const CameraBeginParam& parameters);
    void End();

    std::optional<DWORD> Property(CameraProperty property);
    bool SetProperty(CameraProperty property, DWORD value);

private:
    bool BeginStill(const CameraBeginParam& parameters);
    void See(Scene scene);
    void RefreshPreview();

    std::mutex m_mutex;  ///< guards the next three
    Scene m_scene;
    SensorProperties m_properties = NeutralProperties();
    bool m_previewing = false;

    std::unique_ptr<Sensor> m_sensor;
    Thread m_still;
};
