// Key codes: an ordinary key is its character code, an extended key is
// 256 x its PC keyboard scan code.
#pragma once

namespace kestro::key {

constexpr int Ext(int scan) { return 256 * scan; }

constexpr int Backspace = 8;
constexpr int Tab = 9;
constexpr int Enter = 13;
constexpr int Esc = 27;

constexpr int ShiftTab = Ext(15);
constexpr int F1 = Ext(59);
constexpr int F2 = Ext(60);
constexpr int F3 = Ext(61);
constexpr int F4 = Ext(62);
constexpr int F5 = Ext(63);
constexpr int F6 = Ext(64);
constexpr int F7 = Ext(65);
constexpr int F8 = Ext(66);
constexpr int F9 = Ext(67);
constexpr int F10 = Ext(68);
constexpr int Home = Ext(71);
constexpr int Up = Ext(72);
constexpr int PgUp = Ext(73);
constexpr int Left = Ext(75);
constexpr int Right = Ext(77);
constexpr int End = Ext(79);
constexpr int Down = Ext(80);
constexpr int PgDn = Ext(81);
constexpr int Ins = Ext(82);
constexpr int Del = Ext(83);
constexpr int CtrlLeft = Ext(115);
constexpr int CtrlRight = Ext(116);
constexpr int CtrlEnd = Ext(117);
constexpr int CtrlPgDn = Ext(118);
constexpr int CtrlHome = Ext(119);
constexpr int CtrlPgUp = Ext(132);

// Alt+letter and Alt+digit scan codes.
constexpr int AltScanOfLetter(char upper) {
    constexpr const char* rows = "QWERTYUIOP    ASDFGHJKL     ZXCVBNM";
    for (int i = 0; rows[i] != 0; ++i) {
        if (rows[i] == upper) return 16 + i;
    }
    return 0;
}
constexpr int Alt(char upper) { return Ext(AltScanOfLetter(upper)); }
// Alt+1 .. Alt+9, Alt+0 have scan codes 120 .. 129.
constexpr int AltDigit(char digit) { return Ext(digit == '0' ? 129 : 119 + (digit - '0')); }

constexpr int AltC = Alt('C');
constexpr int AltR = Alt('R');

// True for the scan codes that only an Alt combination produces.
constexpr bool IsAltScan(int scan) {
    return (scan >= 16 && scan <= 25) || (scan >= 30 && scan <= 38) || (scan >= 44 && scan <= 50) ||
           (scan >= 120 && scan <= 129);
}

}  // namespace kestro::key
