// A fresh windowing service on a 640 x 480 headless screen with one full-screen window whose
// procedure is the saver's default procedure, so the input rules can be driven message by
// message.
#pragma once

#include "gdi/display.h"
#include "host/headless/headless_backend.h"
#include "host/host.h"
#include "platform/user.h"
#include "shell/saver_shell.h"

#include <gtest/gtest.h>

#include <memory>

class SaverWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::resetWindowing();
        platform::gdi::initDisplay(640, 480, 24);
        backend_ = std::make_unique<platform::host::HeadlessBackend>(platform::host::HeadlessConfig{}, [] {});
        platform::host::setBackend(backend_.get());
        resetSaverShell();

        WNDCLASS inputClass{};
        inputClass.lpfnWndProc = defaultSaverProc;
        inputClass.lpszClassName = "SaverInputTest";
        ASSERT_TRUE(RegisterClass(&inputClass));
        window = CreateWindowEx(WS_EX_TOPMOST, "SaverInputTest", "", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480, 0, 0,
                                HINSTANCE(), nullptr);
        ASSERT_TRUE(window);
        saverShell.window = window;
        drainQueue();
    }

    void TearDown() override
    {
        platform::resetWindowing();
        platform::host::setBackend(nullptr);
        saverShell.window = 0;
    }

    // Number of WM_CLOSE messages waiting for the window; the queue is emptied.
    int closesPosted()
    {
        int closes = 0;
        MSG message;
        while (PeekMessage(&message, window, WM_CLOSE, WM_CLOSE, PM_REMOVE))
            ++closes;
        return closes;
    }

    void drainQueue() { closesPosted(); }

    LRESULT moveTo(int x, int y)
    {
        SetCursorPos(x, y);
        return SendMessage(window, WM_MOUSEMOVE, 0, MAKELPARAM(WORD(x), WORD(y)));
    }

    POINT cursor()
    {
        POINT position;
        GetCursorPos(&position);
        return position;
    }

    HWND window;

private:
    std::unique_ptr<platform::host::HeadlessBackend> backend_;
};
