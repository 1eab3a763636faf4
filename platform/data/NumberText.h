#pragma once
// Reading and writing floating-point numbers as text, the same in every build: the grammar of
// std::from_chars (general format: optional '-', digits with an optional point, an optional
// exponent, or inf/infinity/nan; no leading '+', no spaces, no hexadecimal) and the shortest text
// that reads back to the same value. Independent of the C locale. Some standard libraries the
// game is built with lack the floating-point overloads of std::from_chars/std::to_chars.

#include <string>
#include <string_view>

namespace mz {

// Reads the longest number at the start of [first, last) into out. Returns the end of what was
// read, or nullptr (out untouched) when no number starts there or it is too large for the type.
const char* realFromChars(const char* first, const char* last, double& out);
const char* realFromChars(const char* first, const char* last, float& out);

// Reads a text that is one number and nothing more, as data files hold them: blanks around it
// and one leading '+' are allowed (" 12.5", "+3"). False (out untouched) for anything else:
// "", "12abc", "1,5", "0x10", a number too large for a double. "inf" and "nan" are numbers of
// the grammar: callers that need a finite value check it.
bool realFromText(std::string_view text, double& out);

// The shortest text that realFromChars reads back to exactly the same value ("0.1", "1e+20",
// "-0", "inf", "nan").
std::string realToChars(double value);
std::string realToChars(float value);

}  // namespace mz
