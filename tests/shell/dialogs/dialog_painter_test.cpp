#include "shell/dialogs/dialog_painter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using K = platform::DialogItemKind;

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kFace = 0xD4D0C8;

// The colour at the middle of the mark of a check box or radio button that
// stands alone in a dialog, held down by Space or not.
std::uint32_t MarkInside(K kind, bool held) {
    platform::DialogItemView item;
    item.id = 1;
    item.rect = RECT{10, 10, 150, 30};
    item.focused = true;
    item.pressed = held;
    item.state.kind = kind;
    item.state.text = "label";
    platform::DialogView dialog;
    dialog.origin = POINT{100, 100};
    dialog.width = 200;
    dialog.height = 60;
    dialog.items.push_back(item);
    DDPIXELS screen;
    screen.Allocate(D3DFMT_X8R8G8B8, 640, 480);
    ComposeDialogScreen(screen, platform::Frame{}, {dialog});
    // The mark is 11 pixels square at the item's left, centred in its height.
    return screen.Row<std::uint32_t>(100 + 10 + 10)[100 + 10 + 5] & 0xFFFFFF;
}

// Held down by Space, a check box or radio button shows its inside in the
// face colour, as a button shows itself pressed, until the release.
TEST(DialogPainter, ACheckBoxOrRadioButtonHeldBySpaceShowsPressed) {
    for (K kind : {K::Check, K::Radio}) {
        SCOPED_TRACE(static_cast<int>(kind));
        EXPECT_EQ(MarkInside(kind, false), kWhite);
        EXPECT_EQ(MarkInside(kind, true), kFace);
    }
}

}  // namespace
