#include "foundation/thread.h"

#include "foundation/report.h"
#include "platform/threads/clock.h"
#include "platform/windows/window.h"

cThread::~cThread() { Exit(); }

int cThread::Start(ThreadProc proc, void* argument) {
    DWORD id = 0;
    HANDLE h = BeginThread(proc, argument, &id);
    if (!h) return 0;
    m_dwThreadId.store(id);
    m_hThread.store(h);
    return 1;
}

void cThread::CloseOnce() {
    HANDLE h = m_hThread.exchange(nullptr);
    if (h) CloseHandle(h);
}

void cThread::Wait() {
    HANDLE h = m_hThread.load();
    if (!h) return;
    // A handle closed meanwhile by Exit answers WAIT_FAILED: the thread is
    // over for this object as well.
    while (WaitForSingleObject(h, 0) == WAIT_TIMEOUT) SleepUntilThreadEnds(h, 1);
    CloseOnce();
}

int cThread::Suspend() {
    HANDLE h = m_hThread.load();
    if (!h) return 1;
    return SuspendThread(h) != 0xFFFFFFFFu ? 1 : 0;
}

int cThread::Resume() {
    HANDLE h = m_hThread.load();
    if (!h) return 1;
    return ResumeThread(h) != 0xFFFFFFFFu ? 1 : 0;
}

void cThread::Exit() {
    HANDLE h = m_hThread.load();
    if (!h) return;
    while (!Resume()) {}
    WriteLog("Exit A");
    const DWORD id = m_dwThreadId.load();
    PostThreadMessageA(id, WM_QUIT, 0, 0);
    WriteLog("Exit B");
    WriteLog("Exit C");
    int polls = 0;
    // Each poll ends early when the thread does, so a thread that takes its
    // WM_QUIT at once keeps its stopper waiting no longer than that.
    while (WaitForSingleObject(h, 0) == WAIT_TIMEOUT) {
        SleepUntilThreadEnds(h, 1);
        PostThreadMessageA(id, WM_QUIT, 0, 0);
        if (++polls >= kThreadExitPolls) TerminateThread(h, 0);
    }
    WriteLog("Exit D");
    CloseOnce();
    WriteLog("Exit E");
}

void cThread::Handshake() const {
    HANDLE h = m_hThread.load();
    if (!h) return;
    // A thread that ends before its first peek never takes the post.
    while (!PostThreadMessageA(m_dwThreadId.load(), WM_THREAD_HELLO, 0, 0)) {
        if (WaitForSingleObject(h, 0) != WAIT_TIMEOUT) return;
    }
}

bool WaitPumpingMessages(cThread& thread, void (*beforeStop)()) {
    while (thread.Running() && WaitForSingleObject(thread.Handle(), 0) == WAIT_TIMEOUT) {
        MSG m;
        if (!PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) continue;
        if (m.message == WM_QUIT) {
            if (beforeStop) beforeStop();
            thread.Exit();
            PostQuitMessage(static_cast<int>(m.wParam));
            return false;
        }
        // On the window thread the window must keep taking its messages.
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
    thread.Wait();
    return true;
}
