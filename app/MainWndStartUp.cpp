// Making the window, and carrying out a command line: its own, or one that a second start has handed over.

#include <cstring>

#include "app/ConfigManager.h"
#include "app/MainWnd.h"
#include "app/ResourceIds.h"
#include "ui/util/DebugLog.h"

namespace {

void LogStage(std::string_view stage) {
    DebugLog(u"TickCount: %d - %s", GetTickCount(), stage);
}

/// The sender need not have terminated it, nor sent whole characters.
std::u16string TextOf(const COPYDATASTRUCT& data) {
    // The size comes in bytes, and the division drops an odd one at the end: 7 bytes give 3 units.
    // The text is copied because the sender's block is valid only while WM_COPYDATA is being
    // handled.
    std::u16string units(data.lpData ? data.cbData / sizeof(WCHAR) : 0, u'\0');
    if (!units.empty())
        std::memcpy(units.data(), data.lpData, units.size() * sizeof(WCHAR));
    return std::u16string(FieldText(units));
}

}  // namespace

bool MainWnd::Create(HINSTANCE instance, std::u16string_view className, std::u16string_view title, int id,
                     std::u16string_view commandLine) {
    if (!AcWnd::Create(className, title, WS_VISIBLE, instance, {}, id)) {
        LogFailure();
        return false;
    }
    m_mainMenuBar = CreateMenuBar(IDR_MAIN_MENU, SHCMBF_HMENU);
    m_softKeyBar = CreateMenuBar(0, SHCMBF_EMPTYBAR);
    // Both bars must exist before InitAll runs, since the screens it opens may set soft keys. If
    // any of the three fails, the window that already exists is destroyed again.
    if (m_mainMenuBar && m_softKeyBar && InitAll(commandLine))
        return true;
    Destroy();
    return false;
}

HWND MainWnd::CreateMenuBar(UINT resource, DWORD flags) {
    SHMENUBARINFO bar{GetHandle(), flags | SHCMBF_HIDESIPBUTTON, resource, GetInstance()};
    if (!SHCreateMenuBar(bar))
        LogFailure(resource);
    return bar.hwndMB;
}

bool MainWnd::InitAll(std::u16string_view commandLine) {
    DebugLog(u"MainWnd::InitAll");
    DebugLog(u"SlideKey %d", ConfigManager::Instance().GetValue(ConfigManager::SLIDE_KEY, ConfigManager::Reload));

    // The camera comes first, so that the moment is not lost to loading.
    m_commandLine.Parse(commandLine);
    // The result is carried along to ApplyCommandLine, because neither the records nor the screens
    // are ready to take it yet.
    const Capture capture = m_commandLine.NeedsCamera() ? BeginNewRecord() : Capture::NotAsked;

    LogStage("Open the records");
    if (!m_records.Init()) {
        LogFailure();
        return false;
    }
    LogStage("Load the skin");
    if (!ToldUnlessBuilt(BuildControl(), IDS_SKIN_START_FAILED)) {
        LogFailure();
        return false;
    }
    // The screens get their owner before the command line opens one of them, as their requests go
    // to it.
    for (AcView* screen : Screens())
        screen->SetOwner(this);

    LogStage("Apply the command line");
    ApplyCommandLine(commandLine, capture);
    SHDoneButton(GetHandle(), SHDB_SHOWCANCEL);
    LogStage("Ready");
    return true;
}

// Shared by the first start and by a forwarded line. It parses the line itself, so m_commandLine
// matches the text even though the callers have parsed it already to decide about the camera.
void MainWnd::ApplyCommandLine(std::u16string_view commandLine, Capture capture) {
    DebugLog(u"MainWnd::ApplyCommandLine");
    DebugLog(u"VGCommandLine - pCmdLine: %s", commandLine);
    m_commandLine.Parse(commandLine);

    const VGCommandLine::Task task = m_commandLine.task;
    bool opened = false;
    if (task == VGCommandLine::TASK_CREATE_RECORD) {
        DebugLog(u"VGCommandLine::TASK_CREATE_RECORD");
        opened = m_commandLine.NeedsCamera() ? OpenNewRecord(capture) : OpenRecordFromPhoto();
    } else if (task == VGCommandLine::TASK_VIEW_DETAIL) {
        DebugLog(u"VGCommandLine::TASK_VIEW_DETAIL");
        opened = OpenDetail();
    } else if (task == VGCommandLine::TASK_VIEW_LIST) {
        DebugLog(u"VGCommandLine::TASK_VIEW_LIST");
        opened = OpenList();
    } else if (task == VGCommandLine::TASK_VIEW_LIST_CATEGORY) {
        DebugLog(u"VGCommandLine::TASK_VIEW_LIST_CATEGORY");
        opened = OpenCategories();
    } else if (m_commandLine.from == VGCommandLine::FROM_START_MENU) {
        DebugLog(u"VGCommandLine::FROM_START_MENU");
        opened = OpenCategories();
    } else if (task == VGCommandLine::TASK_TEST) {
        DebugLog(u"VGCommandLine::TASK_TEST");
        // Leaves before the check at the end, so a test keeps its window even with no screen open.
        return;
    } else {
        DebugLog(u"VGCommandLine::OTHER");
        opened = OpenCategories();
    }

    if (opened) {
        BringToFront();
        Invalidate();
    }
    // The openers may empty the stack and then fail, as OpenNewRecord does without a photo. A
    // window with no screen left is closed.
    if (GetViewCount() == 0)
        Destroy();
}

