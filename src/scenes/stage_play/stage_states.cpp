// The states of stage play other than the play frame: the fades, the start
// banners, the pause menu, the result, the retry prompt and the game over,
// and the draw steps of the hero and the characters that end an attempt.
#include <algorithm>
#include <string>

#include "draw/blit.h"
#include "draw/device.h"
#include "draw/effects/band_blits.h"
#include "draw/effects/fades.h"
#include "draw/palette.h"
#include "draw/surface_table.h"
#include "draw/surfaces.h"
#include "draw/text/font.h"
#include "draw/text/numbers.h"
#include "foundation/abort.h"
#include "foundation/strings.h"
#include "gamedata/base/loader_gate.h"
#include "gamedata/global_data.h"
#include "gamedata/project/system_data.h"
#include "platform/input/keyboard.h"
#include "platform/windows/window.h"
#include "scenes/menu/cmd_window.h"
#include "scenes/menu/cursor_moves.h"
#include "scenes/menu/cursor_stack.h"
#include "scenes/menu/menu_layout.h"
#include "scenes/menu/menu_pictures.h"
#include "scenes/menu/menu_scene.h"
#include "scenes/menu/menu_texts.h"
#include "scenes/rankings/ranking_drawing.h"
#include "scenes/stage_play/replay_requests.h"
#include "scenes/stage_play/stage_play_scene.h"
#include "scenes/stage_play/stage_reset.h"
#include "shell/app_state.h"
#include "shell/direct_play.h"
#include "shell/input/key_state.h"
#include "shell/loop/game.h"
#include "shell/requests/sound_requests.h"
#include "stage/objects/player.h"
#include "stage/objects/stage_chara.h"

namespace {

// StartBanner counts each banner up to this value before it moves on, so each banner shows for 79
// frames.
constexpr int kBannerFrames = 80;
// The result counter grows by 4 per frame while the clear banner is on, so it reaches this end
// after 50 frames. Without the banner it jumps straight to this value.
constexpr int kResultEnd = 200;
constexpr int kClearBannerReveal = 100;
constexpr int kMenuY = 272;
// The four pause command names are system texts 19 to 22, in the order of the command enum below.
constexpr int kPauseTexts = 19;
// The retry prompt's two rows are system texts 23 and 24.
constexpr int kRetryTexts = 23;
constexpr int kRankHintText = 28;
// Windows virtual-key code for F3, polled with GetAsyncKeyState. Its 0x8000 bit means the key is
// held down.
constexpr int kF3 = 0x72;

// Pause commands by list index.
enum : int { kCmdQuit = 0, kCmdContinue, kCmdRetry, kCmdMap };

// Every word banner in this file is cut out of surface 52 by its source rectangle.
DDSURFACEDATA& WordPicture() { return SurfaceArray[52]; }

void DrawWord(int x, int y, int sx, int sy, int w, int h) { DDBlt(&BackBuffer, x, y, w, h, &WordPicture(), sx, sy, 1); }

// A text of the system data centred on the hint line.
void DrawHintLine(int text) {
    // An index outside the system texts draws nothing.
    if (text < 0 || text >= SystemData.SystemTexts.Count()) return;
    const std::string& line = SystemData.SystemTexts[text];
    // Centres the line by character count: a line of 10 characters starts at kCentre minus 5 rows'
    // width.
    Fonts[1].DrawText(&BackBuffer, kCentre - CountChars(line) * kRow / 2, kHintY, line.c_str());
}

// Fades the whole palette over Game.FadeLength. Callers take a true result as the end of the fade.
bool StepFadeFromBlack() {
    return ScreenFadeFromBlack(PaletteWork, 0, 255, 0, 0, 0, static_cast<double>(Game.FadeLength), Palette, 0);
}

bool StepFadeToBlack() {
    return ScreenFadeToBlack(PaletteWork, 0, 255, 0, 0, 0, static_cast<double>(Game.FadeLength), Palette, 0);
}

// Input of a menu frame: the auto-repeat and one press per held button.
cKeyState& MenuKeys() {
    // Only player 0's key state drives the menus.
    cKeyState& keys = KeyStates[0];
    keys.ApplyRepeat();
    keys.LatchButtons(3);
    return keys;
}

void DrawCursor() {
    const CursorState& c = CursorStack.Top();
    DrawPicture(kPicAccessory, c.x, c.y, kSmallCursorX, kSmallCursorY, kSmallCursorSize, kSmallCursorSize);
}

// A story stage counts as cleared as long as the map counts it so: by its
// clear flag, which a new round zeroes.
bool ClearedBefore() {
    const cStorySave& progress = StoryData;
    // A story stage's number indexes the map-point flags directly. A challenge number is 1-based,
    // so stage 3 reads m_vChallenge[2]. An index out of range counts as not cleared.
    if (Game.GameKind == kGameStory) {
        const int flag = progress.m_nStageNo;
        return flag >= 0 && flag < progress.m_vMapPoint.Count() && progress.m_vMapPoint[flag] != 0;
    }
    const int index = progress.m_nStageNo - 1;
    return index >= 0 && index < progress.m_vChallenge.Count() && progress.m_vChallenge[index].m_bCleared != 0;
}

// A story's stage number is the map point's clear flag, which a player
// never sees: the banner counts the parts of the series being played. A
// challenge stage keeps its own number through its parts.
int BannerNumber() { return Game.GameKind == kGameStory ? StoryData.m_nPart : StoryData.m_nStageNo; }

bool DirectOrTest() { return DirectStart != 0 || TestPlay != 0; }

}  // namespace

