// QEDITS, the editor's window: called again and again by the editing run,
// one key per call. It draws the lines of the model (editor.h) into a
// rectangle of the screen, shows the line and column on row 1 and the
// insert mode on row 24, and prints the text on F10.
#pragma once

#include <string>

#include "console/console.h"
#include "editor/editor.h"

namespace kestro::editor {

inline constexpr int kOpen = 1;
inline constexpr int kEdit = 3;
inline constexpr int kClose = 5;

// Messages and status texts.
inline constexpr const char* kTurnPrinterOn = " Turn printer ON, Press <Enter> ";
inline constexpr int kStatusAttr = 112;
inline constexpr int kMessageAttr = 15;

class QEDITS {
  public:
    explicit QEDITS(Console& con) : con_(con) {}

    // action kOpen: saves the screen, takes the window's top-left corner
    // from the cursor, brings the state into range, shows "INS" and the
    // window; returns no key and sets action to kEdit.
    // action kEdit: carries out key (a poll-key text; empty for none),
    // brings window and cursor up to date and returns the next key waiting
    // (empty when none). Esc is never passed in: the caller ends editing.
    // action kClose: puts the saved screen back.
    std::string operator()(Lines& lines, const std::string& key, int& action, EditState& st);

  private:
    void draw(const Lines& lines, const EditState& st);
    void showStatus(const EditState& st);
    void showMode(const EditState& st);
    void placeCursor(const EditState& st);
    void refuse(const std::string& message);
    void print(const Lines& lines, const EditState& st);

    Console& con_;
    EditMemory memory_;
    SavedRect saved_;
};

}  // namespace kestro::editor
