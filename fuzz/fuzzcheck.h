#pragma once
// The fuzz targets' check: stops at the first property that does not hold, naming its
// line, so that libFuzzer keeps the input that broke it.

#include <cstdio>
#include <cstdlib>

inline void fuzzCheck(bool holds, int line) {
    if (holds)
        return;
    std::fprintf(stderr, "check failed at line %d\n", line);
    std::abort();
}
#define CHECK(holds) fuzzCheck((holds), __LINE__)