void cSceneStage::FadeIn() {
    // The scene is drawn under the fade on every frame of it.
    Draw(0, 1, 0, 1);
    if (StepFadeFromBlack()) m_nState = kStateStartBanner;
}

void cSceneStage::StartBanner() {
    Draw(0, 1, 0, 1);
    // When a test play also starts directly, both banners are skipped and play begins at once.
    if (!(TestPlay && DirectStart)) {
        if (Game.PlayType == kPlayTypeReplay) {
            // The count is raised before the test, so the replay word is drawn on frames 1 to 79.
            // On frame 80 the code falls through to start play.
            if (++m_nBanner < kBannerFrames) {
                DrawWord(256, 224, 0, 32, 128, 32);
                return;
            }
        } else {
            // On the frame where banner 1 reaches 80, control falls through to banner 2, which
            // draws that same frame. After that, the test on m_nBanner keeps banner 1 from showing
            // again.
            if (LoadedStage.m_bStartBanner1 && m_nBanner < kBannerFrames) {
                if (++m_nBanner < kBannerFrames) {
                    DrawWord(256, 224, 0, 0, 128, 32);
                    DrawNumber(&BackBuffer, 384, 224, 32, 32, &WordPicture(), 0, 128, 1, BannerNumber(), 0, 0, 0);
                    return;
                }
            }
            // Banner 2 has its own counter, m_nBanner2, and counts the same 79 frames.
            if (LoadedStage.m_bStartBanner2 && ++m_nBanner2 < kBannerFrames) {
                DrawWord(280, 224, 160, 0, 80, 32);
                return;
            }
        }
    }
    // After the banners, the hero's animation is set to flying or standing to match m_bFly.
    if (PlayerList.Count() > 0) {
        cPlayer& hero = PlayerList[0];
        hero.m_Anim.SetAnim(hero.m_bFly ? CharaAnim::Flying : CharaAnim::Standing, 1);
    }
    m_nBanner = 0;
    m_nState = kStatePlay;
}

void cSceneStage::ChoosePauseCommands() {
    // The command list is rebuilt on every pause frame, so the enable rules below always follow
    // the current progress and settings.
    m_vecPauseCmd.resize(4);
    int i = 0;
    for (cCmd& cmd : m_vecPauseCmd) {
        const int text = kPauseTexts + i++;
        cmd.m_nEnabled = 1;
        // A missing system text leaves that command with an empty name.
        cmd.m_strName = text < SystemData.SystemTexts.Count() ? SystemData.SystemTexts[text] : std::string();
    }
    if (Game.GameKind == kGameStory) {
        const bool cleared = ClearedBefore();
        m_vecPauseCmd[kCmdRetry].m_nEnabled = SystemData.m_bPauseSwitch1 && cleared;
        m_vecPauseCmd[kCmdMap].m_nEnabled = SystemData.m_bPauseSwitch2 && cleared;
    } else if (Game.GameKind == kGameChallenge) {
        m_vecPauseCmd[kCmdRetry].m_nEnabled = SystemData.m_bPauseSwitch3 && ClearedBefore();
        m_vecPauseCmd[kCmdMap].m_nEnabled = 0;
    } else {
        m_vecPauseCmd[kCmdMap].m_nEnabled = 0;
    }
}

