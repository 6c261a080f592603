#include "camera/CaptureRequest.h"

#include <cstring>

#include "camera/CamLog.h"
#include "camera/PictureMaker.h"
#include "camera/framework/CamPaths.h"

namespace {

constexpr WCHAR kDefaultFolder[] = u"\\My Documents\\My Pictures\\";
constexpr WCHAR kDefaultFileName[] = u"_Viravudi_Temp_.jpg";
constexpr DWORD kOldAllowChangeParams = 14;
constexpr DWORD kShortCaptureFlag = 25;

bool IsOneOf(DWORD value, std::initializer_list<DWORD> values) {
    return std::ranges::find(values, value) != values.end();
}

template <typename Header>
CaptureRequest::Reply Compose(DWORD kind, const Header& header, std::span<const WCHAR> payload = {}) {
    std::vector<BYTE> record(sizeof header + payload.size_bytes());
    std::memcpy(record.data(), &header, sizeof header);
    std::copy_n(reinterpret_cast<const BYTE*>(payload.data()), payload.size_bytes(), record.begin() + sizeof header);
    return {kind, std::move(record)};
}

}  // namespace

bool CaptureRequest::Accept(const COPYDATASTRUCT& data) {
    *this = {};
    m_dwReceiveMsg = DWORD(data.dwData);
    if (!data.lpData || !CopyFields(data)) {
        CamLog(u"IPC WndProcAgent: return FALSE");
        return false;
    }
    for (WCHAR* text : {m_fields.szSaveFolder, m_fields.szCameraTitle, m_fields.szFilename})
        text[MAX_PATH - 1] = u'\0';
    if (m_form != Form::Old)
        LogFields();
    return true;
}

bool CaptureRequest::CopyFields(const COPYDATASTRUCT& data) {
    auto* const fields = reinterpret_cast<BYTE*>(&m_fields);
    if (data.dwData == IACW_DATA_REQUEST_OLD && data.cbData == kOldRequestSize) {
        m_form = Form::Old;
        std::memcpy(fields + offsetof(IACW_REQUEST, hWndToNotify), data.lpData, kOldRequestSize);
        m_fields.cbSize = kOldRequestSize;
        m_fields.dwAllowChangeParams = kOldAllowChangeParams;
        return true;
    }
    if (data.dwData != IACW_DATA_REQUEST || !IsOneOf(data.cbData, {kShortRequestSize, sizeof m_fields}))
        return false;

    m_form = data.cbData == kShortRequestSize ? Form::Short : Form::Long;
    m_fields.dwCaptureFlag = kShortCaptureFlag;
    m_fields.bJpegQuality = JpegQualityChoice::Fine;
    std::memcpy(fields, data.lpData, data.cbData);
    return true;
}

void CaptureRequest::LogFields() const {
    CamLog(u"IPC cbSize = %d", m_fields.cbSize);
    CamLog(u"IPC hWndToNotify = %p", m_fields.hWndToNotify);
    CamLog(u"IPC nDestinationMode = %d", m_fields.nDestinationMode);
    CamLog(u"IPC nFileType = %d", m_fields.nFileType);
    CamLog(u"IPC nOrientation = %d", m_fields.nOrientation);
    CamLog(u"IPC nResolution = %d", m_fields.nResolution);
    CamLog(u"IPC dwVideoLimitSize = %d", m_fields.dwVideoLimitSize);
    CamLog(u"IPC nDataType = %d", m_fields.nDataType);
    CamLog(u"IPC szSaveFolder = %s", m_fields.szSaveFolder);
    CamLog(u"IPC dwAllowChangeParams = 0x%x", m_fields.dwAllowChangeParams);
    if (m_form != Form::Long)
        return;
    CamLog(u"IPC dwCaptureFlag = 0x%x", m_fields.dwCaptureFlag);
    CamLog(u"IPC bJpegQuality = %d", m_fields.bJpegQuality);
    CamLog(u"IPC szCameraTitle = %s", m_fields.szCameraTitle);
    CamLog(u"IPC szFilename = %s", m_fields.szFilename);
}

