/*
 * Keeps the messages of a running stage and, once per frame, counts each one's time, refreshes its
 * expanded text, places it on the screen and draws it. A text message measures its expanded text,
 * pushes a picture of that size into the list's picture lists and renders the text into it. The
 * picture is rebuilt only when a refresh or a reinit changes the size, and re-rendered when the
 * text changes or the picture is flagged lost. Showing a request whose id matches a shown message
 * reinitialises that message in place instead of adding another.
 */
#include "scenes/stage_play/presentation/message.h"

#include <cmath>

#include "draw/blit.h"
#include "draw/device.h"
#include "draw/display_report.h"
#include "draw/palette.h"
#include "draw/surfaces.h"
#include "foundation/abort.h"
#include "gamedata/global_data.h"
#include "scenes/stage_play/presentation/message_escapes.h"
#include "scenes/stage_play/presentation/status_panel.h"
#include "stage/drawing/stage_anchor.h"
#include "stage/objects/chara_lookup.h"
#include "stage/objects/stage_chara.h"

namespace {

// Draw grows an opening window by a tenth of the full size per call, so the text itself is blitted
// on the tenth call.
constexpr int kOpeningFrames = 10;
// Icons rise one pixel every 4 frames of their 30-frame display.
constexpr int kIconRiseFrames = 30;

// Place splits this block with (place - 1) % 3 into above, below and centred on, so the order of
// the values in the block matters.
bool IsOwnerPlace(int place) { return place >= MessagePlace::AboveOwner && place <= MessagePlace::OnHero; }
// Places on the screen that, unless anchored, stay where the stage was.
bool IsScreenPlace(int place) {
    return place == MessagePlace::ScreenCentre || place == MessagePlace::ScreenTopLeft ||
           place == MessagePlace::ScreenCentreAt;
}

// The memory flag passed when a picture is pushed: 1 only without lpDTCon while VideoMemoryShort
// reports true, else 0.
int PictureMemory() { return !lpDTCon && VideoMemoryShort() ? 1 : 0; }

// An id counts only with bIdFlag set, so a message without the flag never matches, even with an
// equal nId.
bool HasId(const cMessage& m, int id) { return m.m_Request.bIdFlag && m.m_Request.nId == id; }

}  // namespace

// Construction passes reinit 0, so a text always gets a freshly pushed picture.
cMessage::cMessage(cMessageList& list, const MessageRequest& request) : m_lpList(&list) { Init(request, 0); }

void cMessage::Init(const MessageRequest& request, int reinit) {
    // The size before the new request; a reinit compares the new size against it to decide whether
    // the picture can be kept.
    const int shownWidth = m_nWidth, shownHeight = m_nHeight;
    m_Request = request;
    m_strText = request.strText;
    // The unexpanded text is kept so Refresh can expand it again against the current variables.
    m_strSource = request.strText;
    m_nRemain = request.nRemain;
    m_bStored = 0;
    m_dOpening = 0.0;
    // Escapes are expanded before measuring, so the picture fits the text that is shown.
    if (request.bEscapes) ExpandEscapes(m_strText);
    if (request.nKind == MessageKind::Text) {
        std::tie(m_nWidth, m_nHeight) = MeasureText(m_strText);
    } else if (request.nKind == MessageKind::Icon || request.nKind == MessageKind::ExtraLifeIcon) {
        // A timer keeps its previous size: 0 when new, or the reused message's size on a reinit.
        m_nWidth = m_nHeight = kIconSize;
    }
    // m_dOpening was just reset, so a reused until-key message plays its opening again.
    m_bOpening = request.nTimeKind == MessageTime::UntilKey && !request.bNoOpening ? 1 : 0;
    if (request.nKind != MessageKind::Text) return;
    // A new message, or a reused one without a picture, pushes a picture at the end of the list; a
    // reused one whose size changed gets a new picture at its old index, so the picture order
    // still follows the messages. An unchanged size keeps the picture and only re-renders it.
    if (!reinit || !m_lpPicture) CreatePicture();
    else if (m_nWidth != shownWidth || m_nHeight != shownHeight) CreatePictureAt(PictureIndex());
    RenderText(m_lpPicture);
}

void cMessage::ExpandEscapes(std::string& text) const {
    ::ExpandEscapes(text, StoryData.m_vVar, StageState().m_vecStageVar);
}

std::pair<int, int> cMessage::MeasureText(const std::string& text) const {
    std::pair<int, int> size{0, 0};
    Font& font = *m_lpList->m_lpFont;
    if (font.m_nCacheMode != 0) MeasureTextLines(font, size, text.c_str());
    else size = font.Measure(text.c_str());
    // The +2 leaves room for text drawn at (1, 1): a 100 x 16 text gets a 102 x 18 picture.
    return {size.first + 2, size.second + 2};
}