void cSceneStage::PauseMenu() {
    // A frame spent on the replay-save request does no menu work.
    if (RequestSaveReplay()) return;
    ChoosePauseCommands();
    // Sub-step 0 puts the cursor on Continue once. Sub-steps other than 0 and 1 leave the menu
    // idle.
    if (m_nSubStep == 0) {
        CursorStack.Reset();
        CursorStack.Top().row = kCmdContinue;
        m_nSubStep = 1;
    } else if (m_nSubStep != 1) {
        return;
    }
    cKeyState& keys = MenuKeys();
    // The cursor moves over enabled rows only; GetCmdNum maps the row back to its index in the
    // full list.
    const int rows = static_cast<int>(EnabledCmdTable(m_vecPauseCmd).size());
    const int x = CmdWindowLeft(kCentre, m_vecPauseCmd);
    MoveGridCursor(keys.m_wDirection, x, kMenuY, 0, kRow, 1, rows);
    PlayCursorSound(keys.m_wDirection, 2, 0);
    if (keys.m_wButtons & ButtonBit::Button1) {
        PlaySystemSound(1);
        switch (cCmd::GetCmdNum(CursorStack.Top().row, m_vecPauseCmd)) {
            case kCmdQuit:
                m_nState = kStateFadeOut;
                // A direct start closes the main window instead of going to the title. Otherwise
                // the cursor row is left on the play type's number and the sub-step is reset for
                // the next pause.
                if (DirectStart) {
                    PostMessageA(MainWindowHandle.load(), WM_CLOSE, 0, 0);
                } else {
                    Game.RequestedScene = kSceneTitle;
                    CursorStack.Top().row = Game.PlayType;
                    m_nSubStep = 0;
                }
                return;
            case kCmdContinue:
                // Each choice that stays in the stage or leaves for the map sets the button latch
                // before changing state.
                m_bButtonLatch = 1;
                SetState(m_nResumeState, m_nResumeSubStep);
                return;
            case kCmdRetry:
                m_bButtonLatch = 1;
                // Retry restores the stage's starting progress with first argument 1, then resets
                // the stage and shows the start banners again.
                StoryData.RestoreStageStart(1, Game.GameKind, DirectStart != 0);
                ResetStage(*this, 1, 0);
                SetState(kStateStartBanner, 0);
                return;
            default:
                m_bButtonLatch = 1;
                // The map command restores progress with first argument 0, marks the return to the
                // map, and fades out to the world map.
                StoryData.RestoreStageStart(0, Game.GameKind, DirectStart != 0);
                StoryData.ReturnedToMap() = 1;
                Game.RequestedScene = kSceneWorldMap;
                SetState(kStateFadeOut, 0);
                return;
        }
    }
    // Button 2 resumes play like Continue, but with system sound 2.
    if (keys.m_wButtons & ButtonBit::Button2) {
        PlaySystemSound(2);
        m_bButtonLatch = 1;
        SetState(m_nResumeState, m_nResumeSubStep);
        return;
    }
    // The scene, menu window and cursor are drawn only on frames where no choice was made.
    Draw(0, 1, 0, 1);
    DrawCmdWindow(&BackBuffer, x, kMenuY, m_vecPauseCmd);
    DrawCursor();
}