JpegQualityFlag CaptureRequest::Quality() const {
    switch (m_fields.bJpegQuality) {
    case JpegQualityChoice::SuperFine:
        return kQuality90;
    case JpegQualityChoice::Fine:
        return kQuality80;
    case JpegQualityChoice::Basic:
        return kQuality40;
    default:
        return kQuality50;
    }
}

IACW_ERROR CaptureRequest::CheckRequireParameter() {
    constexpr DWORD kUnsupportedOrientation = 1;
    constexpr DWORD kKnownResolutions = 0x6D4;
    const bool wantsPictureInMemory = IsOneOf(m_fields.nDataType, {1, 2, 3});
    const bool wantsStill = IsOneOf(m_fields.nDestinationMode, {0, 2, 3, 8});

    CamLog(u"  CheckRequireParameter()");
    if (m_fields.nOrientation == kUnsupportedOrientation || wantsPictureInMemory)
        return ERR_IACW_UNSUPPORTED_PARAM;
    if (!wantsStill)
        return ERR_IACW_SUCCESS;
    if (m_fields.dwVideoLimitSize != 0 || !(m_fields.nFileType & kFileTypeJpeg))
        return ERR_IACW_UNSUPPORTED_PARAM;
    if (!(m_fields.nResolution & kKnownResolutions))
        m_fields.nResolution = kDefaultResolution;
    return ERR_IACW_SUCCESS;
}

void CaptureRequest::SettleOutputPath() {
    if (FileExists(m_fields.szSaveFolder)) {
        const std::u16string_view name = m_fields.szFilename;
        m_saveFolder = m_fields.szSaveFolder;
        m_outputPath = Format(m_saveFolder.ends_with(u'\\') ? u"%s%s" : u"%s\\%s", m_saveFolder,
                              name.empty() ? kDefaultFileName : name);
    }
    CamLog(u"OnReceiveRequire() IPC savefolder = %s", OutputPath());
}

std::u16string CaptureRequest::OutputPath() const {
    return m_outputPath.empty() ? std::u16string(kDefaultFolder) + kDefaultFileName : m_outputPath;
}

std::optional<CaptureRequest::Reply> CaptureRequest::BuildReply(IACW_ERROR code, const CaptureProfile& profile) const {
    if (!IsKnownKind())
        return std::nullopt;
    const bool wantsPath = m_fields.nDataType == kDataTypePath;
    if (wantsPath && !IsSaved() && code != ERR_IACW_ABORT)
        code = ERR_IACW_CANCEL;
    if (!wantsPath && code == ERR_IACW_SUCCESS)
        code = ERR_IACW_ABORT;

    const bool old = Kind() == IACW_DATA_REQUEST_OLD;
    if (code != ERR_IACW_SUCCESS) {
        return old ? Compose(IACW_DATA_REPLY_OLD, IACW_REPLY_OLD{.nErrCode = code})
                   : Compose(IACW_DATA_REPLY, IACW_REPLY{.nErrCode = code});
    }

    const std::span<const WCHAR> path(m_savedPath.c_str(), m_savedPath.size() + 1);
    const auto length = DWORD(path.size_bytes());
    if (old) {
        return Compose(IACW_DATA_REPLY_OLD,
                       IACW_REPLY_OLD{code, length, kFileTypeJpeg, kPictureSize.cx, kPictureSize.cy}, path);
    }
    const bool isStill = IsOneOf(profile.captureType, {0, 2, 3, 5, 6, 7, 8});
    IACW_REPLY header{
        .cbSize = sizeof header,
        .cbPayload = length,
        .nCaptureType = profile.captureType,
        .nFileType = isStill ? kFileTypeJpeg : 0,
        .nOrientation = m_fields.nOrientation,
        .dwLimitSize = profile.LimitInBytes(),
    };
    CopyText(header.szSaveFolder, m_saveFolder);
    return Compose(IACW_DATA_REPLY, header, path);
}
