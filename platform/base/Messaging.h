#pragma once

// The message composer and the dialler. Both belong to the desktop: a call succeeds once the request is handed over.

#include <string>
#include <vector>

#include "platform/base/Types.h"

struct MAILCOMPOSEFIELDS {
    std::u16string subject;
    std::u16string body;
    std::vector<std::u16string> attachments;  ///< paths on the phone
    std::u16string account;                   ///< only a wish: the desktop's composer chooses the account
    std::u16string messageClass;
};

/// The class "IPM.SMStext" makes a text message, which begins with the subject. Any other makes an e-mail, the one
/// kind of message to which a desktop can attach a file.
HRESULT MailComposeMessage(const MAILCOMPOSEFIELDS& message);

struct PHONEMAKECALLINFO {
    std::u16string destination;
    std::u16string calledParty;  ///< only a wish: the desktop's dialler looks the name up itself
};

/// 0 when the call was handed over. An empty number is refused.
LONG PhoneMakeCall(const PHONEMAKECALLINFO& call);
