#pragma once

// A broken property ends the run like a crash, so libFuzzer keeps the input that shows it.

#include "common/TextPrimitives.h"

#include <cstdio>
#include <cstdlib>

[[noreturn]] inline void fuzzPropertyBroken(const char* property, const char* file, int line)
{
    std::fprintf(stderr, "%s:%d: property broken: %s\n", file, line, property);
    std::abort();
}

#define FUZZ_CHECK(property) ((property) ? void() : fuzzPropertyBroken(#property, __FILE__, __LINE__))

// True when the text's last character is a lead byte without its second byte. Whatever is
// appended to such a text joins that character, so a delimiter after it is not seen.
inline bool endsInLoneLeadByte(std::string_view text)
{
    size_t last = 0;
    for (size_t i = 0; i < text.size(); i += lunvexa::charLength(text, i))
        last = i;
    return last + 1 == text.size() && lunvexa::isLeadByte(text[last]);
}
