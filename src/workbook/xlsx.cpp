/*
 * Writes a laid-out Workbook to an .xlsx file through libxlsxwriter. The workbook is opened on the
 * path and its document properties are set. Each sheet then gets its column widths and hidden
 * flags, row heights, frozen rows, page fitting, repeated row and cells, in that order. The
 * defined names come last, as absolute references. Formats hands out one libxlsxwriter format per
 * Style, shared by every sheet. Failures of single calls are kept (the first one only) while
 * writing goes on, and the close, which writes the file, decides the result when it fails.
 */
#include "workbook/xlsx.h"

#include <xlsxwriter.h>

#include <map>

namespace kestro::workbook {
namespace {

constexpr lxw_color_t kTermFill = 0xFFF2CC;     // pale yellow: a term to change
constexpr lxw_color_t kDerivedFill = 0xEDEDED;  // pale grey: computed from the terms
constexpr lxw_color_t kLabelColour = 0x595959;
constexpr lxw_color_t kNoteColour = 0x7F7F7F;
constexpr const char* kMoney = "#,##0.00";

// One libxlsxwriter format for each style, made on first use.
class Formats {
  public:
    explicit Formats(lxw_workbook* book) : book_(book) {}

    // Returns the cached format of a style, creating and caching it on its first request.
    // Style::None gets nullptr, which libxlsxwriter writes with the default format. The formats
    // belong to the workbook and live until it is closed.
    lxw_format* operator()(Style style) {
        if (style == Style::None) return nullptr;
        auto found = made_.find(style);
        if (found != made_.end()) return found->second;
        lxw_format* f = workbook_add_format(book_);
        switch (style) {
            case Style::None:
                break;
            case Style::Title:
                format_set_bold(f);
                format_set_font_size(f, 14);
                break;
            case Style::Note:
                format_set_italic(f);
                format_set_font_color(f, kNoteColour);
                break;
            case Style::Label:
                format_set_font_size(f, 9);
                format_set_font_color(f, kLabelColour);
                format_set_text_wrap(f);
                format_set_align(f, LXW_ALIGN_VERTICAL_BOTTOM);
                break;
            case Style::Heading:
                format_set_bold(f);
                format_set_text_wrap(f);
                format_set_align(f, LXW_ALIGN_CENTER);
                format_set_align(f, LXW_ALIGN_VERTICAL_BOTTOM);
                format_set_bottom(f, LXW_BORDER_THIN);
                break;
            case Style::InputMoney:
            case Style::InputRate:
            case Style::InputNumber:
            case Style::InputWhole:
                shaded(f, kTermFill);
                // Terms share a yellow shading; the number format picks money with thousands
                // separators, rates to three decimals, whole numbers with none, and General for
                // InputNumber.
                format_set_num_format(f, style == Style::InputMoney   ? kMoney
                                         : style == Style::InputRate  ? "0.000"
                                         : style == Style::InputWhole ? "0"
                                                                      : "General");
                break;
            case Style::DerivedMoney:
            case Style::DerivedRate:
            case Style::DerivedNumber:
            case Style::DerivedWhole:
            case Style::DerivedText:
                shaded(f, kDerivedFill);
                // Derived rates show ten decimals so the computed period rate can be read;
                // DerivedNumber and DerivedText fall to General.
                format_set_num_format(f, style == Style::DerivedMoney   ? kMoney
                                         : style == Style::DerivedRate  ? "0.0000000000"
                                         : style == Style::DerivedWhole ? "0"
                                                                        : "General");
                break;
            case Style::Money:
                format_set_num_format(f, kMoney);
                break;
            case Style::Whole:
                format_set_num_format(f, "0");
                format_set_align(f, LXW_ALIGN_CENTER);
                break;
            case Style::Text:
                break;
            case Style::Centred:
                format_set_align(f, LXW_ALIGN_CENTER);
                break;
            case Style::Helper:
                format_set_font_color(f, kNoteColour);
                break;
        }
        made_[style] = f;
        return f;
    }

  private:
    // A solid fill with a hairline grey border marks a cell as a term or a figure computed from
    // the terms.
    static void shaded(lxw_format* f, lxw_color_t colour) {
        format_set_pattern(f, LXW_PATTERN_SOLID);
        format_set_bg_color(f, colour);
        format_set_border(f, LXW_BORDER_HAIR);
        format_set_border_color(f, 0xBFBFBF);
    }

