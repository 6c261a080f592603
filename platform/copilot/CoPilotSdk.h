#pragma once

// Stands in for the library through which CoPilot takes trips. It looks for CoPilot's window and sends it each request
// as a line of text in a WM_COPYDATA: "trip LATITUDE,LONGITUDE..." or "screen NUMBER". Arguments without a name are the
// real library's, and mean nothing to this one. Unless a call says otherwise, it succeeds with an answer above 0.

#include "platform/base/Types.h"

extern "C" {

/// Runs CoPilot.exe in that folder. 0 on success.
int ALK_StartCoPilot(const char* installFolder, BOOL foreground, int, int);

/// Not negative on success.
int Msg_StartUp(int, int, int, int, int, int);
int Msg_HasStarted();
int Msg_IsConnected();
int Msg_ShutDown();

/// Answers a new trip, to be deleted with Msg_ParserDelete.
int Msg_TripLoad(DWORD, int, DWORD);

/// In millionths of a degree.
int Msg_TripAddStop(int trip, const char*, const char*, const char*, const char*, const char*, const char*,
                    LONG latitude, LONG longitude, DWORD, int, int, int);
int Msg_SendTrip(int trip, int, int, DWORD);
int Msg_ParserDelete(int trip);

int Msg_ShowGUI(int screen, int, int, int, int);

/// Brings CoPilot forward.
int Msg_SendWindowMode(int, int);
}