bool MainWnd::OpenNewRecord(Capture capture) {
    // The stack is kept when the user is already looking at the categories, so that closing the
    // new record leads back there. In any other case the new record starts on an empty stack.
    if (!IsActive() || GetTopView() != &m_categoryView)
        GetViewStack().PopAll();
    if (capture == Capture::NoPhoto)
        return false;
    if (PushIfSetUp(m_postcardView.Setup(m_commandLine.category, m_commandLine.sortMethod), m_postcardView))
        return true;
    AbandonNewRecord();
    return false;
}

bool MainWnd::OpenRecordFromPhoto() {
    GetViewStack().PopAll();
    // The editor may show a message, during which another command line can replace this one.
    const VGCommandLine line = m_commandLine;
    return PushIfSetUp(m_editView.Setup(line.sortMethod, line.path), m_editView);
}

bool MainWnd::OpenDetail() {
    // A failure here is logged and the record is still opened, since PushDetailView decides
    // whether there is something to show.
    if (const VGRet result = m_records.SetCategoryAndSortOrder(m_commandLine.category, m_commandLine.sortMethod))
        LogFailure(result);
    GetViewStack().PopAll();
    if (!PushDetailView(int(m_commandLine.recordIndex), m_commandLine.recordId))
        return false;
    if (m_commandLine.from == VGCommandLine::FROM_MOSARO)
        m_detailView.MarkStartedByShell();
    return true;
}

bool MainWnd::OpenList() {
    GetViewStack().PopAll();
    return PushListView(m_commandLine.category, m_commandLine.sortMethod);
}

bool MainWnd::OpenCategories() {
    GetViewStack().PopAll();
    return PushIfSetUp(m_categoryView.EnsureBuilt(), m_categoryView);
}

/// Which is never thrown away for a new task.
bool MainWnd::HasWorkInProgress() const {
    return IsBusy() || (m_editView.IsActive() && m_editView.IsShown());
}

// Runs while the sending program waits for the answer, so it just stores the text and posts a
// message to itself; OnCmdLine does the work later. The first parameter is the number of the
// message to post. The answer is 1 when the line is accepted and 0 when it is refused.
LRESULT MainWnd::OnCopyData(WPARAM message, LPARAM data) {
    if (HasWorkInProgress()) {
        // During a capture the window is not pulled to the front, which would disturb the camera.
        if (!m_postcardView.IsCapturing())
            BringToFront();
        return 0;
    }
    const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(data);
    if (!copy) {
        LogFailure();
        return 0;
    }
    DebugLog(u"OnCopyData %u %u", message, copy->cbData);
    m_forwardedCommandLine = TextOf(*copy);
    PostMessageW(GetHandle(), UINT(message), 0, 0);
    return 1;
}

LRESULT MainWnd::OnCmdLine(WPARAM, LPARAM) {
    // A copy, because opening a screen may let messages through, and a further OnCopyData would
    // then replace the member under the view that ApplyCommandLine holds.
    const std::u16string commandLine = m_forwardedCommandLine;
    DebugLog(u"OnCmdLine %s", commandLine);
    // Two quick starts are both let in before the first of them opens the camera or the editor.
    if (HasWorkInProgress())
        return 1;
    // Parsed here first, since NeedsCamera must be answered before ApplyCommandLine can be given
    // its capture.
    m_commandLine.Parse(commandLine);
    ApplyCommandLine(commandLine, m_commandLine.NeedsCamera() ? BeginNewRecord() : Capture::NotAsked);
    return 1;
}
