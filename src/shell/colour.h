// Choosing the screen colours from a chart of all 128 attributes.
#pragma once

#include "framework/context.h"

namespace kestro {

// The whole colour setup: chart, choice, and the menu colours derived from it.
void ColourSetup(AppContext& ctx);

// The chart with its top-left corner at the cursor. attr in/out: the
// selection (the blink bit is dropped); status out: 0 Enter, 2 Esc; a status
// of 255 on entry draws the chart and returns at once.
void ColourChooser(Console& con, int& attr, int frameAttr, int& status);

// Menu colours derived from a chosen text colour.
MenuColours DerivedMenuColours(const MenuColours& current, int textColour);

}  // namespace kestro
