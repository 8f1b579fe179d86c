// Our number text against glibc on the same inputs: ParseLocaleFloat against strtold, and
// FormatLocaleNumber against snprintf("%.*Lf"), both producing a std::string.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "rtl/number_text.h"

namespace {

// Default-constructed settings, shared by every benchmark on our side.
const TFormatSettings kSettings;

void parseOurs(benchmark::State& state, const char* text) {
  // The input string is built outside the timed loop, so only the parsing itself is measured.
  const std::string input = text;
  for (auto _ : state) benchmark::DoNotOptimize(ParseLocaleFloat(input, kSettings));
}

void parseGlibc(benchmark::State& state, const char* text) {
  const std::string input = text;
  for (auto _ : state) benchmark::DoNotOptimize(std::strtold(input.c_str(), nullptr));
}

void formatOurs(benchmark::State& state, const char* text) {
  // Both formatting benchmarks start from glibc's reading of the same text, so the two formatters
  // receive the identical value.
  const long double value = std::strtold(text, nullptr);
  for (auto _ : state) benchmark::DoNotOptimize(FormatLocaleNumber(value, 3, kSettings));
}

void formatGlibc(benchmark::State& state, const char* text) {
  const long double value = std::strtold(text, nullptr);
  for (auto _ : state) {
    // 400 bytes is enough for the widest case: 1.2345e300 printed with three decimals is 301
    // integer digits, a point and 3 decimals, 305 characters in all.
    char buffer[400];
    const int size = std::snprintf(buffer, sizeof buffer, "%.*Lf", 3, value);
    benchmark::DoNotOptimize(std::string(buffer, static_cast<std::size_t>(size)));
  }
}

// Three inputs: a short decimal, a 40-digit integer, and a value near the top of the double range.
constexpr const char* kShort = "12.5";
constexpr const char* kLong = "1234567890123456789012345678901234567890";
constexpr const char* kExponent = "1.2345e300";

}  // namespace

// Each input is run once by our code and once by glibc under the same label, so the paired results
// appear next to each other.
BENCHMARK_CAPTURE(parseOurs, short, kShort);
BENCHMARK_CAPTURE(parseGlibc, short, kShort);
BENCHMARK_CAPTURE(parseOurs, long, kLong);
BENCHMARK_CAPTURE(parseGlibc, long, kLong);
BENCHMARK_CAPTURE(parseOurs, exponent, kExponent);
BENCHMARK_CAPTURE(parseGlibc, exponent, kExponent);
BENCHMARK_CAPTURE(formatOurs, short, kShort);
BENCHMARK_CAPTURE(formatGlibc, short, kShort);
BENCHMARK_CAPTURE(formatOurs, long, kLong);
BENCHMARK_CAPTURE(formatGlibc, long, kLong);
BENCHMARK_CAPTURE(formatOurs, exponent, kExponent);
BENCHMARK_CAPTURE(formatGlibc, exponent, kExponent);

BENCHMARK_MAIN();
