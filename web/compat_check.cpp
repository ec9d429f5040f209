// Checks the floating-point from_chars/to_chars the web build supplies itself
// (platform/web/compat/charconv) against what the standard asks of them.
// Run under node by tools/web_test.js; prints each failing case, exits 1.

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>

namespace {

// Reading is checked first, then writing, and both report through fail, which counts here instead
// of stopping, so one run lists each failed check and main turns the count into the exit code.
// Reading walks a table of texts with their expected stop, error and value. Writing leans on
// reading, since it feeds the text from to_chars back through from_chars.
int failures = 0;

void fail(const std::string& what) {
    std::printf("FAIL %s\n", what.c_str());
    ++failures;
}

// The value is compared only when ec is success. The stop is compared on errors too: "1e400" must
// be consumed whole, 5 characters, though it overflows.
struct ReadCase {
    const char* text;
    std::size_t used;  // characters read; 0: refused
    double value;
    std::errc ec;
};

constexpr double kInf = std::numeric_limits<double>::infinity();

const ReadCase kReads[] = {
    {"0.8", 3, 0.8, std::errc{}},
    {"-2.5e3", 6, -2500, std::errc{}},
    {"12abc", 2, 12, std::errc{}},
    {".5", 2, 0.5, std::errc{}},
    {"1e", 1, 1, std::errc{}},
    {"0x1p3", 1, 0, std::errc{}},  // the general format is not hex
    {"-0x10", 2, -0.0, std::errc{}},
    {"inf", 3, kInf, std::errc{}},
    {"+1", 0, 0, std::errc::invalid_argument},
    {" 1", 0, 0, std::errc::invalid_argument},
    {"", 0, 0, std::errc::invalid_argument},
    {"-", 0, 0, std::errc::invalid_argument},
    {"abc", 0, 0, std::errc::invalid_argument},
    {"1e400", 5, 0, std::errc::result_out_of_range},
};

void reads() {
    for (const auto& c : kReads) {
        // No row expects -7, so a store on an error, or none on success, shows up.
        double v = -7;
        const char* end = c.text + std::strlen(c.text);
        const auto [p, ec] = std::from_chars(c.text, end, v);
        const std::size_t used = static_cast<std::size_t>(p - c.text);
        const bool refused = ec == std::errc::invalid_argument;
        if (ec != c.ec || used != c.used) fail(std::string("from_chars(\"") + c.text + "\"): wrong stop or error");
        else if (ec == std::errc{} && v != c.value) fail(std::string("from_chars(\"") + c.text + "\"): wrong value");
        else if ((refused || ec == std::errc::result_out_of_range) && v != -7)
            fail(std::string("from_chars(\"") + c.text + "\"): the value changed on an error");
    }
    // Only the given range is read, even with digits past it.
    const char digits[] = "1.25";
    float f = 0;
    const auto r = std::from_chars(digits, digits + 3, f);
    // The range holds "1.2"; reading on to the 5 would give 1.25 and stop one character later.
    if (r.ec != std::errc{} || f != 1.2f || r.ptr != digits + 3) fail("from_chars reads past its range");
}

// T picks the float or double overloads, and both arrays must have exactly six elements.
template <class T>
void roundTrips(const T (&values)[6]) {
    for (T v : values) {
        char buf[64];
        const auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
        T back = 0;
        // to_chars writes no terminator, so p alone marks the end of the text.
        std::from_chars(buf, p, back);
        if (ec != std::errc{} || back != v) fail("to_chars(" + std::string(buf, p) + ") does not read back");
    }
}

void writes() {
    const double doubles[] = {0.1, 1.0 / 3, 1e-300, 123456789.125, -0.0, 5e22};
    const float floats[] = {0.1f, 1.0f / 3, 1e-30f, 16777216.0f, -2.5f, 3.4e38f};
    roundTrips(doubles);
    roundTrips(floats);
    char buf[64];
    // The f suffix matters: widened to double, this value would need many more digits than "0.1".
    auto r = std::to_chars(buf, buf + sizeof buf, 0.1f);
    if (std::string(buf, r.ptr) != "0.1") fail("to_chars(0.1f) is not the shortest text: " + std::string(buf, r.ptr));
    r = std::to_chars(buf, buf + 2, 1.0 / 3);
    if (r.ec != std::errc::value_too_large) fail("to_chars into too small a buffer must say so");
}

}  // namespace

int main() {
    reads();
    writes();
    std::printf("%s\n", failures ? "charconv fallback: failures above" : "charconv fallback: all cases hold");
    return failures ? 1 : 0;
}
