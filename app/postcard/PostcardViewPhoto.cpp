// Taking the photo, and showing it.

#include "app/MainWnd.h"
#include "app/TempFiles.h"
#include "app/caps/VestigaPhoto.h"
#include "app/postcard/PostcardView.h"
#include "platform/base/Files.h"
#include "platform/shell/CameraCapture.h"
#include "ui/drawing/BitmapUtil.h"
#include "ui/util/DebugLog.h"

namespace {

constexpr WCHAR kCaptureFileName[] = u"capture.jpg";
constexpr int kHighQuality = 3;

/// The capture service's mode that the journal's own camera program serves.
constexpr DWORD kJournalCaptureMode = 102;

}  // namespace

bool PostcardView::CameraCapture() {
    DebugLog(u"PostcardView::CameraCapture");
    // With the earlier file gone, a file of this name can only come from the new capture. The
    // deletion fails harmlessly when there is none.
    if (const auto earlier = std::u16string(kDataFolder) + kCaptureFileName; DeleteFileW(earlier))
        DebugLog(u"Delete %s .", earlier);

    SHCAMERACAPTURE capture{
        .hwndOwner = m_main.GetHandle(),
        .pszInitialDir = kDataFolder,
        .pszDefaultFileName = kCaptureFileName,
        .pszTitle = u"Viravudi",
        .StillQuality = kHighQuality,
        .nResolutionWidth = DWORD(m_main.GetSettings().imageWidth),
        .nResolutionHeight = DWORD(m_main.GetSettings().imageHeight),
        .Mode = kJournalCaptureMode,
    };
    // Messages are served during the call, so a second press of the capture button can arrive;
    // Recapture sees the flag and does not open the camera again.
    m_capturing = true;
    DebugLog(u"TickCount: %d - SHCameraCapture() - Begin", GetTickCount());
    const HRESULT result = SHCameraCapture(capture);
    DebugLog(u"TickCount: %d - SHCameraCapture() - End - rs: %08X", GetTickCount(), result);
    m_capturing = false;

    // FAILED does not catch S_FALSE, so a missing file name also counts as no photo.
    // m_capturedFile then keeps its former value.
    if (FAILED(result) || capture.szFile.empty()) {
        LogFailure(result);
        return false;
    }
    m_capturedFile = capture.szFile;
    DebugLog(u"%s", m_capturedFile);
    return true;
}

/// After a failure the screen has the photo that it had.
bool PostcardView::UseCapturedPhoto() {
    // The order matters: the thumbnail is read from the temporary photo that MakeTempPhoto writes.
    if (m_main.MakeTempPhoto(m_capturedFile) && GetPhotoThumbnail())
        return true;
    LogFailure();
    return false;
}

bool PostcardView::GetPhotoThumbnail() {
    const int width = m_preview.GetWidth();
    const int height = m_preview.GetHeight();
    void* pixels = nullptr;
    // The thumbnail is written straight into the bitmap's 16-bit pixels. The preview is replaced
    // only after both steps succeed.
    UniqueBitmap bitmap = CreateDibSection(width, height, RowOrder::TopDown, 16, &pixels);
    if (!bitmap || !GetVestigaPhotoThumbnail(kTempPhotoPath, width, height, pixels))
        return false;
    DebugLog(u"PhotoThumbnail create.");
    SetPreview(std::move(bitmap));
    return true;
}

void PostcardView::SetPreview(UniqueBitmap bitmap) {
    // The control has to let go of the old bitmap first, because the move on the next line frees
    // it. A null bitmap empties the preview when the screen is left.
    m_preview.SetSubstitute(bitmap.get());
    m_previewBitmap = std::move(bitmap);
    m_preview.Invalidate();
}

void PostcardView::Recapture() {
    DebugLog(u"PostcardView::Recapture");
    if (!m_capturing && CameraCapture())
        UseCapturedPhoto();
}
