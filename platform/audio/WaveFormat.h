#pragma once

#include "platform/base/Types.h"

enum MMRESULT : UINT {
    MMSYSERR_NOERROR = 0,
    MMSYSERR_ERROR = 1,
    MMSYSERR_BADDEVICEID = 2,
    MMSYSERR_INVALHANDLE = 5,
    MMSYSERR_NODRIVER = 6,
    MMSYSERR_NOMEM = 7,
    MMSYSERR_NOTSUPPORTED = 8,
    MMSYSERR_INVALPARAM = 11,
    WAVERR_BADFORMAT = 32,
    WAVERR_STILLPLAYING = 33,
};

inline constexpr WORD WAVE_FORMAT_PCM = 1;

/// Laid out as in a wave file, from its byte 20 on. The devices take 16-bit PCM, mono or stereo; the speaker
/// also 8-bit.
struct WAVEFORMATEX {
    WORD wFormatTag;
    WORD nChannels;
    DWORD nSamplesPerSec;
    DWORD nAvgBytesPerSec;
    WORD nBlockAlign;
    WORD wBitsPerSample;

    static constexpr WAVEFORMATEX Mono16(DWORD rate) { return {WAVE_FORMAT_PCM, 1, rate, rate * 2, 2, 16}; }
};
static_assert(sizeof(WAVEFORMATEX) == 16);
