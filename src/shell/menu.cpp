#include "shell/menu.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "console/keys.h"
#include "framework/key_source.h"

namespace kestro {
namespace {

// The titles of the menu bar, left to right.
constexpr const char* kTitles[kMenus] = {"\xFB",          "Annuity",  "Business",
                                         "Currency",      "Document", "Loan",
                                         "Miscellaneous", "Shell",    "Quit"};

// Alt+letter and Alt+digit scan codes, less 119 from 120 on, index this text.
constexpr const char* kAltChars = "1234567890     QWERTYUIOP    ASDFGHJKL     ZXCVBNM";

int Len(const std::string& s) { return static_cast<int>(s.size()); }

class MenuEngine {
  public:
    MenuEngine(AppContext& ctx, const MenuTable& table, int menu, int row)
        : ctx_(ctx), con_(ctx.console), t_(table), c_(ctx.menuColours), menu_(menu), row_(row) {}

    void run(int& menu, int& row, std::string& key);

  private:
    bool isEmpty(int r) const { return t_.at(r, menu_).empty(); }
    bool isSeparator(int r) const { return t_.at(r, menu_) == "-"; }
    bool isDisabled(int r) const { return t_.disabled[r][menu_] != 0; }
    bool isSelectable(int r) const {
        return r >= 1 && r <= count_ && !isSeparator(r) && !isDisabled(r);
    }
    int titleCellStart(int m) const { return MenuTitleColumn(t_, m) - 1; }

    void drawBar();
    void openMenu(int m);
    void highlight();
    void unhighlight();
    void moveVertical(int step);
    void firstSelectableFrom(int r, int step);
    bool letterSearch(char upper);
    void hotKey(int code);
    // Returns the key the mouse produced (0 for none).
    int readMouse(int key);
    void pressAt(int row, int col);
    int releasedAt(int row, bool inBox);
    bool insideBox(int row, int col) const {
        return boxShown_ && row >= 3 && row <= count_ + 2 && col > left_ && col < right_;
    }
    int altLetter(int code, const ShiftState& shift, bool& withAlt) const;
    void handleKey(int code, bool withAlt);
    void restoreScreen();

    AppContext& ctx_;
    Console& con_;
    const MenuTable& t_;
    const MenuColours& c_;

