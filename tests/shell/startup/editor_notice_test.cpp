/*
 * Tests the notices the player sends to the kit's editor over a Unix datagram socket. A start
 * notice carries the game window's id, an end notice reports whether start-up failed, one notice
 * is sent when a test-play window is destroyed, and no notice is sent outside a test play.
 * ListeningEditor binds the socket name the editor would use and reads each 16-byte notice back
 * into its three fields.
 */
#include "shell/startup/editor_notice.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/process/editor_link.h"
#include "shell/main_window.h"
#include "shell/shell_fixture.h"

// The kit's editor, as far as the notices go: the socket it listens on.
class ListeningEditor {
public:
    ListeningEditor() {
        // Test processes run side by side: each has an editor of its own.
        EditorTitle = "Tovrasen" + std::to_string(getpid());
        m_fd = socket(AF_UNIX, SOCK_DGRAM, 0);
        // The name is derived from the same class name and title the sender uses, so both sides
        // agree on the address.
        std::string name = platform::EditorSocketName(EditorClassName, EditorTitle);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::memcpy(addr.sun_path, name.data(), name.size());
        // The address length counts only the name's bytes after sun_path, with no terminating NUL.
        m_bound = m_fd >= 0 && bind(m_fd, reinterpret_cast<sockaddr*>(&addr),
                                    static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + name.size())) == 0;
    }
    ~ListeningEditor() {
        if (m_fd >= 0) close(m_fd);
        // Restores the shared title the constructor changed.
        EditorTitle = "Tovrasen";
    }
    bool Bound() const { return m_bound; }
    // dwData, the int and the window id of the next notice; false when none.
    bool Next(unsigned& dwData, int& value, std::uint64_t& window) {
        unsigned char p[32];
        // MSG_DONTWAIT makes an empty socket return at once; a datagram of any length other than
        // 16 bytes is treated as no notice.
        if (recv(m_fd, p, sizeof p, MSG_DONTWAIT) != 16) return false;
        // Reads little-endian values: for the window field, bytes 30 12 00 00 00 00 00 00 from
        // offset 8 give 0x1230.
        auto get = [&](int at, int bytes) {
            std::uint64_t v = 0;
            for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[at + i];
            return v;
        };
        dwData = static_cast<unsigned>(get(0, 4));
        value = static_cast<int>(get(4, 4));
        window = get(8, 8);
        return true;
    }

private:
    int m_fd = -1;
    bool m_bound = false;
};

TEST(EditorLink, NoticesReachAListeningEditorAndAreDroppedWithoutOne) {
    // With no socket bound under that name, the send reports false.
    EXPECT_FALSE(platform::SendEditorNotice("NoSuchEditor", "Nobody", 1, 1, 0)) << "nobody listening: nothing";
    ListeningEditor editor;
    ASSERT_TRUE(editor.Bound());
    // Set only around the two notices and cleared right after, so the window id is read from
    // MainWindow.m_hWnd when the notice is sent.
    MainWindow.m_hWnd = reinterpret_cast<HWND>(0x1230);
    NotifyEditorStarted();
    NotifyEditor(0);
    MainWindow.m_hWnd = nullptr;
    unsigned dwData = 9;
    int value = 9;
    std::uint64_t window = 0;
    ASSERT_TRUE(editor.Next(dwData, value, window));
    EXPECT_EQ(dwData, 1u) << "started";
    EXPECT_EQ(value, 1);
    EXPECT_EQ(window, 0x1230u) << "the game window";
    ASSERT_TRUE(editor.Next(dwData, value, window));
    EXPECT_EQ(dwData, 0u) << "ended";
    EXPECT_EQ(value, 0) << "start-up failed";
}

TEST_F(MainWindowTest, DestroyingTheWindowInATestPlayTellsTheEditorWithoutAWindow) {
    ListeningEditor editor;
    ASSERT_TRUE(editor.Bound());
    // Both flags are raised so the close runs as a started test play, and both are lowered right
    // after.
    TestPlay = 1;
    GameStarted.store(1);
    SendMessageA(m_hwnd, WM_CLOSE, 0, 0);
    GameStarted.store(0);
    TestPlay = 0;
    unsigned dwData = 9;
    int value = 9;
    std::uint64_t window = 1;
    ASSERT_TRUE(editor.Next(dwData, value, window));
    EXPECT_EQ(dwData, 0u);
    EXPECT_EQ(value, 1) << "the window was destroyed";
    EXPECT_EQ(window, 0u) << "its handle is already cleared";
    EXPECT_FALSE(editor.Next(dwData, value, window)) << "one notice only";
}

TEST_F(MainWindowTest, OutsideATestPlayTheEditorHearsNothing) {
    ListeningEditor editor;
    ASSERT_TRUE(editor.Bound());
    SendMessageA(m_hwnd, WM_CLOSE, 0, 0);
    unsigned dwData = 0;
    int value = 0;
    std::uint64_t window = 0;
    EXPECT_FALSE(editor.Next(dwData, value, window));
}
