#include "app/PlayState.h"

#include "app/Background.h"
#include "app/DealReport.h"
#include "app/FrameNeed.h"
#include "app/GLWindow.h"
#include "app/GameDeal.h"
#include "app/GameState.h"
#include "app/Hint.h"
#include "app/Input.h"
#include "app/NoticeBox.h"
#include "app/OverlayQuads.h"
#include "app/PositionAdvice.h"
#include "app/Settings.h"
#include "audio/GameAudio.h"
#include "base/Clock.h"
#include "board/Camera.h"
#include "board/Mahjong.h"
#include "gfx/BoardDrawing.h"
#include "gfx/GLFont.h"
#include "gfx/Scene.h"
#include "platform/VirtualKeys.h"
#include "rules/Scoring.h"

#include <GL/gl.h>

#include <string>
#include <vector>

namespace {

constexpr std::uint32_t effectShowMs = 1000; // the effect picture fades out over this time
constexpr float zoomStep = 0.1f;             // camera distance change per frame, world units
constexpr double panelWidthScale = 0.15;     // heads-up panel width per pixel of window width
constexpr double effectSizeScale = 0.03;     // half the effect picture's side per pixel of width

// Frame colours of a hinted pair: one that keeps the board clearable, and any
// free pair when no such one is known.
constexpr float keepsWinnableColour[3] = {0.2f, 1.0f, 0.3f};
constexpr float anyPairColour[3] = {1.0f, 0.65f, 0.0f};
constexpr int noticeLinesAtMost = 2; // beside the panel, above its empty rows
constexpr int noticeGap = 6;         // pixels between the panel and the notices

// The automatic re-deal is waiting for a winnable deal: when none comes, it
// takes a pair back and asks again, as it deals again at random.
bool automaticRedealing = false;
std::vector<std::string> noticesShown;

// Milliseconds since the last pair, as an unsigned 32-bit difference so that
// the tick count's wrap-around changes nothing.
std::uint32_t sinceLastMatch() {
    return tickCount() - lastMatchTime;
}

// The view the pick inverts: the board turned away from the pointer.
void setCamera() {
    const Camera camera(static_cast<float>(mouseX), static_cast<float>(mouseY), window.width,
                        window.height, board->cameraDistance());
    glTranslatef(0, 0, -camera.distance);
    glRotatef(static_cast<float>(-camera.yawDegrees()), 0, 1, 0);
    glRotatef(static_cast<float>(-camera.pitchDegrees()), 1, 0, 0);
}

SceneTextureSlot effectPictureOf(PairPace pace) {
    switch (pace) {
    case PairPace::Combo:
        return ComboSlot;
    case PairPace::Turbo:
        return TurboSlot;
    case PairPace::Pause:
        break;
    }
    return BangSlot;
}

void rewardPair() {
    effectX = mouseX;
    effectY = mouseY;
    const PairReward reward = pairReward(comboLevel, sinceLastMatch);
    comboLevel = reward.comboLevel;
    effectPicture = effectPictureOf(reward.pace);
    playEffect(reward.pace == PairPace::Turbo ? SFX_MAX : SFX_MIN, 255);
    score += pairValue(comboLevel);
    lastMatchTime = tickCount();
}

void handleClick() {
    if (!clicked)
        return;
    switch (board->clickAt(static_cast<float>(clickX), static_cast<float>(clickY))) {
    case clickNothing:
        playEffect(SFX_SKID, 255);
        break;
    case clickSelected:
    case clickMoved:
        playEffect(SFX_BEEP, 200);
        break;
    case clickRemoved:
        rewardPair();
        break;
    case clickCancelled:
        playEffect(SFX_FLIP, 150);
        break;
    default:
        break;
    }
    clicked = false;
}

// Zoom while Q or A is held, one step per frame; take-back, re-deal and hint
// once per press, except while a deal is being worked out.
void handleKeys(bool dealing) {
    if (keys[VK_KEY_Q] != 0 || keys[VK_KEY_A] != 0)
        needFrame(FrameReason::Zoom);
    if (keys[VK_KEY_Q] != 0)
        board->setCameraDistance(board->cameraDistance() + zoomStep);
    if (keys[VK_KEY_A] != 0)
        board->setCameraDistance(board->cameraDistance() - zoomStep);
    if (dealing)
        return;
    // With nothing to take back, B costs nothing and does nothing.
    if (consumeKey(VK_KEY_B) && board->removedCount > 0) {
        board->restoreLastTile();
        board->restoreLastTile();
        lastMatchTime = 0;
        score -= takeBackCost;
    }
    if (consumeKey(VK_KEY_S)) {
        score -= redealCost;
        startDeal(*board);
        lastMatchTime = 0;
    }
    // A hint ends the combo chain like a take-back; with no pair free it is free.
    if (consumeKey(VK_KEY_H) && askForHint(*board)) {
        score -= hintCost;
        lastMatchTime = 0;
    }
}

// A winnable deal worked out in the background lands here. When none came,
// the automatic re-deal takes a pair back and asks again (as its random
// re-deal does); anything else gets the board's own draw, said on the panel.
// True while a deal is still being worked out.
bool settleWinnableDeal() {
    switch (settleDeal(*board)) {
    case DealProgress::Placed:
        automaticRedealing = false;
        break;
    case DealProgress::NoneFound:
        if (automaticRedealing && board->removedCount > 0) {
            board->restoreLastTile();
            board->restoreLastTile();
            score -= extraRedealCost;
            startDeal(*board);
        } else {
            automaticRedealing = false;
            dealAtRandomInstead(*board);
        }
        break;
    case DealProgress::Settled:
    case DealProgress::Pending:
        break;
    }
    return dealPending();
}

std::vector<TileFrame> hintFrames() {
    const std::optional<ShownHint>& hint = shownHint();
    if (!hint)
        return {};
    const float* colour = hint->keepsWinnable ? keepsWinnableColour : anyPairColour;
    std::vector<TileFrame> frames;
    for (const BoardCell& cell : {hint->pair.first, hint->pair.second})
        frames.push_back({cell.layer, cell.row, cell.column, colour[0], colour[1], colour[2]});
    return frames;
}

void printLine(std::int32_t baseline, const char* format, std::int32_t value) {
    glRasterPos2i(5, baseline);
    hudFont.printf(format, value);
}

void drawPanel(std::int32_t fontHeight) {
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    drawShadedPanel(0, 0, static_cast<std::int32_t>(window.width * panelWidthScale),
                    6 * fontHeight + 35);
    glDisable(GL_BLEND);
    glColor4f(1, 1, 1, 1);
}

// With no open move left, re-deal what is on the board, and while that opens
// nothing either, take a pair back and deal again. A position that no take-back
// can open ends the loop once nothing is left to take back; the next frame
// tries again with a fresh deal, so a frame never loops forever.
void redealWhenStuck(std::int32_t openMoves) {
    if (!autoShuffle || openMoves != 0 || board->isCleared())
        return;
    needFrame(FrameReason::Redeal); // this frame drew the board before the deal
    lastMatchTime = 0;
    score -= redealCost;
    if (winnableDeals) { // a winnable deal always leaves a pair free
        automaticRedealing = true;
        startDeal(*board);
        return;
    }
    dealAndReport(*board);
    while (board->countOpenMoves() == 0 && board->removedCount > 0) {
        board->restoreLastTile();
        board->restoreLastTile();
        dealAndReport(*board);
        score -= extraRedealCost;
    }
}

// After a pause the combo wanes by one level a second; after a take-back or a
// re-deal (last match at 0) by one level a frame. At most once per frame. A
// frame is drawn when the next level goes, whether or not anything else moves.
void decayCombo() {
    if (comboLevel != 0 && sinceLastMatch() >= comboWindowMs) {
        --comboLevel;
        lastMatchTime += decayStepMs;
    }
    if (comboLevel != 0)
        needFrameAt(lastMatchTime + comboWindowMs, FrameReason::ComboCountdown);
}

// Added to the frame, centred where the last pair went, fading over a second.
void drawEffectPicture() {
    const std::uint32_t shown = sinceLastMatch();
    if (shown >= effectShowMs)
        return;
    needFrame(FrameReason::EffectFade); // and the one after the fade, without it
    glEnable(GL_BLEND);
    glColor4f(1, 1, 1, 1.0f - static_cast<float>(shown) * 0.001f);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, sceneTextures[effectPicture]);
    const double half = window.width * effectSizeScale;
    drawPictureQuad(
        static_cast<std::int32_t>(effectX - half), static_cast<std::int32_t>(effectY - half),
        static_cast<std::int32_t>(effectX + half), static_cast<std::int32_t>(effectY + half));
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
}