void cMessage::CreatePicture() {
    cMessageList& l = *m_lpList;
    // A failed push ends the program through FatalClose, so back() is always the picture just
    // pushed.
    if (!DDPushSurfaceList(l.m_lstPicture, l.m_lstPictureEntry, m_nWidth, m_nHeight, 1, PictureMemory(), 0, 0)) {
        FatalClose("a message's picture could not be made");
    }
    m_lpPicture = &l.m_lstPicture.back();
}

void cMessage::CreatePictureAt(int index) {
    cMessageList& l = *m_lpList;
    // The old picture is erased before the push at index, so the new one takes its place in the
    // list.
    ErasePicture();
    if (!DDPushSurfaceListAt(l.m_lstPicture, l.m_lstPictureEntry, index, m_nWidth, m_nHeight, 1, PictureMemory(), 0,
                             0)) {
        FatalClose("a message's picture could not be made");
    }
    // min clamps to the last element, which covers an index one past the end, as PictureIndex
    // returns when the picture is not in the list.
    m_lpPicture = &*std::next(l.m_lstPicture.begin(), std::min(index, l.m_lstPicture.Count() - 1));
}

void cMessage::RenderText(DDSURFACEDATA* picture) {
    if (!picture) return;
    // The picture is cleared to 0 first, except on the 8-bit path without lpDTCon.
    if (lpDTCon || DDSetting.nBpp != 8) DDFillSurface(picture, 0);
    Font& font = *m_lpList->m_lpFont;
    if (m_Request.bWindow) font.DrawTextFrame(picture, 1, 1, 0, 0, m_strText.c_str(), 0);
    else font.DrawText(picture, 1, 1, m_strText.c_str());
}

// Finds the picture by address; returns the list's count when m_lpPicture is null or not in the
// list.
int cMessage::PictureIndex() const {
    int index = 0;
    for (const DDSURFACEDATA& sd : m_lpList->m_lstPicture) {
        if (&sd == m_lpPicture) return index;
        ++index;
    }
    return index;
}

void cMessage::ErasePicture() {
    // Null-safe, so a second call, or a call for an icon or timer, does nothing.
    if (!m_lpPicture) return;
    DDEraseSurfaceList(m_lpList->m_lstPicture, m_lpList->m_lstPictureEntry, m_lpPicture);
    m_lpPicture = nullptr;
}

void cMessage::Refresh(const cStageState& state) {
    const int interval = m_Request.nRefreshInterval;
    // The interval check also keeps the modulo below from dividing by zero.
    if (m_Request.nKind != MessageKind::Text || !m_Request.bEscapes || !m_Request.bRefresh || interval == 0) return;
    // With interval 30 the text is re-expanded on play frames 0, 30, 60 and so on.
    if (state.m_nPlayFrame % interval != 0) return;
    std::string text = m_strSource;
    ExpandEscapes(text);
    // Unchanged text costs no measuring or rendering.
    if (text == m_strText) return;
    m_strText = text;
    const auto [w, h] = MeasureText(m_strText);
    if (w != m_nWidth || h != m_nHeight) {
        m_nWidth = w;
        m_nHeight = h;
        CreatePictureAt(PictureIndex());
    }
    RenderText(m_lpPicture);
}