void cSceneStage::Result() {
    const int automatic = LoadedStage.m_bSkipResult;
    // Ranking modes 0 and 1 register only on F3 here, which can be pressed on any frame of the
    // result. Higher modes register by themselves when the result is left.
    const int manualRanking = OptionData.m_nRankingMode <= 1;
    // With the result set to skip, the pause key, replay saving, F3 and the leaving sound are all
    // unused, and the result ends by itself.
    if (!automatic) {
        if (CheckPauseKey()) {
            SetState(kStatePauseMenu, 0);
            return;
        }
        RequestSaveReplay();
        if (manualRanking && (GetAsyncKeyState(kF3) & 0x8000)) RegisterRanking(*this, m_strRankName, RankingBackdrop());
    }
    if (m_nSubStep == 0) {
        m_nBanner = 0;
        m_nSubStep = 1;
    } else if (m_nSubStep != 1) {
        return;
    }
    cKeyState& keys = MenuKeys();
    // The test uses the counter from before this frame's increase.
    const bool leave = m_nBanner >= kResultEnd && (automatic || (keys.m_wButtons & ButtonBit::Button1));
    if (leave) {
        if (!automatic) {
            // Leaving registers the ranking for an eligible run under automatic ranking; otherwise
            // it just plays the confirm sound.
            if (m_bRankEligible && !manualRanking) {
                RegisterRanking(*this, m_strRankName, RankingBackdrop());
            } else {
                PlaySystemSound(1);
            }
        }
        Game.RequestedScene = NextStage();
        m_nBanner = 0;
        SetState(kStateFadeOut, 0);
        return;
    }
    // The hint shows only while manual registration is still possible and at least one ranking
    // slot differs from -1. When it shows, the draw call's last argument is 0.
    const bool hint = !automatic && !m_bRankDone && manualRanking &&
                      std::any_of(m_vecRankSlot.begin(), m_vecRankSlot.end(), [](int slot) { return slot != -1; });
    Draw(0, 1, 0, hint ? 0 : 1);
    if (hint) DrawHintLine(kRankHintText);
    if (LoadedStage.m_bClearBanner) {
        m_nBanner += 4;
        if (m_nBanner < kClearBannerReveal) {
            // The reveal amount shrinks from 96 on the first frame to 4 at counter value 96; from
            // 100 on, the whole word is drawn.
            DDBltSplit(&BackBuffer, 256, 192, 128, 32, 4, kClearBannerReveal - m_nBanner, &WordPicture(), 0, 64, 1, 0);
        } else {
            DrawWord(256, 192, 0, 64, 128, 32);
        }
    } else {
        m_nBanner = kResultEnd;
    }
    // The result panel appears only once the counter has reached its end, with rankings on and the
    // result not skipped.
    if (m_nBanner >= kResultEnd && Game.RankingsOn && !automatic) {
        DrawResultPanel(&BackBuffer, 336, 224, m_vecRankSlot, m_vecRankScore, LoadedStage.m_vnRankingOn);
    }
}

void cSceneStage::RetryPrompt() {
    // The retry prompt has no cancel button; only Button 1 acts.
    if (RequestSaveReplay()) return;
    if (m_nSubStep == 0) {
        CursorStack.Reset();
        m_nSubStep = 1;
    } else if (m_nSubStep != 1) {
        return;
    }
    cKeyState& keys = MenuKeys();
    const int x = SystemData.MenuTextLeft(kCentre, kRetryTexts, 2, 1);
    MoveGridCursor(keys.m_wDirection, x, kMenuY, 0, kRow, 1, 2);
    PlayCursorSound(keys.m_wDirection, 2, 0);
    if (keys.m_wButtons & ButtonBit::Button1) {
        PlaySystemSound(1);
        // Row 0 retries by resetting the stage. The starting progress was already restored by
        // EndAttemptAfterDeath before this prompt. Row 1 returns to the world map.
        if (CursorStack.Top().row == 0) {
            ResetStage(*this, 1, 0);
            m_nState = kStateStartBanner;
        } else {
            StoryData.ReturnedToMap() = 1;
            Game.RequestedScene = kSceneWorldMap;
            SetState(kStateFadeOut, 0);
        }
        return;
    }
    Draw(0, 1, 0, 1);
    DrawMenuTexts(SystemData, &BackBuffer, x, kMenuY, kRetryTexts, 2, 1);
    DrawCursor();
}

void cSceneStage::GameOver() {
    if (CheckPauseKey()) {
        SetState(kStatePauseMenu, 0);
        return;
    }
    if (RequestSaveReplay()) return;
    // The game over reads player 0's buttons as they are, without the menu's repeat and latch
    // steps.
    if (KeyStates[0].m_wButtons & ButtonBit::Button1) {
        PlaySystemSound(1);
        Game.RequestedScene = kSceneTitle;
        m_nState = kStateFadeOut;
        return;
    }
    Draw(0, 1, 0, 1);
    if (LoadedStage.m_bGameOverBanner) DrawWord(248, 224, 0, 96, 144, 32);
}

