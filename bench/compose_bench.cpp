// The composer alone: every composed template from its default field texts (a list template
// from its empty start list), and the random link from long lists; and the same composer
// keeping the places of the texts it puts in, against it without them, in one run.
#include "figures.h"

#include "compose.h"
#include "field_check.h"
#include "records.h"
#include "template_catalogue.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

using catalogue::Kind;
using catalogue::SnippetTemplate;
using testing_support::defaultsOf;

// Addresses of a realistic length, all different.
std::vector<std::string> addresses(int count)
{
    std::vector<std::string> out;
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        out.push_back("http://www.example.com/pages/" + std::to_string(i) + ".html");
    }
    return out;
}

std::string defaultsName(int number)
{
    return "compose/defaults/" + std::to_string(number);
}

std::string listName(int entries)
{
    return "compose/31/entries:" + std::to_string(entries);
}

// A megabyte pasted into a field, as the window holds it: what checking it costs at each key.
// One double quote at its front, so the check finds something and still reads to the end.
void checkMegabyte(benchmark::State& state)
{
    const std::u16string text = u'"' + std::u16string((1 << 20) - 1, u'a');
    for (auto _ : state) {
        auto findings = catalogue::checkText(std::u16string_view(text), catalogue::Landing::ScriptString);
        benchmark::DoNotOptimize(findings);
    }
}

// Composition with and without the places of the fields' texts and the entries, each case
// measured both ways in this run.
struct PlacesCase {
    const char* name;
    int number;
    std::vector<std::string> (*fields)(const SnippetTemplate&);
    int entries;
};

std::vector<std::string> megabyteFirst(const SnippetTemplate& t)
{
    std::vector<std::string> fields = defaultsOf(t);
    fields[0] = std::string(1 << 20, 'a');
    return fields;
}

const PlacesCase kPlacesCases[] = {
    {"9/defaults", 9, defaultsOf, 0},
    {"23/defaults", 23, defaultsOf, 0},
    {"10/field:1MB", 10, megabyteFirst, 0},
    {"31/entries:32767", 31, defaultsOf, 32767},
};

std::string placesName(const PlacesCase& c, bool places)
{
    return std::string(places ? "places/" : "plain/") + c.name;
}

void registerPlaces()
{
    for (const PlacesCase& c : kPlacesCases) {
        for (bool places : {false, true}) {
            bench::repeated(
                benchmark::RegisterBenchmark(placesName(c, places).c_str(), [&c, places](benchmark::State& state) {
                    const SnippetTemplate& t = catalogue::TemplateCatalogue::instance().at(c.number);
                    const std::vector<std::string> fields = c.fields(t);
                    const std::vector<std::string> items = addresses(c.entries);
                    catalogue::ClockSeededRandom random;
                    for (auto _ : state) {
                        if (places) {
                            auto composition = catalogue::composeWithPlaces(t, fields, items, random);
                            benchmark::DoNotOptimize(composition);
                        } else {
                            std::string code = catalogue::composeCode(t, fields, items, random);
                            benchmark::DoNotOptimize(code);
                        }
                    }
                })->Unit(benchmark::kMicrosecond));
        }
    }
}

void registerAll()
{
    bench::repeated(benchmark::RegisterBenchmark("check/1MB", checkMegabyte)->Unit(benchmark::kMicrosecond));
    for (const SnippetTemplate& t : catalogue::TemplateCatalogue::instance()) {
        if (t.kind == Kind::Fixed) {
            continue;
        }
        bench::repeated(benchmark::RegisterBenchmark(defaultsName(t.number).c_str(), [&t](benchmark::State& state) {
            const std::vector<std::string> fields = defaultsOf(t);
            // The clock-seeded source, as the window uses it; a draw is part of template 23's cost.
            catalogue::ClockSeededRandom random;
            for (auto _ : state) {
                std::string code = catalogue::composeCode(t, fields, {}, random);
                benchmark::DoNotOptimize(code);
            }
        }));
    }
    for (int entries : {32767, 100000}) {
        bench::repeated(benchmark::RegisterBenchmark(listName(entries).c_str(), [entries](benchmark::State& state) {
            const SnippetTemplate& t = catalogue::TemplateCatalogue::instance().at(31);
            const std::vector<std::string> fields = defaultsOf(t);
            const std::vector<std::string> items = addresses(entries);
            catalogue::ClockSeededRandom random;
            std::size_t bytes = 0;
            for (auto _ : state) {
                std::string code = catalogue::composeCode(t, fields, items, random);
                bytes = code.size();
                benchmark::DoNotOptimize(code);
            }
            state.counters["code_bytes"] = static_cast<double>(bytes);
        }));
    }
    registerPlaces();
}

void printFigures(const bench::MedianReporter& reporter)
{
    std::printf("\nComposition, medians:\n");
    for (const SnippetTemplate& t : catalogue::TemplateCatalogue::instance()) {
        if (const bench::Figure* f = reporter.find(defaultsName(t.number))) {
            std::printf("  template %2d from its defaults %12s\n", t.number, bench::duration(f->seconds).c_str());
        }
    }
    if (const bench::Figure* f = reporter.find("check/1MB")) {
        std::printf("\nChecking a field of 1 MB for what breaks its snippet: %s\n",
                    bench::duration(f->seconds).c_str());
    }
    for (int entries : {32767, 100000}) {
        if (const bench::Figure* f = reporter.find(listName(entries))) {
            std::printf("  template 31, %6d entries    %12s  (%.0f bytes of code)\n", entries,
                        bench::duration(f->seconds).c_str(), f->counters.at("code_bytes").value);
        }
    }
    std::printf("\nComposition with the places of the texts against composeCode, medians:\n");
    for (const PlacesCase& c : kPlacesCases) {
        const bench::Figure* plain = reporter.find(placesName(c, false));
        const bench::Figure* places = reporter.find(placesName(c, true));
        if (plain != nullptr && places != nullptr) {
            std::printf("  %-18s composeCode %10s   with places %10s   ratio %.2f\n", c.name,
                        bench::duration(plain->seconds).c_str(), bench::duration(places->seconds).c_str(),
                        places->seconds / plain->seconds);
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    return bench::runAndReport(&argc, argv, registerAll, printFigures);
}
