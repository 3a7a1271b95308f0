#pragma once

#include <locale>
#include <string>

namespace testing_support {

// While it lives, the global C++ locale groups thousands with ',' and writes ';' as its decimal
// point, so a formatter that follows the global locale shows it.
class GroupingGlobalLocale {
public:
    GroupingGlobalLocale()
        : previous_(std::locale::global(std::locale(std::locale::classic(), new Punct))) {}
    ~GroupingGlobalLocale() { std::locale::global(previous_); }
    GroupingGlobalLocale(const GroupingGlobalLocale&) = delete;
    GroupingGlobalLocale& operator=(const GroupingGlobalLocale&) = delete;

private:
    struct Punct : std::numpunct<char> {
        char do_thousands_sep() const override { return ','; }
        char do_decimal_point() const override { return ';'; }
        std::string do_grouping() const override { return "\3"; }
    };

    std::locale previous_;
};

}  // namespace testing_support
