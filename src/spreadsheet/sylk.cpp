#include "spreadsheet/sylk.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "format/format.h"
#include "format/numbers.h"
#include "framework/report.h"
#include "framework/screen.h"

namespace kestro::spreadsheet {
namespace {

constexpr int kExportedColumns = 9;
constexpr int kBalanceColumn = 9;
constexpr int kDialogueRow = 24;

const char* const kHeadings[] = {"Payment",  "Extra Pmt", "Total Pmt", "Principal",
                                 "Interest", "Total Int", "Loan Bal"};

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// A money figure to the cent, however large.
constexpr const char* kWideMoney = "######################.##";

// The shortest decimal text that reads back as exactly this double, so that
// the spreadsheet program computes with the very number the sheet did; like
// a number-to-text conversion, without a leading zero before the point.
std::string ExactText(double value) {
    if (value == 0) return "0";  // also a negative zero
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return TrimBlanks(PlainNumberText(value));
    std::string text(buffer, end);
    if (text.rfind("0.", 0) == 0) text.erase(0, 1);
    if (text.rfind("-0.", 0) == 0) text.erase(1, 1);
    return text;
}

// A money cell's value. The payment and extra payment (columns 3 and 4)
// are what the file's formulas compute from: the cell's text when it reads
// back as exactly the figure the sheet computed with (536.82), otherwise
// every digit of that figure (an unrounded payment). The other columns are
// computed by the formulas; their value is the figure to the cent, as the
// cell shows it, written out in full where the cell shows its overflow
// form. A figure of 23 digits or more (a balance that a payment below the
// interest lets grow for decades) has no cents a double could tell apart:
// it is written with every digit of the double, in exponent form, since a
// number cell's K field must hold a number and never the "%" overflow form.
// A figure that is not a number at all is written as an empty cell. An
// entry typed into a cell is written as typed; an empty cell gives nothing
// at all.
std::string CellText(const Sheet& sheet, int row, int col) {
    const std::string shown = TrimBlanks(sheet.at(row, col));
    if (col == 4 && sheet.holdsFigure(row, 3) && sheet.holdsFigure(row, 5)) {
        // The extra payment the row was computed with: a negative one is
        // written back empty, but it lowered the row's total payment.
        const double payment = sheet.value(row, 3);
        const double total = sheet.value(row, 5);
        if (payment + sheet.value(row, 4) != total) return ExactText(total - payment);
    }
    if (!sheet.holdsFigure(row, col)) return shown;
    const double figure = sheet.value(row, col);
    if (!std::isfinite(figure)) return {};
    const bool overflow = !shown.empty() && shown[0] == '%';
    if (col >= 5) {
        if (!overflow) return shown;
        const std::string full = TrimBlanks(FormatUsing(kWideMoney, figure));
        return full[0] == '%' ? ExactText(figure) : full;
    }
    return !overflow && CellValue(shown) == figure ? shown : ExactText(figure);
}

// The expression appended to a money column's value, by file column.
std::string Expression(int column, const std::string& rateText) {
    switch (column) {
        case 5:
            return ";ESUM(RC[-2]:RC[-1])";
        case 6:
            return ";ESUM(RC[-1]-RC[+1])";
        case 7:
            // Truncated to whole cents in the same steps as the sheet's own
            // interest: balance x (rate / 1200) x 100, cut, then / 100.
            return ";EINT(R[-1]C[+2]*(" + rateText + "/1200)*100)/100";
        case 8:
            return ";ESUM(RC[-1]+R[-1]C)";
        case 9:
            return ";ESUM(R[-1]C-RC[-3])";
        default:
            return {};
    }
}

}  // namespace

std::vector<std::string> SylkRecords(const Sheet& sheet, const SylkTerms& terms, int& yearCounter) {
    std::vector<std::string> out;
    const int rowCount = sheet.rowCount();
    // The single-precision rate as the sheet computes with it: widened to
    // double, every digit of it (8.1 is 8.100000381469727).
    const std::string rateText = ExactText(static_cast<double>(terms.annualRate));

    out.push_back("ID;PNP");
    out.push_back("F;DG0G10");
    out.push_back("F;W1 1 5");
    out.push_back("F;W2 2 9");
    for (int c = 3; c <= kExportedColumns; ++c)
        out.push_back("F;W" + std::to_string(c) + " " + std::to_string(c) + " 11");
    out.push_back("B;Y" + std::to_string(rowCount) + ";X8");

    out.push_back("C;Y1;X1;K" + Quoted("No."));
    out.push_back("F;FD0C");
    out.push_back("C;X2;K" + Quoted("Pmt Date"));
    for (int c = 3; c <= kExportedColumns; ++c) {
        out.push_back("F;FD0C");
        out.push_back("C;X" + std::to_string(c) + ";K" + Quoted(kHeadings[c - 3]));
    }

    out.push_back("F;FF2D");
    out.push_back("C;Y2;X9;K" + ExactText(terms.principal));
    out.push_back("F;FF2D");

    int month = terms.firstMonth;
    int year = terms.startYear;
    NormaliseMonth(month, year);
    int y = 3;
    for (int r = FirstDataRow; r <= rowCount; ++r) {
        if (TrimBlanks(sheet.at(r, kBalanceColumn)).empty()) break;  // past the last filled row
        const std::string ys = std::to_string(y);
        out.push_back("F;FI0C;Y" + ys + ";X1");
        out.push_back("C;Y" + ys + ";X1;K" + std::to_string(y - 2));
        out.push_back("F;FF2C;X2");
        out.push_back("C;X2;K" + Quoted(std::string(MonthAbbreviation(month)) + " " +
                                        FormatUsing("####", year)));
        out.push_back("F;FF2D");
        for (int c = 3; c <= kExportedColumns; ++c) {
            out.push_back("F;FF2D");
            out.push_back("C;X" + std::to_string(c) + ";N;K" + CellText(sheet, r, c) +
                          Expression(c, rateText));
        }
        if (++month > 12) {
            month = 1;
            ++year;
        }
        ++y;
        // The final payment leaves nothing to pay: it is the last row.
        if (sheet.value(r, kBalanceColumn) <= 0) break;
    }
    yearCounter = year;

    out.push_back("W;N1;A1 1");
    out.push_back("E");
    return out;
}

bool ExportSylk(AppContext& ctx, const Sheet& sheet, const SylkTerms& terms, int& yearCounter) {
    Console& con = ctx.console;
    const std::string typed = AskFileName(ctx, kSylkFilePrompt, kDialogueRow, FileNameMode::Report);
    ClearRow(con, kDialogueRow);
    if (typed.empty()) return false;
    // A wildcard names no one file: the overwrite question would be about
    // whatever it matches.
    if (typed.find_first_of("*?") != std::string::npos) {
        ShowDeviceError(con, DeviceErrorMessage(err::kPathNotFound));
        return false;
    }
    const std::string name = typed + ".SLK";
    if (con.countMatchingFiles(name) > 0) {
        PrintCentred(con, "DELETE " + name + " (Y/N)?", kDialogueRow, kBrightWhite);
        const int answer = AskKey(con);
        ClearRow(con, kDialogueRow);
        // The old file is replaced when the new one is closed complete, so a
        // failed write leaves it as it was.
        if (answer != 'Y') return false;
    }

    int yearAfter = yearCounter;
    const std::vector<std::string> records = SylkRecords(sheet, terms, yearAfter);
    const auto fail = [&](int error) {
        std::string message = DeviceErrorMessage(error);
        if (message.empty()) message = DeviceErrorMessage(err::kDeviceUnavailable);
        ClearRow(con, kDialogueRow);
        ShowDeviceError(con, message);
        return false;
    };

    const int channel = con.freeChannel();
    if (const int e = con.openChannel(name, ChannelMode::Output, channel); e != 0) return fail(e);
    con.setChannelText(channel, ChannelText::Bytes);  // the format's own text, as it is
    PrintCentred(con, "Writing " + name, kDialogueRow, kResultText);
    for (const std::string& record : records) {
        if (const int e = con.writeLine(channel, record); e != 0) {
            (void)con.closeChannel(channel);  // already failing; the file is not kept
            return fail(e);
        }
    }
    if (const int e = con.closeChannel(channel); e != 0) return fail(e);
    ClearRow(con, kDialogueRow);
    yearCounter = yearAfter;
    return true;
}

}  // namespace kestro::spreadsheet
