// Pieces of start-up and the main loop, open to tests.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "framework/context.h"
#include "shell/menu.h"

namespace kestro {

// Start-up steps before the main loop: colours, start attribute, texts.
void StartUp(AppContext& ctx, const std::vector<std::string>& args);
// True when the command tail asks for the monochrome colour set.
bool WantsMonochrome(const std::vector<std::string>& args);
bool IsColourDisplay(int displayType);

// (LongDate, WeekdayName) for a date.
std::pair<std::string, std::string> DateTexts(const Date& today);
void MakeDateTexts(AppContext& ctx);
void AssignSharedTexts(AppContext& ctx);

enum class PassResult { Continue, Quit };
// One pass of the main loop: fresh screen, menu, operation.
PassResult MainLoopPass(AppContext& ctx);
// What every pass sets up before the menu: the calculators' values reset,
// the text colour and the date texts.
void PreparePass(AppContext& ctx);
// Runs the chosen item on a cleared screen under its title; an Esc abandon
// ends it.
PassResult RunItem(AppContext& ctx, const std::string& title, int menu, int row);
// Runs the operation of (menu, row).
PassResult Dispatch(AppContext& ctx, int menu, int row);
// The documentation file beside the program, or "Kestro" when there is none.
std::string FindDocumentName(Console& con);
// Runs the user's shell with the "KS} " prompt; returns when it exits.
void ShellToPrompt(AppContext& ctx);
// Leaves the program: start-up colours, cleared screen, cursor on row 23.
void Quit(AppContext& ctx);

}  // namespace kestro
