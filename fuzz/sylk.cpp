// The SYLK records of random amortization sheets: loan terms as the set-up
// prompts accept them, extra payments typed into random rows, the sheet
// recalculated as the grid does, and every record checked for its form.
#include "spreadsheet/sylk.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "amortize/loan_terms.h"
#include "spreadsheet/recalc.h"
#include "spreadsheet/sheet.h"
#include "support/harness.h"

using namespace kestro;
using namespace kestro::spreadsheet;

namespace {

// The fields of a record after its type, split at ";".
std::vector<std::string> Fields(const std::string& record) {
    // Scanning starts at the first ';', so the record type is skipped. "C;Y3;X1;K5" gives Y3, X1
    // and K5, and a record with no ';' gives no fields.
    std::vector<std::string> fields;
    std::size_t start = record.find(';');
    while (start != std::string::npos) {
        const std::size_t next = record.find(';', start + 1);
        fields.push_back(
            record.substr(start + 1, next == std::string::npos ? next : next - start - 1));
        start = next;
    }
    return fields;
}

bool IsNumber(const std::string& text) {
    if (text.empty()) return false;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // strtod must use up every character and give a finite value, so "1e999", which overflows to
    // infinity, is rejected.
    return end != nullptr && *end == 0 && std::isfinite(v);
}

std::string DrawCellText(FuzzedDataProvider& in) {
    // Half the time a formatted number, otherwise up to 12 bytes from 32 to 255, so non-ASCII text
    // reaches the sheet.
    if (in.ConsumeBool()) {
        return std::to_string(in.ConsumeFloatingPointInRange(-1e7, 1e7));
    }
    std::string text;
    const std::size_t n = in.ConsumeIntegralInRange<std::size_t>(0, 12);
    for (std::size_t i = 0; i < n; ++i)
        text += static_cast<char>(in.ConsumeIntegralInRange(32, 255));
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    LoanTerms terms;
    terms.variant = LoanVariant::Spreadsheet;
    terms.startingPrincipal = in.ConsumeFloatingPointInRange(0.01, 99999999.99);
    terms.balance = terms.startingPrincipal;
    terms.annualRate = in.ConsumeFloatingPointInRange(0.001, 99.999);
    terms.rateSingle = static_cast<float>(terms.annualRate);
    // Percent a year over 1200 gives the monthly fraction: 6 gives 0.005.
    terms.periodRate = terms.annualRate / 1200;
    const int years = in.ConsumeIntegralInRange(1, 99);
    terms.years = static_cast<float>(years);
    // At most 99 * 12 = 1188, well within 16 bits.
    terms.payments = static_cast<std::int16_t>(years * 12);
    terms.startYear = static_cast<std::int16_t>(in.ConsumeIntegralInRange(1900, 2099));
    terms.firstMonth = static_cast<std::int16_t>(in.ConsumeIntegralInRange(1, 12));
    // The level payment P*r/(1-(1+r)^-n): 100000 at 0.005 over 360 payments gives about 599.55.
    const double level = terms.startingPrincipal * terms.periodRate /
                         (1 - std::pow(1 + terms.periodRate, -terms.payments));
    // Either the level payment rounded to the cent or any amount unrelated to the loan.
    terms.payment = in.ConsumeBool() ? std::round(level * 100) / 100
                                     : in.ConsumeFloatingPointInRange(0.01, 99999999.99);

    int yearCounter = 0;
    AmortizationSheet s = BuildSheet(terms, yearCounter);
    RecalcInputs inputs{terms.rateSingle, terms.payment, terms.firstMonth, terms.startingPrincipal,
                        kSheetColumns};
    RecalcState w;
    FullRecalculation(w, s.sheet, inputs);
    // Extra payments typed into rows, each row recomputed as the grid does
    // after an entry, and now and then a full recalculation.
    while (in.remaining_bytes() > 0) {
        // The upper bound is at least FirstDataRow so the range stays valid on a short sheet; a
        // row drawn past rowCount then ends the loop at 253.
        const int r =
            in.ConsumeIntegralInRange(FirstDataRow, std::max(FirstDataRow, s.sheet.rowCount()));
        if (r > s.sheet.rowCount()) break;
        s.sheet.at(r, 4) = DrawCellText(in);
        if (in.ConsumeBool()) {
            RecomputeRow(w, s.sheet, r, inputs);
        } else {
            FullRecalculation(w, s.sheet, inputs);
        }
    }
    // The records are taken from a fully recalculated sheet, whichever step came last.
    FullRecalculation(w, s.sheet, inputs);

    SylkTerms sylkTerms{terms.startingPrincipal, terms.rateSingle, terms.firstMonth,
                        terms.startYear};
    int year = 0;
    const std::vector<std::string> records = SylkRecords(s.sheet, sylkTerms, year);
    // Requiring four or more records keeps the ID, the W record and E distinct.
    fuzz::Require(records.size() >= 4 && records.front() == "ID;PNP" && records.back() == "E" &&
                      records[records.size() - 2] == "W;N1;A1 1",
                  "the file opens with ID and closes with W and E");
    int expectRow = 3;
    for (const std::string& record : records) {
        // Only bytes 32 to 126 pass, so any non-ASCII byte typed into a cell fails unless the
        // writer removes or replaces it.
        for (unsigned char c : record) fuzz::Require(c >= 32 && c < 127, "a record is plain text");
        fuzz::Require(!record.empty() && record.find(";;") == std::string::npos,
                      "no empty field in a record");
        // rfind from position 0 tests the prefix; only cell records get field checks.
        if (record.rfind("C;", 0) != 0) continue;
        bool numeric = false;
        for (const std::string& f : Fields(record)) {
            fuzz::Require(!f.empty() && std::string("XYKNE").find(f[0]) != std::string::npos,
                          "cell fields are X, Y, N, K and E");
            // K is checked as a number only after an N field in the same record, so N must come
            // before K.
            if (f[0] == 'N') numeric = true;
            if (f[0] == 'Y') {
                const int y = std::atoi(f.c_str() + 1);
                fuzz::Require(y >= 1 && y <= s.sheet.rowCount(), "rows lie within the sheet");
                // expectRow runs across all records, so each row from 3 up may appear in one Y
                // field only and in order. Y3, Y4 passes, while Y3 followed by Y3 fails.
                if (y >= 3) {
                    fuzz::Require(y == expectRow, "payment rows follow one another");
                    ++expectRow;
                }
            }
            if (f[0] == 'X') {
                const int x = std::atoi(f.c_str() + 1);
                fuzz::Require(x >= 1 && x <= 9, "columns 1 to 9");
            }
            if (f[0] == 'K' && numeric) {
                // An empty cell (no extra payment) gives nothing after the K.
                fuzz::Require(f.size() == 1 || IsNumber(f.substr(1)),
                              "a number cell holds a number or nothing: " + record);
            }
        }
    }
    return 0;
}
