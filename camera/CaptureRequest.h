#pragma once

#include <string>
#include <vector>

#include "camera/CaptureProfiles.h"
#include "camera/imaging/CJpegEncoderBase.h"
#include "platform/camera/CaptureProtocol.h"

/// The program's copy of a request, in the long form whatever form it came in, and where its picture goes.
class CaptureRequest {
public:
    enum class Form { Old, Short, Long };

    struct Reply {
        DWORD kind;
        std::vector<BYTE> record;
    };

    /// Replaces what was held, even when it refuses the record.
    bool Accept(const COPYDATASTRUCT& data);

    DWORD Kind() const { return m_dwReceiveMsg; }
    bool IsKnownKind() const { return Kind() == IACW_DATA_REQUEST || Kind() == IACW_DATA_REQUEST_OLD; }
    Form TheForm() const { return m_form; }
    const IACW_REQUEST& Fields() const { return m_fields; }
    JpegQualityFlag Quality() const;

    IACW_ERROR CheckRequireParameter();
    void SettleOutputPath();
    std::u16string OutputPath() const;
    void MarkSaved() { m_savedPath = OutputPath(); }
    bool IsSaved() const { return !m_savedPath.empty(); }

    /// The code may be overruled: there is no success without a file. Nothing for a request of an unknown kind.
    std::optional<Reply> BuildReply(IACW_ERROR code, const CaptureProfile& profile) const;

private:
    bool CopyFields(const COPYDATASTRUCT& data);
    void LogFields() const;

    DWORD m_dwReceiveMsg = 0;
    Form m_form = Form::Old;
    IACW_REQUEST m_fields{};
    std::u16string m_saveFolder;
    std::u16string m_outputPath;
    std::u16string m_savedPath;
};