bool cMessage::Place(const cStageState& state, int& x, int& y) const {
    const MessageRequest& r = m_Request;
    const int W = m_nWidth, H = m_nHeight;
    const double scrollX = state.m_ScrollX.m_dPos, scrollY = state.m_ScrollY.m_dPos;
    if (IsOwnerPlace(r.nPlace)) {
        const cChara* owner = FindCharaById(r.nOwnerId);
        if (!owner) return false;
        // The owner's graphic box on screen: position minus the scroll truncated to whole pixels,
        // minus the graphic rectangle's offset.
        const int gx = static_cast<int>(owner->m_dX - static_cast<int>(scrollX)) - owner->m_rcGraphic.x;
        const int gy = static_cast<int>(owner->m_dY - static_cast<int>(scrollY)) - owner->m_rcGraphic.y;
        const int gw = owner->m_rcGraphic.w, gh = owner->m_rcGraphic.h;
        // Centred on the graphic: gx 100, gw 32, W 50 gives x = 100 + 16 - 25 = 91, plus the
        // offset.
        x = gx + gw / 2 - W / 2 + r.nOffsetX;
        const int place = (r.nPlace - 1) % 3;  // above, below, centred on
        // Above puts the bottom edge on the graphic's top, below starts one pixel under its
        // bottom, and centred matches the two centres.
        y = place == 0 ? gy - H + r.nOffsetY : place == 1 ? gy + gh + 1 + r.nOffsetY : gy + gh / 2 - H / 2 + r.nOffsetY;
        return true;
    }
    // Unit 0 counts nX and nY in 32-pixel blocks; any other unit counts pixels.
    const bool blocks = r.nUnit == 0;
    const int bx = state.m_ScrollX.m_nBlockOffset, by = state.m_ScrollY.m_nBlockOffset;
    switch (r.nPlace) {
        case MessagePlace::ScreenTopLeft:
            x = (blocks ? r.nX * 32 : r.nX) + r.nOffsetX;
            y = (blocks ? r.nY * 32 : r.nY) + r.nOffsetY;
            return true;
        case MessagePlace::ScreenCentreAt:
            // In blocks the message centres on the block's middle: nX 3 and W 40 give 96 - 20 + 16
            // = 92.
            x = blocks ? r.nX * 32 - W / 2 + 16 + r.nOffsetX : r.nX + r.nOffsetX - W / 2;
            y = blocks ? r.nY * 32 - H / 2 + 16 + r.nOffsetY : r.nY + r.nOffsetY - H / 2;
            return true;
        case MessagePlace::StageTopLeft:
        case MessagePlace::StageCentreAt: {
            const bool centred = r.nPlace == MessagePlace::StageCentreAt;
            // In blocks the 16 moves the centre to the block's middle; in pixels the message
            // centres on the point itself.
            const int cx = centred ? W / 2 - (blocks ? 16 : 0) : 0;
            const int cy = centred ? H / 2 - (blocks ? 16 : 0) : 0;
            // The scroll's block offset turns the given position into a stage position;
            // subtracting the scroll then gives the screen position.
            const int sx = (blocks ? (r.nX + bx) * 32 : bx * 32 + r.nX) + r.nOffsetX - cx;
            const int sy = (blocks ? (r.nY + by) * 32 : by * 32 + r.nY) + r.nOffsetY - cy;
            x = static_cast<int>(sx - scrollX);
            y = static_cast<int>(sy - scrollY);
            return true;
        }
        default:  // the screen centre, and any place a damaged file names
            // The view's centre, shifted by the offsets.
            x = r.nOffsetX - W / 2 + kViewWidth / 2;
            y = r.nOffsetY - H / 2 + kViewHeight / 2;
            return true;
    }
}

void cMessage::Anchor(const cStageState& state, int& x, int& y) {
    const double scrollX = state.m_ScrollX.m_dPos, scrollY = state.m_ScrollY.m_dPos;
    // An unanchored screen place follows the stage point stored on first use, so it scrolls with
    // the stage; an anchored one stays put on screen.
    if (IsScreenPlace(m_Request.nPlace)) {
        if (m_Request.bAnchored) return;
        FollowStagePoint(m_bStored, m_nStoredX, m_nStoredY, scrollX, scrollY, x, y);
        return;
    }
    if (!m_Request.bAnchored) return;
    // Any other place, when anchored, keeps the first position it was given. m_bStored is reset by
    // Init, so a reused message stores afresh.
    KeepFirstPosition(m_bStored, m_nStoredX, m_nStoredY, x, y);
}

void cMessage::Draw(DDSURFACEDATA* dst, int x, int y) {
    cMessageList& l = *m_lpList;
    // Counts from remain: 30 gives 0, 26 gives 1 and 0 gives 7, one pixel per 4 frames.
    const int rise = (kIconRiseFrames - m_nRemain) >> 2;
    switch (m_Request.nKind) {
        case MessageKind::ExtraLifeIcon:
            // The extra-life icon is taken from the accessory picture at (0, 48).
            DDBlt(dst, x, y - rise, kIconSize, kIconSize, l.m_lpAccessory, 0, 48, 1);
            return;
        case MessageKind::Icon:
            // A plain icon is drawn only once an icon drawer has been set.
            if (l.m_fnDrawIcon)
                l.m_fnDrawIcon(dst, x, y - rise, m_Request.nGraphicKind, m_Request.nGraphicNo, m_Request.nColumn);
            return;
        case MessageKind::Text: break;
        default: return;
    }
    if (!m_lpPicture) return;
    // A lost picture is re-rendered once and its flag cleared.
    if (m_lpPicture->bLost) {
        RenderText(m_lpPicture);
        m_lpPicture->bLost = 0;
    }
    // An empty text draws nothing, not even the opening window.
    if (m_strText.empty()) return;
    // For a 102 x 18 picture, the fifth step draws a 51 x 9 window around the same centre. An
    // unframed text shows nothing until its opening is done.
    if (m_bOpening && m_dOpening < kOpeningFrames) {
        m_dOpening += 1;
        if (m_dOpening < kOpeningFrames) {
            const double s = m_dOpening * 0.1;
            const int w = static_cast<int>(s * m_nWidth), h = static_cast<int>(s * m_nHeight);
            if (m_Request.bWindow)
                l.m_lpFont->DrawWindow(dst, x + m_nWidth / 2 - w / 2, y + m_nHeight / 2 - h / 2, w, h);
            return;
        }
    }
    DDBlt(dst, x, y, m_nWidth, m_nHeight, m_lpPicture, 0, 0, 1);
}

