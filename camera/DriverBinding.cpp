#include "camera/DriverBinding.h"

#include "camera/CamLog.h"
#include "camera/PictureMaker.h"
#include "platform/base/Clock.h"
#include "platform/base/Errors.h"
#include "platform/windows/Display.h"
#include "platform/windows/Keyboard.h"

namespace {

constexpr DWORD kCameraNumber = 1;
constexpr int kBeginAttempts = 15;
constexpr DWORD kBeginPause = 200;
constexpr UINT kShutterKey = 0xF1;

/// The size at which the sensor is read, and the part in its middle that is used.
struct SensorReadout {
    SIZE source, crop;
};

constexpr SensorReadout kPreviewReadout{{1024, 768}, {1024, 768}};
constexpr SensorReadout kStillReadout{{2048, 1536}, {2048, 1536}};

CameraBeginParam FillCameraParameter(CameraStream stream, CameraFrameCallback callback) {
    constexpr BYTE kCaptureFlag = 2;
    constexpr COLORREF kKey = FromRgb565(kOverlayKey);
    const bool still = stream == CameraStream::Still;
    const auto [source, crop] = still ? kStillReadout : kPreviewReadout;
    const LONG left = (source.cx - crop.cx) / 2, top = (source.cy - crop.cy) / 2;
    const CameraBeginParam p{
        .mode = stream,
        .nSourceWidth = source.cx,
        .nSourceHeight = source.cy,
        .nCropLeft = left,
        .nCropTop = top,
        .nCropRight = left + crop.cx - 1,
        .nCropBottom = top + crop.cy - 1,
        .previewFlag = !still,
        .nScreenRight = kScreenWidth - 1,
        .nScreenBottom = kScreenHeight - 1,
        .overlayKey = {GetRValue(kKey), GetGValue(kKey), GetBValue(kKey)},
        .frameCallback = callback,
        .captureFlag = still ? kCaptureFlag : BYTE{0},
        .nEncodeRight = still ? kSensorSize.cx - 1 : 0,
        .nEncodeBottom = still ? kSensorSize.cy - 1 : 0,
    };

    const SIZE sensor = still ? kSensorSize : SIZE{kViewfinder.Width(), kViewfinder.Height()};
    CamLog(u"Source (%d, %d)", p.nSourceWidth, p.nSourceHeight);
    CamLog(u"Crop (%d, %d, %d, %d)", p.nCropLeft, p.nCropTop, p.nCropRight, p.nCropBottom);
    CamLog(u"Screen (%d, %d, %d, %d)", p.nScreenLeft, p.nScreenTop, p.nScreenRight, p.nScreenBottom);
    CamLog(u"Encode (%d, %d, %d, %d)", p.nEncodeLeft, p.nEncodeTop, p.nEncodeRight, p.nEncodeBottom);
    CamLog(u"m_sizeSensor (%d, %d)", sensor.cx, sensor.cy);
    return p;
}

}  // namespace

bool DriverBinding::Bind() {
    m_library = LoadedLibrary(kCameraDriverLibrary);
    if (!m_library) {
        CamLog(u"Driver didn't exist");
        return false;
    }
    if (!m_library.Bind(m_init, u"Camera_Init") || !m_library.Bind(m_deinit, u"Camera_Deinit") ||
        !m_library.Bind(m_begin, u"Camera_Begin") || !m_library.Bind(m_end, u"Camera_End") ||
        !m_library.Bind(m_getProperty, u"Camera_GetProperty") ||
        !m_library.Bind(m_setProperty, u"Camera_SetProperty")) {
        CamLog(u"Not export main APIs");
        Unbind();
        return false;
    }
    m_library.Bind(m_flashLight, u"Camera_FlashLight");
    return true;
}

std::optional<DWORD> DriverBinding::Init() {
    DWORD error = kCameraReady;
    if (m_library && m_init(kCameraNumber, &error))
        return error;
    CamLog(u"Init ErrorCode = %d, GetLastError() = %d", error, GetLastError());
    return std::nullopt;
}

void DriverBinding::Deinit() {
    if (m_library)
        m_deinit();
}

bool DriverBinding::CameraBegin(CameraStream stream, CameraFrameCallback callback) {
    const CameraBeginParam parameters = FillCameraParameter(stream, callback);
    CamLog(u"+Camera_Begin()");
    for (int attempt = 0; m_library && attempt < kBeginAttempts; ++attempt) {
        if (attempt > 0) {
            Sleep(kBeginPause);
            CamLog(u"Retry camera begin (%u)", GetTickCount());
        }
        if (m_begin(&parameters))
            return true;
    }
    CamLog(u"CameraBegin failed = %d", GetLastError());
    return false;
}

void DriverBinding::CameraEnd() {
    CamLog(u"Camera_End() = %d", m_library && m_end());
    keybd_event(kShutterKey, KEYEVENTF_KEYUP | KEYEVENTF_SILENT);
}

DWORD DriverBinding::GetProperty(CameraProperty property) {
    // Out of every property's range, should the driver leave it alone.
    DWORD value = 0xFFFFFFFF;
    if (m_library)
        m_getProperty(property, &value);
    return value;
}

bool DriverBinding::SetProperty(CameraProperty property, DWORD value) {
    return m_library && m_setProperty(property, &value);
}
