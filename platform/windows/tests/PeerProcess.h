/*
 * Starts the helper program as a child process and waits on its foreground window and its error
 * output to learn how far it has come.
 */
#pragma once

#include <gtest/gtest.h>

#include "platform/base/Text.h"
#include "platform/windows/Windows.h"
#include "platform/windows/tests/Peer.h"
#include "tests/support/Command.h"
#include "tests/support/Sandbox.h"

/// A running peer whose window is in front.
struct PeerProcess : Command {
    explicit PeerProcess(const std::u16string& name = u"Peer") : Command({TestPeer("window_peer"), ToUtf8(name)}) {
        // Each poll overwrites the handle, so it is the peer's only once the class name matches.
        EXPECT_TRUE(WaitUntil([&] { return GetClassNameW(window = GetForegroundWindow()) == name; })) << Errors();
    }

    void Hang() {
        // Posted, because a send would wait for the hanging peer.
        PostMessageW(window, peer::kHang, 0, 0);
        EXPECT_TRUE(WaitUntil([&] { return Says("hanging"); }));
    }

    bool Says(std::string_view text) const { return Errors().find(text) != std::string::npos; }

    HWND window{};
};
