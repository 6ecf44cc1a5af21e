// The top-ten screen. Layout, W x H the dialog, w( ) and h( ) a clip's size:
//
//   piece                  clip        x                               y                 depth
//   close button           button 1    10 (placed again by RefreshRows) H - h - 5        -40
//   clear button           button 1    W - w - 30                      H - h - 23        -40
//   submit button          button 3    x(close) + w(close) + 150       H - h - 23        -40
//   clear caption          bg 61       clear + 20                      clear + 40        -50
//   submit caption         bg 62       submit + 10                     submit + 40       -50
//   close caption          bg 56       close + 25                      close + 40        -50
//   title                  bg 20       centred over the rows           10                0
//   row i (0..9)           bg 42       (W - w) / 2                     title bottom      -3 - 1.5 i
//                                                                      + i (h + 1) - 8
//   name cell i            text 300    row + 20                        row + 7           -300
//   score cell i           text 190    row + 300                       row + 7           -300
#include "screens/top10_wnd.h"

#include <algorithm>
#include <cstdio>

#include "game/session.h"
#include "screens/game_wnd.h"
#include "screens/score_submission.h"
#include "screens/screen_clips.h"
#include "shell/app.h"

namespace {

constexpr double kButtonDepth = -40, kLabelDepth = -50, kCellDepth = -300;
constexpr int kNameCellWidth = 300, kScoreCellWidth = 190;
constexpr int kNameCellX = 20, kScoreCellX = 300, kCellY = 7;
constexpr int kRowPicture = 42;
constexpr double kButtonRowFromBottom = 58, kCaptionRowFromBottom = 36;

// The rows' text: dark blue on the dialogs' background, which the cells
// leave transparent; a place still held by filler in a paler blue.
TextStyle RowStyle() { return TextStyle::Make(0x000037, 0xA4A4FC, 0, 14, "Arial"); }
TextStyle EmptyRowStyle() { return TextStyle::Make(0x4A4A96, 0xA4A4FC, 0, 14, "Arial"); }

// What a row says: its rank and the name, or, for a place nobody has won
// yet (filler), its rank and a dash with no score.
bool IsEmptyPlace(const TScoresTable::Entry& entry) { return entry.first <= 0 && entry.second.name == kFillerName; }

}  // namespace

ATop10Wnd::ATop10Wnd(OWindow* owner, int left, int top, int w, int h, GameSession& session, AGameWnd* game,
                     const DialogSet* dialogs)
    : AFramedWnd(owner, left, top, w, h), session_(session), game_(game), dialogs_(dialogs) {}

std::string ATop10Wnd::TableCode() const { return ScoresTableCode(session_.gameKind(), session_.level()); }

bool ATop10Wnd::BuildLayout() {
    titleClip = CopyBackground(20).release();
    closeButton = acceptControl = CopyButton(1).release();
    PlaceButtons();
    AFramedWnd::BuildLayout();
    closeButton = acceptControl;
    if (titleClip) titleClip->y = 10;
    PlaceRows();
    SortByDepth();
    return true;
}

void ATop10Wnd::PlaceButtons() {
    auto clear = CopyButton(1);
    auto submit = CopyButton(3);
    closeButton->SetPosition(10, height - closeButton->height - 5, kButtonDepth);
    clear->SetPosition(width - clear->width - 30, height - clear->height - 23, kButtonDepth);
    submit->SetPosition(closeButton->x + closeButton->width + 150, height - submit->height - 23, kButtonDepth);
    clearLabel = AddPicture(*this, 61, clear->x + 20, clear->y + 40, kLabelDepth);
    clearButton = AddControlToScreen(*this, std::move(clear));
    submitLabel = AddPicture(*this, 62, submit->x + 10, submit->y + 40, kLabelDepth);
    submitButton = AddControlToScreen(*this, std::move(submit));
    closeLabel = AddPicture(*this, 56, closeButton->x + 25, closeButton->y + 40, kLabelDepth);
}

// Ten row pictures under the title, each with an empty name and score cell.
void ATop10Wnd::PlaceRows() {
    const double titleBottom = titleClip ? titleClip->y + titleClip->height : 0;
    for (int i = 0; i < kTopTenRows; ++i) {
        auto row = CopyBackground(kRowPicture);
        const int rowHeight = row->height;
        row->SetPosition((width - row->width) / 2, titleBottom + i * (rowHeight + 1) - 8, -3 - 1.5 * i);
        rows[i] = AddToScreen(*this, std::move(row));
        const double rowX = rows[i] ? rows[i]->x : 0, rowY = rows[i] ? rows[i]->y : 0;
        auto cell = [&](int cellX, int cellWidth, bool shadow) {
            auto* text = new AClipText(nullptr, rowX + cellX, rowY + kCellY, cellWidth, std::max(rowHeight, 1));
            text->depth = kCellDepth;
            text->stopped = true;
            text->shadow = shadow;
            text->Write("  ", AClipText::kLeft, 0);
            return AddToScreen(*this, std::unique_ptr<AClipText>(text));
        };
        nameCells[i] = cell(kNameCellX, kNameCellWidth, true);
        scoreCells[i] = cell(kScoreCellX, kScoreCellWidth, false);
    }
    if (titleClip && rows[0]) titleClip->x = rows[0]->x + (rows[0]->width - titleClip->width) / 2;
}

