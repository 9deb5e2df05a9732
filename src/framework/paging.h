// The paging keys the editor, the spreadsheet grid and the file viewer
// share: Home, End, PgUp and PgDn. Each reader gives its own moves, with
// its own limits (a line's start or the first cell or the file's top for
// Home; a window of lines, of rows or of bytes for a page).
#pragma once

#include <functional>

namespace kestro {

struct PagingMoves {
    std::function<void()> home;
    std::function<void()> end;
    std::function<void()> pageUp;
    std::function<void()> pageDown;
};

// Makes the move of a paging key; false for any other key.
bool PagingKey(int code, const PagingMoves& moves);

}  // namespace kestro
