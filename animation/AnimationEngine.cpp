#include "animation/AnimationEngine.h"

#include "platform/base/Files.h"
#include "platform/base/Processes.h"
#include "platform/windows/Display.h"

namespace {

constexpr WCHAR kWindowClass[] = u"ANIMATION_WINDOW";

std::u16string CallerFolder() {
    const std::u16string program = GetModuleFileNameW();
    return program.substr(0, program.size() - PathFileName(program).size());
}

}  // namespace

CAnimationEngine::CAnimationEngine()
    : m_screenSize{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)},
      m_callerFolder(CallerFolder()),
      m_frameEvent(kShadowFrameEvent),
      m_doneMessage(RegisterWindowMessageW(u"AnimationDone")) {}

std::unique_ptr<CAnimationEngine> CAnimationEngine::Create() {
    std::unique_ptr<CAnimationEngine> engine(new CAnimationEngine);
    if (!engine->CreateHiddenWindow() || !engine->m_stage.Create(engine->m_screenSize))
        return nullptr;
    return engine;
}

CAnimationEngine::~CAnimationEngine() {
    m_thread.Join();
    DestroyWindow(m_window);
    UnregisterClassW(kWindowClass);
}

bool CAnimationEngine::CreateHiddenWindow() {
    RegisterClassW(
        {.lpszClassName = kWindowClass, .lpfnWndProc = WndProc, .hbrBackground = GetStockObject(WHITE_BRUSH)});
    m_window = CreateWindowExW(WS_EX_LEFT, kWindowClass, u"", 0, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                               CW_USEDEFAULT, HWND{});
    SetWindowLongW(m_window, GWL_USERDATA, reinterpret_cast<std::intptr_t>(this));
    return m_window != HWND{};
}

LRESULT CAnimationEngine::WndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto* engine = reinterpret_cast<CAnimationEngine*>(GetWindowLongW(window, GWL_USERDATA));
    if (engine && message == engine->m_doneMessage) {
        if (engine->m_notifyWindow)
            PostMessageW(engine->m_notifyWindow, kTransitionDone, 0, 0);
        return 0;
    }
    return message == WM_ERASEBKGND ? 0 : DefWindowProcW(window, message, wParam, lParam);
}

bool CAnimationEngine::SetBackgrounds(HDC first, SIZE size, HDC second, const RECT& picture) {
    return !m_busy && m_stage.SetBackgrounds(first, size, second, picture);
}

bool CAnimationEngine::SetSecondBackground(HDC source, SIZE size) {
    return !m_busy && m_stage.SetSecondBackground(source, size);
}

bool CAnimationEngine::Start(const Transition& transition, HWND notify) {
    if (m_busy.exchange(true))
        return false;
    m_transition = transition;
    m_notifyWindow = notify;

    m_output.emplace(transition.output, m_window, m_frameEvent, m_screenSize);
    m_stage.screen = m_output->Screen();
    Copy(m_stage.screen, m_stage.shown);
    m_output->Show(m_stage.shown);

    m_thread = Thread([this] {
        SetThreadPriority(THREAD_PRIORITY_HIGHEST);
        Play();
        PostMessageW(m_window, m_doneMessage, m_transition.mode, 0);
        Finish();
    });
    if (!m_thread)
        Finish();
    return bool(m_thread);
}

void CAnimationEngine::Finish() {
    m_stage.frames = {};
    m_stage.screen = {};
    m_output.reset();
    m_busy = false;
}