    int menu_;
    int row_;
    int count_ = 0;
    int width_ = 0;
    int left_ = 0;
    int right_ = 0;
    int prevRow_ = 0;
    bool selectable_ = false;
    bool boxShown_ = false;
    int titleShown_ = -1;
    SavedRect savedRow1_;
    SavedRect savedBox_;
    bool altSeen_ = false;
    bool altChoice_ = false;
    bool pressed_ = false;
    int lastMouseRow_ = 0;
    int lastMouseCol_ = 0;
};

void MenuEngine::drawBar() {
    std::string bar(kCols, ' ');
    for (int m = 0; m < kMenus; ++m) {
        const std::string& title = t_.at(0, m);
        bar.replace(static_cast<std::size_t>(MenuTitleColumn(t_, m) - 1), title.size(), title);
    }
    bar.resize(kCols);
    con_.printAt(bar, 1, 1, c_.bar);
}

void MenuEngine::openMenu(int m) {
    if (boxShown_) {
        con_.restoreRect(savedBox_);
        boxShown_ = false;
    }
    if (titleShown_ >= 0) {
        const int c = titleCellStart(titleShown_);
        con_.paintRect(1, c, 1, c + Len(t_.at(0, titleShown_)) + 1, c_.bar);
    }
    menu_ = m;
    const int c = titleCellStart(m);
    con_.paintRect(1, c, 1, std::min(kCols, c + Len(t_.at(0, m)) + 1), c_.titleHighlight());
    titleShown_ = m;

    // Count the items and find the width and the first selectable one.
    count_ = 0;
    width_ = 0;
    selectable_ = false;
    while (count_ + 1 < kMenuRows && !isEmpty(count_ + 1)) ++count_;
    if (row_ < 0 || row_ > count_ || (row_ > 0 && (isSeparator(row_) || isDisabled(row_))))
        row_ = 0;
    for (int r = 1; r <= count_; ++r) {
        width_ = std::max(width_, Len(t_.at(r, m)));
        if (!isSeparator(r) && !isDisabled(r)) {
            selectable_ = true;
            if (row_ == 0) row_ = r;
        }
    }

    left_ = c;
    if (width_ + left_ + 3 > 79) left_ = 77 - width_;
    right_ = left_ + width_ + 2;
    prevRow_ = 0;
    if (width_ <= 0) return;

    savedBox_ = con_.saveRect(2, left_, count_ + 4, std::min(kCols, right_ + 3));
    boxShown_ = true;
    con_.mouseHide();
    const int f = c_.frame;
    const std::string dbl(static_cast<std::size_t>(width_ + 2), '\xCD');
    const std::string sgl(static_cast<std::size_t>(width_ + 2), '\xC4');
    con_.printAt("\xD5" + dbl + "\xB8", 2, left_, f);
    for (int r = 1; r <= count_; ++r) {
        const int sr = r + 2;
        if (isSeparator(r)) {
            con_.printAt("\xC3" + sgl + "\xB4", sr, left_, f);
            continue;
        }
        con_.printAt("\xB3 ", sr, left_, f);
        con_.printAt(" \xB3", sr, left_ + width_ + 2, f);
        std::string text = t_.at(r, m);
        text.resize(static_cast<std::size_t>(width_), ' ');
        if (isDisabled(r)) {
            con_.printAt(" " + text + " ", sr, left_ + 1, c_.disabled);
        } else {
            con_.printAt(text, sr, left_ + 2, c_.item);
        }
    }
    con_.printAt("\xC0" + sgl + "\xD9", count_ + 3, left_, f);
    con_.mouseShow();
    if (right_ + 2 < kCols) con_.paintRect(3, right_ + 2, count_ + 4, right_ + 3, 8);
    con_.paintRect(count_ + 4, left_ + 2, count_ + 4, right_ + 1, 8);
}

void MenuEngine::highlight() {
    if (!selectable_) return;
    // A row of 0 stands for "nothing highlighted"; it has no cells to paint.
    if (prevRow_ > 0) con_.paintRect(prevRow_ + 2, left_ + 1, prevRow_ + 2, right_, c_.item);
    if (row_ > 0) con_.paintRect(row_ + 2, left_ + 1, row_ + 2, right_, c_.selected);
    prevRow_ = row_;
}

void MenuEngine::unhighlight() {
    row_ = 0;
    highlight();
}

void MenuEngine::firstSelectableFrom(int r, int step) {
    row_ = r;
    for (int i = 0; i < count_ && !isSelectable(row_); ++i) {
        row_ += step;
        if (row_ < 1) row_ = count_;
        if (row_ > count_) row_ = 1;
    }
}

void MenuEngine::moveVertical(int step) {
    int r = row_ + step;
    if (r < 1) r = count_;
    if (r > count_) r = 1;
    firstSelectableFrom(r, step);
}

bool MenuEngine::letterSearch(char upper) {
    auto matches = [&](int r) {
        const std::string& s = t_.at(r, menu_);
        return !s.empty() && s[0] == upper && !isDisabled(r);
    };
    for (int r = row_ + 1; r <= count_; ++r) {
        if (matches(r)) {
            row_ = r;
            return true;
        }
    }
    for (int r = 1; r <= count_; ++r) {
        if (matches(r)) {
            row_ = r;
            return true;
        }
    }
    return false;
}

void MenuEngine::hotKey(int code) {
    OpenHotKeyPopUp(ctx_, code, HotKeys::CalendarAndDeskCalculator);
    pressed_ = false;
    con_.hideCursor();
}

// A left press at row, col: on an item of the open menu it highlights the
// item, on a title of the bar it opens that menu, elsewhere nothing is lit.
void MenuEngine::pressAt(int row, int col) {
    pressed_ = true;
    if (insideBox(row, col)) {
        const int r = row - 2;
        if (isSelectable(r)) {
            row_ = r;
            highlight();
        }
        return;
    }
    if (row == 1) {
        for (int k = 0; k < kMenus; ++k) {
            const int c = titleCellStart(k);
            if (col >= c && col <= c + Len(t_.at(0, k)) + 1) {
                if (k != menu_) {
                    row_ = 0;
                    openMenu(k);
                    row_ = 0;
                }
                break;
            }
        }
    }
    unhighlight();
}

// The left button released after a press (inBox: over the menu's items): on
// a lit item it chooses it (Enter);
// on the bar it lights the first item of the menu opened there (or chooses
// a menu without items); anywhere else it closes the menu (Esc).
int MenuEngine::releasedAt(int row, bool inBox) {
    pressed_ = false;
    if (inBox && row_ > 0) return key::Enter;
    if (row != 1) return key::Esc;
    row_ = 0;
    for (int r = 1; r <= count_; ++r) {
        if (isSelectable(r)) {
            row_ = r;
            break;
        }
    }
    if (row_ == 0) return key::Enter;
    highlight();
    return 0;
}

int MenuEngine::readMouse(int keyCode) {
    const Console::MousePresses presses = con_.mousePresses(MouseButton::Left);
    const Console::MouseStatus m = con_.mouseState();
    const bool moved = m.row != lastMouseRow_ || m.col != lastMouseCol_;
    lastMouseRow_ = m.row;
    lastMouseCol_ = m.col;
    // Where the pointer is, as the menu stood before this pass's press.
    const bool inBox = insideBox(m.row, m.col);

    // A press and its release can arrive between two readings; the press is
    // then handled where it happened, followed by the release below.
    const bool clickedBetween = !m.left && presses.count > 0;
    if (clickedBetween)
        pressAt(presses.row, presses.col);
    else if (m.left && (presses.count > 0 || moved))
        pressAt(m.row, m.col);
    if (m.right) {
        // A key read in this pass is handled now; the button, which means
        // nothing here, on a later pass.
        if (keyCode != 0) return keyCode;
        // Waits for the button to come up. A key typed meanwhile ends the
        // wait and is left for the next pass, so a release that never
        // arrives does not stop the keyboard.
        while (con_.mouseState().right && con_.peekKey() == 0) {
            const std::string k = NextKey(con_, {.wakeEnds = true});
            if (!k.empty()) {
                con_.pushKeys(k);  // the type-ahead held nothing else
                break;
            }
        }
        return key::Esc;
    }
    if (!m.left && pressed_) return releasedAt(m.row, inBox);
    return keyCode;
}

void MenuEngine::restoreScreen() {
    if (boxShown_) con_.restoreRect(savedBox_);
    boxShown_ = false;
    con_.restoreRect(savedRow1_);
}

// Alt+letter becomes the letter. Where the terminal cannot show Alt being
// held, the Alt combinations are recognised by their codes. withAlt tells
// whether Alt was seen held.
int MenuEngine::altLetter(int code, const ShiftState& shift, bool& withAlt) const {
    withAlt = false;
    if (code < 256) return code;
    const int scan = code / 256;
    if (shift.alt || (!shift.altKnown && key::IsAltScan(scan))) {
        const int pos = scan >= 120 ? scan - 119 : scan;
        if (pos >= 1 && pos <= 50 && kAltChars[pos - 1] != ' ') {
            withAlt = shift.alt;
            return static_cast<unsigned char>(kAltChars[pos - 1]);
        }
    }
    return code;
}

// A key other than Enter: a letter moves to its item, the cursor keys move
// in the menu or to the next one, F1 and F10 open their pop-ups.
void MenuEngine::handleKey(int code, bool withAlt) {
    if (code < 256) {
        if (code != '-' && selectable_) {
            const char upper = static_cast<char>(std::toupper(code));
            if (letterSearch(upper)) {
                highlight();
                if (withAlt) altChoice_ = true;
            }
        }
        return;
    }
    switch (code) {
        case key::F1:
        case key::F10:
            hotKey(code);
            break;
        case key::Up:
        case key::Down:
        case key::Home:
        case key::End:
            if (!selectable_) break;
            if (code == key::Up) moveVertical(-1);
            if (code == key::Down) moveVertical(1);
            if (code == key::Home) firstSelectableFrom(1, 1);
            if (code == key::End) firstSelectableFrom(count_, -1);
            highlight();
            break;
        case key::Left:
        case key::Right:
            row_ = 0;
            openMenu(code == key::Left ? (menu_ + kMenus - 1) % kMenus : (menu_ + 1) % kMenus);
            highlight();
            break;
        default:
            break;
    }
}

void MenuEngine::run(int& menu, int& row, std::string& keyText) {
    con_.hideCursor();
    savedRow1_ = con_.saveRect(1, 1, 1, kCols);
    drawBar();
    openMenu(menu_);
    highlight();

    // Every pass follows the mouse and the shift keys as well as the keys:
    // the wait ends on any input. The first pass only looks, so a click or
    // a shift key already waiting is seen before the menu sleeps.
    bool firstPass = true;
    for (;;) {
        keyText = NextKey(
            con_, {.lockIndicators = true, .clock = true, .wakeEnds = true, .look = firstPass});
        firstPass = false;
        const ShiftState shift = con_.shiftState();
        if (shift.alt) altSeen_ = true;
        int code = KeyCodeOf(keyText);
        if (!shift.alt && altSeen_ && altChoice_) {
            // The item chosen with Alt held is taken when Alt comes up.
            code = key::Enter;
            altSeen_ = altChoice_ = false;
        }
        if (c_.mousePresent) code = readMouse(code);
        bool withAlt = false;
        code = altLetter(code, shift, withAlt);
        if (code == 0) continue;
        if (code == key::Enter) {
            restoreScreen();
            menu = menu_;
            row = row_;
            return;
        }
        handleKey(code, withAlt);
    }
}

}  // namespace

MenuTable BuildMenuTable(const Registry& items, bool mousePresent) {
    MenuTable t;
    for (int m = 0; m < kMenus; ++m) t.text[0][m] = kTitles[m];
    for (const MenuItem& item : items.rows())
        t.text[item.row][static_cast<int>(item.menu)] = items.at(item.menu, item.row)->text;
    t.text[1][0] = std::string("Use ") + (mousePresent ? "Mouse/" : "") + "Cursor Keys to Select";
    t.disabled[1][0] = 1;
    return t;
}

int MenuTitleColumn(const MenuTable& table, int menu) {
    int col = 2;
    for (int j = 0; j < menu; ++j) col += Len(table.at(0, j)) + 2;
    return col;
}

void PullDownMenu(AppContext& ctx, const MenuTable& table, int& menu, int& row, std::string& key) {
    MenuEngine engine(ctx, table, menu, row);
    engine.run(menu, row, key);
}

}  // namespace kestro