void cSceneStage::FadeOut() {
    if (!StepFadeToBlack()) return;
    DDFillSurface(&BackBuffer, kBlack);
    // ReturnToTitleAfterStage sends play to the title unless this is a test play.
    if (ReturnToTitleAfterStage && !TestPlay) Game.RequestedScene = kSceneTitle;
    // Free play with no pending after-clear, and any direct or test play, reload the same stage
    // file so it is ready for the next scene.
    if ((Game.PlayType == kPlayTypeFree && StoryData.m_nAfterClear == 0) || DirectOrTest()) {
        StoryData.m_nAfterClear = 0;
        if (!PlayStageFile(LoadedStage.m_strPath, 0)) {
            // The game's end stopped the load: the scene stays as it is.
            if (StageLoadStopped()) return;
            FatalClose(FileFailure("the stage file", LoadedStage.m_strPath, "could not be loaded again"));
        }
    } else if (IsStoryPlay(Game.PlayType)) {
        StoryData.m_nStartMode = 0;
    }
    // The frame rate is set to 60, the requested scene becomes current, and state -1 leaves this
    // scene's state machine.
    Game.FrameRate = 60;
    Game.CurrentScene = Game.RequestedScene;
    Game.PreviousScene = kSceneStage;
    m_nState = -1;
}

void cSceneStage::EndAttemptAfterDeath() {
    // A replay does not use lives: it restores the stage start and resets at once, passing 1 as
    // the reset's last argument.
    if (Game.PlayType == kPlayTypeReplay) {
        StoryData.RestoreStageStart(1, Game.GameKind, DirectStart != 0);
        ResetStage(*this, 1, 1);
        m_nState = kStateStartBanner;
        return;
    }
    // When no life is left, the attempt ends in the game over and nothing is restored.
    if (!UseLife(StoryData)) {
        m_nState = kStateGameOver;
        return;
    }
    // With m_bCarryStatus set, the listed flags are cleared before the stage start is restored.
    if (LoadedStage.m_bCarryStatus) StoryData.ClearListedFlags();
    StoryData.RestoreStageStart(0, Game.GameKind, DirectStart != 0);
    // A story with the retry prompt enabled defers the reset to the prompt's choice.
    if (Game.GameKind == kGameStory && SystemData.m_bRetryPrompt) {
        SetState(kStateRetryPrompt, 0);
        return;
    }
    ResetStage(*this, 1, 0);
    m_nState = kStateStartBanner;
}

// Returns 1 only on the frame where the hero's death display ends and the attempt is ended; every
// other path returns 0.
int cSceneStage::DrawHero(int frozen) {
    if (PlayerList.Count() == 0) return 0;
    cPlayer& hero = PlayerList[0];
    // The screen rectangle is updated before either branch draws.
    hero.UpdateScreenRect();
    if (!hero.m_bDead) {
        hero.DrawMarkerRects(&BackBuffer, frozen);
        hero.DrawLifeGauge(&BackBuffer);
        hero.DrawSpGauge(&BackBuffer);
        return 0;
    }
    if (!hero.DrawHeld(&BackBuffer, frozen)) return 0;
    // Only a draw that advances the death display can bring it to its end,
    // and only the play frame's draw advances. The frozen draws that follow
    // (the retry prompt, the game over, the pause menu, the result, the
    // ranking table, a held command's wait) still find it ended; ending the
    // attempt there again would take a life every frame.
    if (frozen) return 0;
    EndAttemptAfterDeath();
    return 1;
}

int cSceneStage::DrawChara(cStageChara& chara, int frozen, const ViewEdges& view) {
    chara.UpdateScreenRect(view);
    // A dead character reports 1 when its held death display has ended; the caller decides what
    // that means.
    if (chara.m_bDead) return chara.DrawHeld(&BackBuffer, frozen) ? 1 : 0;
    if (chara.IsOnScreen(view)) {
        // A transparent character still picks its graphic but draws only its effect, and gets no
        // held-item icon.
        if (chara.m_Def.m_bTransparent) {
            chara.PickGraphic(frozen);
            chara.DrawEffectOnly(frozen);
        } else {
            chara.Draw(&BackBuffer, frozen);
        }
        chara.DrawLifeGauge(&BackBuffer);
        chara.DrawSpGauge(&BackBuffer);
        if (!chara.m_Def.m_bTransparent) chara.DrawHeldItemIcon(&BackBuffer);
    } else if (chara.m_bAwake) {
        chara.PickGraphic(frozen);
        chara.DrawEffectOnly(frozen);
    }
    return 0;
}
