// Writes the charts of a few schedules for the SVG tools to check, with the
// facts each chart must show.
//
// Usage: chart_sample <directory>
//        chart_sample --print NAME WIDTH [colour]   (the text chart of NAME)
// For each chart NAME: NAME.svg, NAME.txt (the text chart at 80 columns,
// plain) and NAME.json: {"title", "terms", "largestBalance" (the largest
// balance), "largestYear" (the largest year's principal + interest),
// "years" (the calendar years that have payments), "legend" (the markers'
// legend texts, each once), "markers" (how many fall on the chart)}.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../chart_data.h"
#include "amortize/schedule.h"
#include "amortize/setup.h"
#include "chart/chart.h"
#include "format/numbers.h"
#include "support/loan_terms.h"

namespace {

using namespace kestro;

struct Sample {
    std::string name;
    chart::ChartData data;
};

Sample Make(const std::string& name, const LoanTerms& t, const amortize::LoanOptions& o = {}) {
    const amortize::Schedule s = t.variant == LoanVariant::Variable
                                     ? amortize::VariableSchedule(t)
                                     : amortize::MonthlySchedule(t, o);
    return {name, chart::samples::FromSchedule(t, o, s)};
}

}  // namespace

int main(int argc, char** argv) {
    const bool print = argc >= 4 && std::string(argv[1]) == "--print";
    if (argc != 2 && !print) {
        std::cerr << "usage: chart_sample <directory> | --print NAME WIDTH [colour]\n";
        return 2;
    }
    const std::string dir = argv[1];
    amortize::LoanOptions bonusBalloon;
    bonusBalloon.bonusMonth1 = 6;
    bonusBalloon.bonusMonth2 = 12;
    bonusBalloon.bonus = 5000;
    bonusBalloon.balloonNumber = 120;
    std::vector<Sample> samples = {
        Make("WORKED", testsupport::MonthlyLoan(10000, 10, 3, 1994, 1)),
        Make("MORTGAGE", testsupport::MonthlyLoan(200000, 7.5, 30, 2025, 3), bonusBalloon),
        Make("BIWEEKLY", testsupport::VariableLoan(10000, 10, 3, 26, 2025, 2)),
        // A payment below the interest: the balance grows to the end.
        Make("GROWING", testsupport::MonthlyLoan(50000, 12, 5, 2025, 7, 400)),
        // 99 years of monthly payments: several payments a column.
        Make("CENTURY", testsupport::MonthlyLoan(2500000, 4.25, 99, 2025, 1)),
        Make("ONE", testsupport::MonthlyLoan(1000, 6, 1.0 / 12, 2025, 5)),
    };
    // Texts that XML must escape, and letters beyond ASCII.
    Sample odd = Make("ESCAPED", testsupport::MonthlyLoan(75000, 6.25, 10, 2025, 1));
    odd.data.title = "R&D <loan> \"one\" 'two'";
    odd.data.terms = "Zürich branch & co: 75,000.00 < 100,000.00";
    odd.data.markers.push_back({60, chart::MarkerKind::VariablePeriod, "rate <reset> & review"});
    samples.push_back(odd);

    if (print) {
        for (const Sample& s : samples)
            if (s.name == argv[2]) {
                std::cout << chart::TextChart(s.data, std::atoi(argv[3]),
                                              argc > 4 && std::string(argv[4]) == "colour");
                return 0;
            }
        std::cerr << "no chart " << argv[2] << "\n";
        return 2;
    }
    for (const Sample& s : samples) {
        std::ofstream(dir + "/" + s.name + ".svg") << chart::SvgChart(s.data);
        std::ofstream(dir + "/" + s.name + ".txt") << chart::TextChart(s.data, 80, false);
        double largestBalance = 0, largestYear = 0;
        for (const auto& p : s.data.balance) largestBalance = std::max(largestBalance, p.balance);
        nlohmann::json years = nlohmann::json::array();
        for (const auto& y : s.data.years) {
            largestYear =
                std::max(largestYear, std::max(0.0, y.principal) + std::max(0.0, y.interest));
            const bool paid =
                std::any_of(s.data.balance.begin(), s.data.balance.end(),
                            [&](const auto& p) { return p.period > 0 && p.year == y.year; });
            if (paid) years.push_back(y.year);
        }
        std::vector<std::string> legend;
        for (const auto& m : s.data.markers)
            if (std::find(legend.begin(), legend.end(), m.legend) == legend.end())
                legend.push_back(m.legend);
        const nlohmann::json facts = {{"title", s.data.title},
                                      {"terms", s.data.terms},
                                      {"largestBalance", largestBalance},
                                      {"largestYear", largestYear},
                                      {"years", years},
                                      {"legend", legend},
                                      {"markers", s.data.markers.size()}};
        std::ofstream out(dir + "/" + s.name + ".json");
        out << facts.dump(1) << "\n";
        if (!out) {
            std::cerr << "cannot write " << s.name << " into " << dir << "\n";
            return 1;
        }
    }
    std::cout << samples.size() << " charts written\n";
    return 0;
}