// What the panel says when the player is stuck: no pair free at all (counted
// exactly), or pairs free but the solver has proved that the tiles cannot
// all be cleared any more.
std::optional<std::string> stuckNotice(std::int32_t openMoves) {
    if (board->isCleared())
        return std::nullopt;
    if (openMoves == 0)
        return "NO PAIR LEFT: S RE-DEALS (-" + std::to_string(redealCost) + "), B TAKES BACK (-" +
               std::to_string(takeBackCost) + ")";
    const std::optional<PositionVerdict>& verdict = positionVerdict();
    if (!verdict || verdict->verdict != SolveVerdict::Lost)
        return std::nullopt;
    if (verdict->takeBacksToWinnable)
        return "CANNOT BE CLEARED: B " + std::to_string(*verdict->takeBacksToWinnable) +
               " TIMES GETS BACK TO A WINNABLE POSITION";
    if (verdict->noTakeBackHelps)
        return "CANNOT BE CLEARED: S RE-DEALS (-" + std::to_string(redealCost) + ")";
    return "CANNOT BE CLEARED";
}

// The notices beside the panel's top, at most two lines so that the rows
// beside the panel's empty middle stay clear.
void drawNotices(std::int32_t openMoves, std::int32_t panelRight) {
    noticesShown.clear();
    for (const std::optional<std::string>& notice :
         {awaitingFirstDeal() ? std::nullopt : stuckNotice(openMoves), dealNotice(), hintNotice()})
        if (notice && static_cast<int>(noticesShown.size()) < noticeLinesAtMost)
            noticesShown.push_back(*notice);
    drawNoticeBox(hudFont, panelRight + noticeGap, 0, noticesShown);
}

} // namespace