// A table is topped up to its filler count rather than given eleven more at
// every opening, which would grow the scores without end; the rows shown
// are the same.
void ATop10Wnd::Open(OEngine** currentScreen) {
    const int held = static_cast<int>(session_.scores.Best(TableCode(), kFillerRecords).size());
    session_.scores.AddFiller(TableCode(), kOpeningFillerDate, kFillerRecords - held);
    RefreshRows();
    // The title names the table: one frame per game kind and level.
    if (titleClip) titleClip->SetFrame(session_.gameKind() * 3 + session_.level());
    AFramedWnd::Open(currentScreen);
    session_.SetGameOverShown(false);
}

void ATop10Wnd::RefreshRows() {
    const std::vector<TScoresTable::Entry> best = session_.scores.Best(TableCode(), kTopTenRows);
    bool anyScore = false;
    for (std::size_t k = 0; k < best.size(); ++k) {
        const auto& [score, record] = best[k];
        anyScore = anyScore || score > 0;
        AClipText* name = nameCells[k];
        AClipText* points = scoreCells[k];
        if (!name || !points) continue;
        const bool empty = IsEmptyPlace(best[k]);
        for (AClipText* cell : {name, points}) {
            cell->Clear();
            cell->style = empty ? EmptyRowStyle() : RowStyle();
            cell->shadow = false;
        }
        const int rowHeight = std::max(rows[k] ? rows[k]->height : 1, 1);
        name->SetBox(kNameCellWidth, rowHeight);
        points->SetBox(kScoreCellWidth, rowHeight);
        // A name is at most a record's length; one from a damaged file is cut.
        shown[k] = {record.name.substr(0, kMaxNameLength), score};
        char rank[32];
        // Two spaces are as wide as a digit: ranks 1 to 9 line up with 10.
        std::snprintf(rank, sizeof rank, "%s%zu.   ", k + 1 < 10 ? "  " : "", k + 1);
        name->Write(std::string(rank) + (empty ? std::string("-") : shown[k].name) + " \n ", AClipText::kLinesLeft, 0);
        // Right-aligned, so that the digits of all scores line up.
        char text[16];
        std::snprintf(text, sizeof text, "%d", score);
        points->Write(empty ? std::string(" ") : std::string(text) + "  ", AClipText::kLinesRight, 0);
    }
    ShowButtons(anyScore);
}

void ATop10Wnd::ShowButtons(bool show) {
    for (OClip* clip : {static_cast<OClip*>(clearButton), static_cast<OClip*>(submitButton), clearLabel, submitLabel})
        if (clip) ShowClip(clip, show);
    if (!closeButton) return;
    const double closeX = show ? 100 : (width - closeButton->width) / 2;
    closeButton->SetPosition(closeX, height - closeButton->height - 20, kButtonDepth);
    // The three buttons on one line, their captions on one line under them.
    AlignButtonRow({{closeButton, closeLabel}, {submitButton, submitLabel}, {clearButton, clearLabel}},
                   height - kButtonRowFromBottom, height - kCaptionRowFromBottom);
}

void ATop10Wnd::OnControl(OClipControl* control) {
    AFramedWnd::OnControl(control);
    if (!control) return;
    if (control == submitButton)
        SubmitBest();
    else if (control == clearButton && dialogs_)
        dialogs_->Open(DialogId::ClearTop10);
}

void ATop10Wnd::OnChildClosed(OEngine* child, int result) {
    if (!dialogs_ || !dialogs_->Is(child, DialogId::ClearTop10) || result != 0) return;
    ClearShownTable();
    RefreshRows();
}

void ATop10Wnd::ClearShownTable() {
    session_.scores.RemoveTable(TableCode());
    session_.scores.AddFiller(TableCode(), kClearedFillerDate, kFillerRecords);
    if (game_) game_->SaveSettings();
    RefreshRows();
}

void ATop10Wnd::SubmitBest() {
    const std::vector<TScoresTable::Entry> best = session_.scores.Best(TableCode(), 1);
    if (!best.empty()) {
        const std::string record = SubmissionRecord(best[0].first, session_.level(), best[0].second.name);
        App().video().OpenWebAddress(SubmissionAddress(App().scoreServerAddress, EncodeSubmission(record)));
    }
    Close(0);
}
