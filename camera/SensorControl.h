#pragma once

#include "camera/CameraSettings.h"
#include "camera/DriverBinding.h"

enum class SensorSetup { Defaults = 2, Previous = 3, ColorThenDefaults = 4, PreviousColor = 5 };

/// Keeps the sensor's properties and the settings block in step. It is only for a camera that is on.
class SensorControl {
public:
    SensorControl(DriverBinding& driver, SettingsBlock& settings) : m_driver(driver), m_settings(settings) {}

    /// Stops at the first write that the driver refuses.
    bool Apply(SensorSetup setup);

    /// What a camera that has just been switched on needs.
    SensorSetup FirstSetup(ActiveCamera camera) const;

    void SetExposure(LONG step);
    void ChangeExposure(LONG steps) { SetExposure(m_settings.exposureStep + steps); }
    void ReadExposure();

    /// Selects the given white balance, or else the next one. Apply brings it to the sensor.
    void SelectWhiteBalance(std::optional<DWORD> value);

private:
    bool ApplyDefaults();
    bool ApplyColor();
    bool WriteKeptLevels(std::initializer_list<CameraProperty> properties);
    LONG ReadLevel(CameraProperty property);
    LONG& Level(CameraProperty property);

    DriverBinding& m_driver;
    SettingsBlock& m_settings;
};