    lxw_workbook* book_;
    std::map<Style, lxw_format*> made_;
};

// Column letters from a 0-based index in bijective base 26: 0 gives A, 25 gives Z; 26 gives c=27,
// then 'A' and c=1, then 'A' again, so AA; 701 gives ZZ.
std::string ColumnName(int col) {
    std::string name;
    for (int c = col + 1; c > 0; c = (c - 1) / 26)
        name.insert(name.begin(), static_cast<char>('A' + (c - 1) % 26));
    return name;
}

// A blank cell keeps only its style, and a constant is written as a string or a number. A formula
// is written with its cached result, text or number, so a reader that does not recalculate still
// shows the schedule's figure.
lxw_error WriteCell(lxw_worksheet* ws, const Cell& c, lxw_format* f) {
    const auto row = static_cast<lxw_row_t>(c.row);
    const auto col = static_cast<lxw_col_t>(c.col);
    if (c.blank) return worksheet_write_blank(ws, row, col, f);
    if (c.formula.empty()) {
        if (c.isText) return worksheet_write_string(ws, row, col, c.text.c_str(), f);
        return worksheet_write_number(ws, row, col, c.number, f);
    }
    if (c.isText)
        return worksheet_write_formula_str(ws, row, col, c.formula.c_str(), f, c.text.c_str());
    return worksheet_write_formula_num(ws, row, col, c.formula.c_str(), f, c.number);
}

std::string Failure(const char* what, lxw_error e) {
    return std::string(what) + ": " + lxw_strerror(e);
}

}  // namespace

std::string WriteXlsx(const Workbook& book, const std::string& path) {
    lxw_workbook* wb = workbook_new(path.c_str());
    if (wb == nullptr) return "the workbook could not be started";
    Formats formats(wb);
    std::string failure;
    // Only the first failing call's message is kept; later calls still run, so the file is
    // completed as far as it can be.
    auto check = [&](const char* what, lxw_error e) {
        if (e != LXW_NO_ERROR && failure.empty()) failure = Failure(what, e);
    };

    std::string title = book.title;
    std::string comments = "Written by Kestro " KESTRO_VERSION;
    lxw_doc_properties properties{};
    properties.title = title.data();
    properties.comments = comments.data();
    check("document properties", workbook_set_properties(wb, &properties));

    for (const Sheet& sheet : book.sheets) {
        lxw_worksheet* ws = workbook_add_worksheet(wb, sheet.name.c_str());
        // A sheet that cannot be added stops the writing at once; the workbook is still closed to
        // release it, and that close's result is not reported.
        if (ws == nullptr) {
            workbook_close(wb);
            return "the sheet " + sheet.name + " could not be added";
        }
        // The widths decide how many columns get options; a column past the end of hidden is
        // shown.
        for (std::size_t c = 0; c < sheet.widths.size(); ++c) {
            lxw_row_col_options options{};
            options.hidden = c < sheet.hidden.size() && sheet.hidden[c] ? 1 : 0;
            const auto col = static_cast<lxw_col_t>(c);
            check("column width",
                  worksheet_set_column_opt(ws, col, col, sheet.widths[c], nullptr, &options));
        }
        for (const auto& [row, height] : sheet.rowHeights)
            check("row height",
                  worksheet_set_row(ws, static_cast<lxw_row_t>(row), height, nullptr));
        // Freezing at frozenRows keeps rows 0 to frozenRows-1 in view while scrolling, with no
        // frozen columns.
        if (sheet.frozenRows > 0)
            worksheet_freeze_panes(ws, static_cast<lxw_row_t>(sheet.frozenRows), 0);
        // Printed a page wide, the table's headings on every page.
        worksheet_fit_to_pages(ws, 1, 0);
        if (sheet.repeatedRow >= 0) {
            const auto row = static_cast<lxw_row_t>(sheet.repeatedRow);
            check("repeated row", worksheet_repeat_rows(ws, row, row));
        }
        // Each cell's format comes from the shared cache, so one style gives the same format on
        // every sheet.
        for (const Cell& c : sheet.cells) check("cell", WriteCell(ws, c, formats(c.style)));
    }
    // Names are defined after every sheet exists. Their 0-based row and col become an absolute
    // reference: sheet Schedule, row 2, col 1 gives =Schedule!$B$3.
    for (const DefinedName& n : book.names) {
        const std::string target = "=" + book.sheets[static_cast<std::size_t>(n.sheet)].name +
                                   "!$" + ColumnName(n.col) + "$" + std::to_string(n.row + 1);
        check("defined name", workbook_define_name(wb, n.name.c_str(), target.c_str()));
    }
    // Closing writes the file. Its failure is returned in place of any earlier one; otherwise the
    // first recorded failure is returned, or an empty string when all calls succeeded.
    const lxw_error closed = workbook_close(wb);
    if (closed != LXW_NO_ERROR) return Failure("the workbook could not be written", closed);
    return failure;
}

}  // namespace kestro::workbook