const std::vector<std::string>& panelNotices() {
    return noticesShown;
}

void endPlaying() {
    abandonDeal();
    forgetPosition();
    forgetHint();
    automaticRedealing = false;
    noticesShown.clear();
}

void runPlaying() {
    if (board == nullptr) { // no game to show: end it the ordinary way
        gameState = GameOver;
        return;
    }
    // While a winnable deal is worked out the board takes no clicks, and the
    // take-back, re-deal and hint keys wait for it.
    const bool dealing = settleWinnableDeal();
    setCamera();
    if (dealing)
        clicked = false;
    else
        handleClick();
    handleKeys(dealing);
    if (!dealing) {
        followPosition(*board);
        updateHint(*board);
    }
    if (!awaitingFirstDeal())
        drawBoard(*board, immediateQuads(), hintFrames());
    if (backgroundOn)
        drawBackground(BackgroundPass::BehindBoard);

    window.beginOverlay();
    const std::int32_t fh = hudFont.height();
    drawPanel(fh);
    const std::int32_t openMoves = board->countOpenMoves();
    printLine(fh + 5, "MOVES %d", openMoves);
    if (!dealing)
        redealWhenStuck(openMoves);
    printLine(2 * fh + 10, "SCORE: %d", score);
    printLine(5 * fh + 20, "%d/144", board->tilesLeft());
    decayCombo();
    printLine(6 * fh + 30, "NEXT MOVE +%d", pairValue(comboLevel));
    drawNotices(board->countOpenMoves(), static_cast<std::int32_t>(window.width * panelWidthScale));
    drawEffectPicture();
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_LIGHTING);
    window.endOverlay();

    if (board->isCleared())
        gameState = GameOver;
    if (consumeKey(VK_ESC))
        gameState = GameOver;
}
