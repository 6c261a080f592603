#pragma once

/// A short tone, which has ended when this returns. Nothing with no sound device.
void MessageBeep();