int cMessage::Update(cStageState& state, DDSURFACEDATA* dst, int frozen) {
    // With nRemain 3, the message is drawn on three updates and ends on the fourth. Frozen frames
    // count only when the request asks for it.
    if (m_Request.nTimeKind == MessageTime::Frames && (m_Request.bCountFrozen || !frozen)) {
        if (--m_nRemain < 0) {
            ErasePicture();
            return 1;
        }
    }
    Refresh(state);
    int x = 0, y = 0;
    if (!Place(state, x, y)) {
        // A message over a character that is gone has nothing to point at;
        // a timer draws nothing and counts on.
        if (m_Request.nKind != MessageKind::Timer) {
            ErasePicture();
            return 1;
        }
    }
    // Anchoring comes after placing so it can replace the computed position with the stored one.
    Anchor(state, x, y);
    if (m_Request.bClamp) {
        // Each edge is tested on its own: a message wider or taller than
        // the view ends against its far edge, not only off the near one.
        if (x < 0) x = 0;
        if (x + m_nWidth >= kViewWidth - 1) x = kViewWidth - m_nWidth;
        if (y < kStatusPanelHeight) y = kStatusPanelHeight;  // a clamped message keeps clear of the panel
        if (y + m_nHeight >= kViewHeight - 1) y = kViewHeight - m_nHeight;
    }
    Draw(dst, x, y);
    return 0;
}

// The message font is Fonts[1], and the extra-life icon comes from SurfaceArray[50].
cMessageList::cMessageList() : m_lpFont(&Fonts[1]), m_lpAccessory(&SurfaceArray[50]) {}

// Releases every message and the whole picture list.
cMessageList::~cMessageList() { ClearMessagePictures(); }

void cMessageList::AddMessage(const MessageRequest& request) { ShowMessage(request); }

cMessageSink::Key cMessageList::AddHeldMessage(const MessageRequest& request) { return &ShowMessage(request); }

void cMessageList::RemoveHeldMessage(Key key) {
    // Only the first match is removed.
    RemoveFirst([key](const cMessage& m) { return &m == key; });
}

void cMessageList::RemoveMessageWithId(int id) {
    RemoveFirst([id](const cMessage& m) { return HasId(m, id); });
}

void cMessageList::RemoveAllMessages() {
    // Each picture is erased before the messages go.
    for (cMessage& m : m_lstMessage) m.ErasePicture();
    m_lstMessage.clear();
}

cMessage& cMessageList::ShowMessage(const MessageRequest& request) {
    // The first shown message with the same id is reinitialised with reinit 1, keeping its place
    // in the list and its picture.
    if (request.bIdFlag) {
        for (cMessage& shown : m_lstMessage) {
            if (!HasId(shown, request.nId)) continue;
            shown.Init(request, 1);
            return shown;
        }
    }
    // Otherwise the message is appended, and its constructor pushes its picture at the end.
    return m_lstMessage.emplace_back(*this, request);
}

void cMessageList::RemoveFirst(const std::function<bool(const cMessage&)>& matches) {
    for (auto it = m_lstMessage.begin(); it != m_lstMessage.end(); ++it) {
        if (!matches(*it)) continue;
        it->ErasePicture();
        // erase invalidates it, so the loop returns at once.
        m_lstMessage.erase(it);
        return;
    }
}

void cMessageList::Update(cStageState& state, DDSURFACEDATA* dst, int frozen) {
    for (auto it = m_lstMessage.begin(); it != m_lstMessage.end();) {
        // erase hands back the next element; messages are drawn in list order, so later ones are
        // drawn over earlier ones.
        if (it->Update(state, dst, frozen)) it = m_lstMessage.erase(it);
        else ++it;
    }
}

void cMessageList::ClearMessagePictures() {
    // The messages go without erasing pictures one by one; the whole picture list is released,
    // then both picture lists are emptied.
    m_lstMessage.clear();
    DDReleaseSurfaceList(m_lstPicture);
    m_lstPicture.clear();
    m_lstPictureEntry.clear();
}
