#include "camera/SensorControl.h"

#include "camera/CamLog.h"
#include "platform/audio/Beep.h"

using enum CameraProperty;

namespace {

constexpr LONG kExposureSteps = 9;
constexpr LONG kTuningLevels = 5;

/// The one effect that replaces the white balance.
constexpr DWORD kEffectOwnColors = 10;

}  // namespace

bool SensorControl::Apply(SensorSetup setup) {
    switch (setup) {
    case SensorSetup::Defaults:
        return ApplyDefaults();
    case SensorSetup::Previous:
        return WriteKeptLevels({Brightness, Saturation, Hue, Sharpness, Contrast, Gamma}) && ApplyColor();
    case SensorSetup::ColorThenDefaults:
        return ApplyColor() && ApplyDefaults();
    case SensorSetup::PreviousColor:
        return ApplyColor() && WriteKeptLevels({Saturation, Hue});
    }
    return false;
}

SensorSetup SensorControl::FirstSetup(ActiveCamera camera) const {
    const auto isKnown = [](LONG level) { return level != SettingsBlock::kUnknown; };
    const bool known = camera == ActiveCamera::Main ? std::ranges::any_of(m_settings.previous, isKnown)
                                                    : isKnown(m_settings.Previous(Brightness));
    return known ? SensorSetup::Previous : SensorSetup::Defaults;
}

void SensorControl::SetExposure(LONG step) {
    const LONG allowed = std::clamp<LONG>(step, 1, kExposureSteps);
    if (allowed != step)
        MessageBeep();
    if (allowed == m_settings.exposureStep)
        return;
    m_settings.previousExposureStep = m_settings.exposureStep;
    m_settings.exposureStep = allowed;
    CamLog(u"CAMERA_BRIGHTNESS value = %d", allowed);
    m_driver.SetProperty(Brightness, allowed - 1);
    CamLog(u"EV() = %lu", allowed);
}

void SensorControl::ReadExposure() {
    m_settings.exposureStep = ReadLevel(Brightness);
}

void SensorControl::SelectWhiteBalance(std::optional<DWORD> value) {
    constexpr std::array kCycle{kWhiteBalanceAuto, kWhiteBalanceDaylight, kWhiteBalanceNight, kWhiteBalanceIncandescent,
                                kWhiteBalanceFluorescent};
    const std::size_t current = std::ranges::find(kCycle, m_settings.whiteBalance) - kCycle.begin();
    m_settings.whiteBalance = value.value_or(kCycle[(current + 1) % kCycle.size()]);
}

bool SensorControl::ApplyDefaults() {
    m_settings.effect = kEffectNone;
    m_settings.whiteBalance = kWhiteBalanceAuto;
    if (!m_driver.SetProperty(Effect, kEffectNone) || !m_driver.SetProperty(WhiteBalance, kWhiteBalanceAuto))
        return false;
    return std::ranges::all_of(std::array{Brightness, Contrast, Saturation, Hue, Gamma, Sharpness}, [&](auto property) {
        const LONG level = Level(property) = ReadLevel(property);
        if (m_settings.Previous(property) == SettingsBlock::kUnknown)
            m_settings.Previous(property) = level;
        return m_driver.SetProperty(property, level - 1);
    });
}

bool SensorControl::ApplyColor() {
    if (m_settings.effect == kEffectNone && !m_driver.SetProperty(Effect, kEffectNone))
        return false;
    // To the driver, night is an effect.
    if (m_settings.whiteBalance == kWhiteBalanceNight)
        return m_driver.SetProperty(Effect, kEffectNight) && m_driver.SetProperty(WhiteBalance, kWhiteBalanceAuto);
    if (m_settings.effect == kEffectOwnColors)
        return m_driver.SetProperty(Effect, m_settings.effect);
    return m_driver.SetProperty(WhiteBalance, m_settings.whiteBalance);
}

bool SensorControl::WriteKeptLevels(std::initializer_list<CameraProperty> properties) {
    return std::ranges::all_of(properties, [&](CameraProperty property) {
        const bool belongsToEffect = m_settings.effect != kEffectNone && (property == Saturation || property == Hue);
        const LONG level = belongsToEffect ? m_settings.Previous(property) : Level(property);
        // A level that was never read stays as the driver has it.
        return level <= 0 || m_driver.SetProperty(property, level - 1);
    });
}

LONG SensorControl::ReadLevel(CameraProperty property) {
    const LONG levels = property == Brightness ? kExposureSteps : kTuningLevels;
    const DWORD value = m_driver.GetProperty(property);
    return value < DWORD(levels) ? LONG(value) + 1 : (levels + 1) / 2;
}

LONG& SensorControl::Level(CameraProperty property) {
    return property == Brightness ? m_settings.exposureStep : m_settings.levels[std::size_t(property)];
}
