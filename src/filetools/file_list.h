// The file question and the file list shared by the file viewer and the text
// editor: a path is asked for, the files in it are listed in up to five
// columns of seven names, and the one chosen with the cursor keys is viewed
// (viewer) or handed back (editor).
#pragma once

#include <string>
#include <vector>

#include "console/console.h"
#include "framework/context.h"

namespace kestro::filetools {

enum class ChooseMode { Viewer, Editor };

// The file chosen from the list: its full name as the program shows it
// (the path as typed, "\" and the listed name, code page 437) and the file
// itself, by its exact host path. The name shown may differ from the
// host's (a character code page 437 lacks shows as "?"); what is opened
// is always the file that was listed.
struct ChosenFile {
    std::string name;
    FileName file{""};
    bool empty() const { return name.empty(); }
};

// The file question and list. Viewer mode: views the chosen file and asks
// " Another (Y/N)? " (looping), returns none. Editor mode: returns the
// chosen file, or none (an empty name) when none was chosen.
ChosenFile ChooseFile(AppContext& ctx, ChooseMode mode);

inline constexpr const char* kPathPrompt = "Type PATH [e.g., C:\\DOCS] \xFE <Enter> for Current:";

// The colours of the list: its texts, the box, the selected name and the
// other names.
struct ListColours {
    int text = 14;
    int box = 112;
    int selected = 15;
    int names = 112;
};

// How the list ended: the key code of the key that ended it and the index
// (1-based) of the name selected then.
struct ListChoice {
    int key = 0;
    int index = 1;
};

// The list screen: shows the names (at least one) 35 to a page and moves the
// selection with the cursor keys until any other key is pressed.
ListChoice FileList(Console& con, const std::vector<std::string>& names,
                    const ListColours& colours);

// A name in its 12-character slot: cut when longer, padded with blanks.
std::string NameSlot(const std::string& name);

// The full name of a file in the directory typed at the file question
// (empty: the current directory): the path as typed, "\" and the name.
std::string FullName(const std::string& path, const std::string& name);

}  // namespace kestro::filetools
